// The name table: access by planet number, TrimName, reading PLANET.NM and the names as text.
#include "common/PlanetNames.h"

#include <algorithm>
#include <cstdio>

#include "common/Cp437.h"
#include "common/FileLookup.h"
#include "common/FileReading.h"
#include "common/FileSaving.h"

namespace zv {

namespace {
std::size_t Offset(int planet) { return static_cast<std::size_t>(std::clamp(planet, 1, NameCount) - 1) * NameLength; }

// The code points of valid UTF-8 (nlohmann-json and the callers hand over nothing else); a
// malformed byte becomes U+FFFD, which no code page 437 glyph is.
std::vector<char32_t> CodePoints(std::string_view utf8) {
  std::vector<char32_t> out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<uint8_t>(utf8[i]);
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > utf8.size()) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    char32_t ch = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) ch = (ch << 6) | (static_cast<uint8_t>(utf8[i + k]) & 0x3F);
    out.push_back(ch);
    i += length;
  }
  return out;
}

}  // namespace

std::string NameOf(const NameTable& table, int planet) {
  const auto* first = table.data() + Offset(planet);
  return std::string(first, first + NameLength);
}

std::string_view NameBytes(const NameTable& table, int planet) {
  return {reinterpret_cast<const char*>(table.data()) + Offset(planet), NameLength};
}

void SetName(NameTable& table, int planet, std::string_view text) {
  auto* first = table.data() + Offset(planet);
  std::fill(first, first + NameLength, static_cast<uint8_t>(' '));
  std::copy_n(text.begin(), std::min<std::size_t>(text.size(), NameLength), first);
}

std::string TrimName(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  std::string trimmed(last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1));
  if (const auto zero = trimmed.find('\0'); zero != std::string::npos) trimmed.resize(zero);
  return trimmed;
}

std::optional<NameTable> NamesFromBytes(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < NameFileSize) return std::nullopt;
  NameTable table;
  std::copy_n(bytes.begin(), NameFileSize, table.begin());
  return table;
}

NameFileRead ReadNameFile(const std::filesystem::path& dir) {
  NameFileRead read;
  // A save of this directory by another program of ours ends first; the file is replaced
  // whole either way, so a read goes on when the wait runs out.
  const DirectoryLock lock(dir, std::chrono::seconds(10), LockMode::Shared);
  const auto path = FindFile(dir, NameFileName);
  if (!path) return read;
  read.present = true;
  const auto bytes = ReadFileBytes(*path, NameFileSize);
  if (!bytes) {
    read.problem = "cannot be read";
  } else if (!(read.names = NamesFromBytes(*bytes))) {
    read.problem = "holds " + std::to_string(bytes->size()) + " bytes, a name file 10000 (500 names of 20)";
  }
  return read;
}

std::string NameText(const NameTable& table, int planet) { return Cp437ToUtf8(TrimName(NameBytes(table, planet))); }

std::optional<std::string> NameFromText(std::string_view utf8, std::string& whyNot) {
  const std::vector<char32_t> chars = CodePoints(utf8);
  std::string bytes;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const auto byte = UnicodeToCp437(chars[i]);
    if (!byte) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(chars[i]));
      whyNot = "character " + std::to_string(i + 1) + " (" + code + ") is not in code page 437";
      return std::nullopt;
    }
    bytes += static_cast<char>(*byte);
  }
  if (bytes.size() > static_cast<std::size_t>(NameLength)) {
    whyNot = std::to_string(bytes.size()) + " characters, a name holds at most 20";
    return std::nullopt;
  }
  return bytes;
}

}  // namespace zv
