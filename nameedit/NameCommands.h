// The commands of the list screen besides editing: the duplicate check, the stock names,
// saving.
#pragma once

#include <filesystem>

#include "common/PlanetNames.h"
#include "platform/console/Console.h"

namespace zv::nameedit {

// Lists every pair of byte-for-byte equal names, then waits for a key.
void CheckDuplicateNames(const NameTable& names, con::Console& console);
// Puts the stock names back over the whole table.
void UseStockNames(NameTable& names);
// Writes the table to PLANET.NM in dir, replacing the old file atomically, says "ok." or
// "failed." and waits for a key. The table is never changed.
void SaveNames(const NameTable& names, const std::filesystem::path& dir, con::Console& console);

// "Press any key...": reads keys until one whose code is not 0, so an extended key ends
// the wait with its second code.
void WaitForKey(con::Console& console);

}  // namespace zv::nameedit
