// The 500 planet names of PLANET.NM as nameedit holds them, in the file's own layout, and
// the loader with its console messages.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/Console.h"

namespace zv::nameedit {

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

// "Warning: " text and a line end; the program goes on.
void ShowWarning(con::Console& console, std::string_view text);
// "Error: " text, a line end and an empty line. The caller then ends the program with exit
// code 1 (failures are results here, so this does not exit by itself).
void ShowError(con::Console& console, std::string_view text);

// The first 10000 bytes as a table; nullopt when there are fewer. The content is not checked.
std::optional<NameTable> NamesFromBytes(const std::vector<uint8_t>& bytes);

// Fills the table from the file of that name in dir (found in any letter case), or with the
// stock names and a warning when it is missing, unreadable or too short. False only for an
// empty file name, after ShowError.
bool LoadNames(NameTable& table, const std::filesystem::path& dir, std::string_view fileName,
               con::Console& console);

}  // namespace zv::nameedit
