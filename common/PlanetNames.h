// The 500 planet names of PLANET.NM in the file's own layout, shared by nameedit (which edits
// them) and zvmap (which carries them with a map): access by planet number, TrimName, the
// file read from a directory, and the names as Unicode text for the JSON map and the page.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

inline constexpr int NameCount = 500;
inline constexpr int NameLength = 20;
inline constexpr std::size_t NameFileSize = NameCount * NameLength;
inline constexpr std::string_view NameFileName = "PLANET.NM";

// Planet n (1-based) is the 20 bytes from 20 * (n - 1): left-aligned, filled with spaces
// (or zero bytes, from other tools), no terminator.
using NameTable = std::array<uint8_t, NameFileSize>;

// The 20 bytes of planet n as they are.
std::string NameOf(const NameTable& table, int planet);
// The same bytes, in place in the table.
std::string_view NameBytes(const NameTable& table, int planet);
// Fills planet n with spaces and copies text into it from the left, cut to 20 bytes.
void SetName(NameTable& table, int planet, std::string_view text);

// Removes trailing spaces, then cuts the text before its first zero byte.
std::string TrimName(std::string_view text);

// The first 10000 bytes as a table; nullopt when there are fewer. The content is not checked.
std::optional<NameTable> NamesFromBytes(const std::vector<uint8_t>& bytes);

// PLANET.NM of a directory, found in any letter case.
struct NameFileRead {
  bool present = false;             // a file of that name is there
  std::optional<NameTable> names;   // its first 10000 bytes, when it holds that many
  std::string problem;              // why not, when present without names
};
NameFileRead ReadNameFile(const std::filesystem::path& dir);

// Planet n's name as nameedit shows it (TrimName of its 20 bytes), in UTF-8.
std::string NameText(const NameTable& table, int planet);

// A name given as UTF-8 text as the 20-byte field nameedit would save: nullopt and the
// reason when a character is one code page 437 does not hold (control characters included)
// or the text is longer than 20 characters.
std::optional<std::string> NameFromText(std::string_view utf8, std::string& whyNot);

}  // namespace zv
