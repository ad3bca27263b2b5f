// The three files a map is handed to the host game in: XYPLAN.DAT, HOMEWRLD.INI and
// WORMHOLE.TXT. A prefix is a directory ending in "/" or empty for the current directory.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/MapRecord.h"

namespace zv {

// The host game's file names, as its documentation writes them; files are found in any case.
inline constexpr const char* PlanetFileName = "XYPLAN.DAT";
inline constexpr const char* HomeworldFileName = "HOMEWRLD.INI";
inline constexpr const char* ConfigFileName = "PMASTER.CFG";
inline constexpr const char* WormholeFileName = "WORMHOLE.TXT";

std::vector<uint8_t> EncodePlanetFile(const MapData& map);
std::vector<uint8_t> EncodeHomeworldFile(const MapData& map);
std::vector<uint8_t> EncodeWormholeFile(const MapData& map);

// The instability as WORMHOLE.TXT shows it: the exact stored value rounded to hundredths,
// halves away from zero, with exactly two digits after the point ("12.30", "0.00").
std::string FormatInstability(const SixByteReal& instability);

// Each writer finds its file in any letter case and replaces it atomically: on failure the
// previous file is left as it was. Alone they make no set; SaveHostFiles does.
bool WritePlanetFile(const std::string& prefix, const MapData& map);
bool WriteHomeworldFile(const std::string& prefix, const MapData& map);
bool WriteWormholeFile(const std::string& prefix, const MapData& map);

// What a save tells as it goes, file by file in the order XYPLAN.DAT, HOMEWRLD.INI,
// WORMHOLE.TXT: before a file is written, and after, whether it was written and synced
// under its temporary name (the last one: and the set put in place). After a failure no
// later file is begun.
struct SaveReport {
  std::function<void(const char* file)> writing;
  std::function<void(const char* file, bool written)> written;
};

// The three files as one set (see HostFileSet.h): the directory taken for writing, the three
// new files written and synced beside the old ones, then put in place together. On failure
// the old set stays as it was, failedFile holds the name of the file that failed
// ("XYPLAN.DAT", ...) and errno why (EBUSY: another program held the directory).
bool SaveHostFiles(const std::string& prefix, const MapData& map, std::string* failedFile = nullptr,
                   const SaveReport* report = nullptr);

}  // namespace zv
