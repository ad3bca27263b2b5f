// The name table: access by planet number, TrimName and the loader.
#include "nameedit/NameTable.h"

#include <algorithm>

#include "common/FileLookup.h"
#include "common/FileReading.h"
#include "nameedit/StockNames.h"

namespace zv::nameedit {

namespace {
// Treats the table as one flat block of bytes in which a planet number becomes an offset, and
// fills that block from a file or from the stock names. Numbers outside 1 to 500 are clamped, so 0
// reaches planet 1 and 501 reaches planet 500 instead of leaving the table.
std::size_t Offset(int planet) { return static_cast<std::size_t>(std::clamp(planet, 1, NameCount) - 1) * NameLength; }
}  // namespace

std::string NameOf(const NameTable& table, int planet) {
  const auto* first = table.data() + Offset(planet);
  return std::string(first, first + NameLength);
}

std::string_view NameBytes(const NameTable& table, int planet) {
  // The view is valid only while the table lives and shows later changes to it.
  return {reinterpret_cast<const char*>(table.data()) + Offset(planet), NameLength};
}

void SetName(NameTable& table, int planet, std::string_view text) {
  auto* first = table.data() + Offset(planet);
  // Clears the old name first, so text must not be a view of this same entry.
  std::fill(first, first + NameLength, static_cast<uint8_t>(' '));
  std::copy_n(text.begin(), std::min<std::size_t>(text.size(), NameLength), first);
}

std::string TrimName(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  std::string trimmed(last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1));
  // Zero padding is cut here, but spaces in front of it stay, because they were not trailing when
  // the trim ran.
  if (const auto zero = trimmed.find('\0'); zero != std::string::npos) trimmed.resize(zero);
  return trimmed;
}

void ShowWarning(con::Console& console, std::string_view text) {
  console.Write("Warning: ");
  console.WriteLine(text);
}

void ShowError(con::Console& console, std::string_view text) {
  console.Write("Error: ");
  console.WriteLine(text);
  console.WriteLine();
}

std::optional<NameTable> NamesFromBytes(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < NameFileSize) return std::nullopt;
  NameTable table;
  std::copy_n(bytes.begin(), NameFileSize, table.begin());
  return table;
}

bool LoadNames(NameTable& table, const std::filesystem::path& dir, std::string_view fileName,
               con::Console& console) {
  if (fileName.empty()) {
    ShowError(console, "file not specified");
    return false;
  }
  // Set before the file is tried, so each way of failing below leaves a complete table.
  table = StockNames();
  std::optional<NameTable> loaded;
  if (const auto path = FindFile(dir, fileName)) {
    if (const auto bytes = ReadFileBytes(*path, NameFileSize)) loaded = NamesFromBytes(*bytes);
  }
  if (!loaded) {
    ShowWarning(console, "using default values for " + std::string(fileName));
    return true;
  }
  table = *loaded;
  return true;
}

}  // namespace zv::nameedit
