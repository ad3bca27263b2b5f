// Reading the map that is in a game directory: XYPLAN.DAT, HOMEWRLD.INI or PMASTER.CFG, and
// WORMHOLE.TXT. Falls back to the standard map when the record has no map yet.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/MapRecord.h"

namespace zv {

// gameDir ends in "/". True when XYPLAN.DAT was read.
bool LoadHostFiles(const std::string& gameDir, MapData& map);
void ReadHomeworlds(const std::string& gameDir, MapData& map);
void RemoveSpaces(std::string& text);

// The parsers over file content, shared with the fuzz targets.
void ParseHomeworldLines(const std::vector<std::string>& lines, MapData& map);
// Fills slots 1..k from the lines and returns k (at most 50).
int ParseWormholeLines(const std::vector<std::string>& lines, MapData& map);

}  // namespace zv
