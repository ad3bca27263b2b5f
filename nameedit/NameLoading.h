// nameedit's loading of PLANET.NM into its name table (common/PlanetNames.h), with the
// console messages of the loader.
#pragma once

#include <filesystem>
#include <string_view>

#include "common/PlanetNames.h"
#include "platform/console/Console.h"

namespace zv::nameedit {

// "Warning: " text and a line end; the program goes on.
void ShowWarning(con::Console& console, std::string_view text);
// "Error: " text, a line end and an empty line. The caller then ends the program with exit
// code 1 (failures are results here, so this does not exit by itself).
void ShowError(con::Console& console, std::string_view text);

// Fills the table from the file of that name in dir (found in any letter case), or with the
// stock names and a warning when it is missing, unreadable or too short. False only for an
// empty file name, after ShowError.
bool LoadNames(NameTable& table, const std::filesystem::path& dir, std::string_view fileName,
               con::Console& console);

}  // namespace zv::nameedit
