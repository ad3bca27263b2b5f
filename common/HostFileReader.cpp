// Loads the host game files of a game directory into the map record. Every count, index and
// number from the files is checked before it is used.
#include "common/HostFileReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cerrno>
#include <clocale>
#include <functional>
#include <locale.h>

#include "common/ByteOrder.h"
#include "common/FileLookup.h"
#include "common/FileReading.h"
#include "common/HostFileSet.h"
#include "common/HostFiles.h"
#include "common/TextUtil.h"
#include "common/StandardMap.h"

namespace zv {

namespace {

constexpr std::string_view HomeworldKey = "HOMEWORLDS=";

std::filesystem::path GameDirectory(const std::string& gameDir) {
  return gameDir.empty() ? std::filesystem::path(".") : std::filesystem::path(gameDir);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
  return fields;
}

bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// An optional sign and decimal digits, within [low, high].
bool ParseInteger(std::string_view s, long low, long high, long& value) {
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  if (!AllDigits(s)) return false;
  long magnitude = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  value = negative ? -magnitude : magnitude;
  return value >= low && value <= high;
}

// Whether a well-formed unsigned decimal ("0.0001", "12e-400") lies below 1, told from its
// leading digit and its exponent, for numbers too large or too small for a double.
bool IsBelowOne(std::string_view s) {
  const auto e = s.find_first_of("eE");
  const std::string_view digits = s.substr(0, e);
  long exponent = 0;
  if (e != std::string_view::npos) {
    std::string_view ex = s.substr(e + 1);
    const bool negative = !ex.empty() && ex[0] == '-';
    if (!ex.empty() && (ex[0] == '+' || ex[0] == '-')) ex.remove_prefix(1);
    for (char c : ex) exponent = std::min(exponent * 10 + (c - '0'), 100000L);
    if (negative) exponent = -exponent;
  }
  const auto point = digits.find('.');
  const std::size_t intDigits = point == std::string_view::npos ? digits.size() : point;
  const auto first = digits.find_first_not_of("0.");
  if (first == std::string_view::npos) return true;
  // The decimal position of the leading digit: 0 for units, -1 for tenths, ...
  const long lead = first < intDigits ? static_cast<long>(intDigits - first - 1)
                                      : -static_cast<long>(first - intDigits);
  return lead + exponent < 0;
}

// A decimal as the nearest double, the same in every build (libm and C++ library alike):
// strtod under a C locale of its own, so neither the user's locale (a decimal comma) nor the
// program's decides. false with outOfRange for a value too large or too small for a double.
bool CLocaleDecimal(std::string_view s, double& value, bool& outOfRange) {
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
  const std::string text(s);
  char* end = nullptr;
  errno = 0;
  value = cLocale ? strtod_l(text.c_str(), &end, cLocale) : std::strtod(text.c_str(), &end);
  outOfRange = errno == ERANGE;
  return !outOfRange && end == text.c_str() + text.size();
}

// An optional sign, digits with an optional fraction ("12", "12.30", ".5", "5."), and an
// optional exponent ("1.2E3"); the value must fit the 6-byte real.
bool ParseDecimal(std::string_view s, double& value) {
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  std::size_t i = 0;
  std::size_t digits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (!AllDigits(s.substr(j))) return false;
    i = s.size();
  }
  if (i != s.size()) return false;
  double magnitude = 0;
  bool outOfRange = false;
  if (!CLocaleDecimal(s, magnitude, outOfRange)) {
    // Too small for a double is simply 0; too large does not fit the field.
    if (!outOfRange || !IsBelowOne(s)) return false;
    magnitude = 0;
  }
  if (!(magnitude <= SixByteReal::Largest())) return false;
  value = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace

void RemoveSpaces(std::string& text) { std::erase(text, ' '); }

bool DecodePlanetFile(std::span<const uint8_t> bytes, MapData& map) {
  if (bytes.size() < static_cast<std::size_t>(PlanetTableBytes)) return false;
  for (int n = 1; n <= MaxPlanets; ++n) {
    const std::size_t at = PlanetRecBytes * (n - 1u);
    map.Planets[n] = PlanetRec{GetU16(bytes, at), GetU16(bytes, at + 2), GetU16(bytes, at + 4)};
  }
  int count = MaxPlanets;
  for (int n = 1; n <= MaxPlanets; ++n) {
    if (map.Planets[n].X == 0 && map.Planets[n].Y == 0) {
      count = n - 1;
      break;
    }
  }
  int reach = 0;
  for (int n = 1; n <= count; ++n) {
    reach = std::max({reach, std::abs(map.Planets[n].X - MapCenter), std::abs(map.Planets[n].Y - MapCenter)});
  }
  map.Header.PlanetCount = static_cast<uint16_t>(count);
  // Coordinates far outside the host game's map would make the square wider than the field
  // holds; it then stays at the widest even size instead of wrapping round.
  map.Header.MapSize = static_cast<uint16_t>(std::min(2 * reach, 65534));
  return true;
}

bool ParseHomeworldLine(std::string line, MapData& map) {
  // The cut comes before the spaces go, as the line was read into a 255-character string.
  if (line.size() > MaxLineLength) line.resize(MaxLineLength);
  RemoveSpaces(line);
  if (line.size() < HomeworldKey.size() || UpperString(line.substr(0, HomeworldKey.size())) != HomeworldKey) {
    return false;
  }
  std::string rest = line.substr(HomeworldKey.size());
  for (int r = 1; r <= RaceCount; ++r) {
    std::string field = rest;
    const auto comma = rest.find(',');
    if (comma != std::string::npos) {
      field = rest.substr(0, comma);
      rest.erase(0, comma + 1);
    }
    const auto value = static_cast<uint16_t>(TextToNumber(field));
    map.Header.Homeworld[r] = (value == 0 || value > MaxPlanets) ? static_cast<uint16_t>(r) : value;
  }
  return true;
}

void ParseHomeworldLines(const std::vector<std::string>& lines, MapData& map) {
  for (const std::string& line : lines) {
    if (ParseHomeworldLine(line, map)) return;
  }
}

bool ParseWormholeLine(const std::string& line, WormholeRec& wormhole) {
  const auto fields = SplitFields(line);
  if (fields.size() < 6) return false;
  long coordinate[4];
  for (int i = 0; i < 4; ++i) {
    if (!ParseInteger(fields[i], 0, 65535, coordinate[i])) return false;
  }
  long mass = 0;
  double instability = 0;
  if (!ParseInteger(fields[4], -32768, 32767, mass) || !ParseDecimal(fields[5], instability)) return false;
  wormhole.X1 = static_cast<uint16_t>(coordinate[0]);
  wormhole.Y1 = static_cast<uint16_t>(coordinate[1]);
  wormhole.X2 = static_cast<uint16_t>(coordinate[2]);
  wormhole.Y2 = static_cast<uint16_t>(coordinate[3]);
  wormhole.Mass = static_cast<int16_t>(mass);
  wormhole.Instability = SixByteReal::FromDouble(instability);
  return true;
}

bool WormholeLineTaker::operator()(const std::string& line) {
  if (count_ >= MaxWormholes) return false;
  if (ParseWormholeLine(line, map_.Wormholes[count_ + 1])) ++count_;
  return count_ < MaxWormholes;
}

int ParseWormholeLines(const std::vector<std::string>& lines, MapData& map) {
  WormholeLineTaker take(map);
  for (const std::string& line : lines) {
    if (!take(line)) break;
  }
  return take.Count();
}

void ReadHomeworlds(const std::string& gameDir, MapData& map) {
  const auto dir = GameDirectory(gameDir);
  auto matchLine = [&map](const std::string& line) { return !ParseHomeworldLine(line, map); };
  // PMASTER.CFG counts only when there is no HOMEWRLD.INI to open, not when it lacks the key.
  for (const char* name : {HomeworldFileName, ConfigFileName}) {
    const auto path = FindFile(dir, name);
    if (path && ReadTextLines(*path, matchLine)) return;
  }
  for (int r = 1; r <= RaceCount; ++r) map.Header.Homeworld[r] = static_cast<uint16_t>(r);
}

namespace {

// The host files read over map, as the window takes them. The planet table is decoded only
// from 3000 bytes; the problem says why there is no usable map, and planetsRead whether
// XYPLAN.DAT was taken into map all the same (a table with no extent).
struct ReadOutcome {
  bool planetsRead = false;
  std::optional<HostFilesProblem> problem;
};

ReadOutcome ReadInto(const std::string& gameDir, MapData& map) {
  const auto dir = GameDirectory(gameDir);
  // The three files are read while no program of ours saves into the directory, after any
  // save it left unfinished is completed.
  const HostDirectory directory(gameDir, HostAccess::Read);
  if (!directory.Ready()) return {false, HostFilesProblem{"", directory.Problem()}};
  const auto planetFile = FindFile(dir, PlanetFileName);
  if (!planetFile) return {false, HostFilesProblem{"", std::string("holds no ") + PlanetFileName}};
  const auto bytes = ReadFileBytes(*planetFile, PlanetTableBytes);
  if (!bytes) return {false, HostFilesProblem{planetFile->string(), "cannot be read"}};
  if (!DecodePlanetFile(*bytes, map)) {
    return {false, HostFilesProblem{planetFile->string(), "holds " + std::to_string(bytes->size()) + " bytes, not 3000"}};
  }
  ReadHomeworlds(gameDir, map);
  WormholeLineTaker take(map);
  if (const auto wormholeFile = FindFile(dir, WormholeFileName)) ReadTextLines(*wormholeFile, std::ref(take));
  map.Header.WormholeCount = static_cast<uint16_t>(take.Count());
  if (map.Header.MapSize != 0) return {true, std::nullopt};
  return {true, HostFilesProblem{planetFile->string(), map.Header.PlanetCount == 0
                                                          ? "planet 1 is at (0, 0), so the map has no planets"
                                                          : "every planet stands on the centre (2000, 2000)"}};
}

}  // namespace

HostFilesRead ReadHostFiles(const std::string& gameDir) {
  HostFilesRead result;
  MapData map;
  InitMapHeader(map.Header);
  ReadOutcome outcome = ReadInto(gameDir, map);
  if (outcome.problem) {
    result.problem = std::move(*outcome.problem);
  } else {
    result.map = std::move(map);
  }
  return result;
}

bool LoadHostFiles(const std::string& gameDir, MapData& map) {
  const bool loaded = ReadInto(gameDir, map).planetsRead;
  if (map.Header.MapSize == 0) LoadStandardMap(map);
  return loaded;
}

}  // namespace zv
