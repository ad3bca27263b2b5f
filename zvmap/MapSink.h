// Where zvmap puts a map: the host files (and PLANET.NM when the map has names) into a
// directory, a .ZVR file, a JSON map, or a picture. Every file is replaced atomically and found in any letter case as the other
// programs find it; a missing output directory is created.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/PlanetNames.h"
#include "zvmap/MapDocument.h"
#include "zvmap/Outcome.h"

namespace zv::zvmap {

// XYPLAN.DAT, HOMEWRLD.INI and WORMHOLE.TXT, in that order, stopping at the first that fails.
Status WriteHostFilesTo(const std::string& directory, const MapData& map);
// PLANET.NM as nameedit saves it: the 10000 bytes, replacing the old file atomically.
Status WriteNameFileTo(const std::string& directory, const NameTable& names);
Status WriteMapFileTo(const std::string& path, const MapData& map);
Status WriteJsonMapTo(const std::string& path, const MapDocument& document);
Status WriteBytesTo(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace zv::zvmap
