// The three files a map is handed to the host game in: XYPLAN.DAT, HOMEWRLD.INI and
// WORMHOLE.TXT. A prefix is a directory ending in "/" or empty for the current directory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/MapRecord.h"

namespace zv {

std::vector<uint8_t> EncodePlanetFile(const MapData& map);
std::vector<uint8_t> EncodeHomeworldFile(const MapData& map);
std::vector<uint8_t> EncodeWormholeFile(const MapData& map);

// The instability as WORMHOLE.TXT shows it: the exact stored value rounded to hundredths,
// halves away from zero, with exactly two digits after the point ("12.30", "0.00").
std::string FormatInstability(const SixByteReal& instability);

// Each writer finds its file in any letter case and replaces it atomically: on failure the
// previous file is left as it was.
bool WritePlanetFile(const std::string& prefix, const MapData& map);
bool WriteHomeworldFile(const std::string& prefix, const MapData& map);
bool WriteWormholeFile(const std::string& prefix, const MapData& map);

// The three writers in this order, stopping at the first that fails; failedFile then holds
// that file's name ("XYPLAN.DAT", ...).
bool SaveHostFiles(const std::string& prefix, const MapData& map, std::string* failedFile = nullptr);

}  // namespace zv
