// Reading the map that is in a game directory: XYPLAN.DAT, HOMEWRLD.INI or PMASTER.CFG, and
// WORMHOLE.TXT; the window's load falls back to the standard map when the record has no map
// yet, a tool learns why there was no map.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/MapRecord.h"

namespace zv {

// Why a game directory gives no map: the file (empty for the directory itself) and what is
// wrong with it.
struct HostFilesProblem {
  std::string file;
  std::string reason;
};

// The map of a game directory's host files (over a fresh header), or why there is none: no
// XYPLAN.DAT, one that cannot be read or holds fewer than 3000 bytes, or a planet table with
// no extent. Each file is read once; files are found in any letter case.
struct HostFilesRead {
  std::optional<MapData> map;
  HostFilesProblem problem;  // when there is no map
};
HostFilesRead ReadHostFiles(const std::string& gameDir);

// The window's load: gameDir ends in "/". True when XYPLAN.DAT was read. The map stays as it
// was when XYPLAN.DAT is missing or short, and becomes the standard map when the record then
// has no map (MapSize 0).
bool LoadHostFiles(const std::string& gameDir, MapData& map);
void ReadHomeworlds(const std::string& gameDir, MapData& map);
void RemoveSpaces(std::string& text);

// The parsers over file content, shared with the fuzz targets.

// The first 3000 bytes of XYPLAN.DAT into the whole planet table, then PlanetCount (up to the
// first empty slot) and MapSize (the smallest even square around the centre holding those
// planets, at most 65534). False, with map untouched, when fewer than 3000 bytes are given.
bool DecodePlanetFile(std::span<const uint8_t> bytes, MapData& map);

// True when the line is a "HOMEWORLDS=" line; its numbers are then in Homeworld[1..11], a
// number that is not a planet (0, or above 500) giving the race its own number.
bool ParseHomeworldLine(std::string line, MapData& map);
// The first "HOMEWORLDS=" line of the lines counts; without one the homeworlds stay.
void ParseHomeworldLines(const std::vector<std::string>& lines, MapData& map);

// A line of six numbers: X1 Y1 X2 Y2 (0 to 65535), Mass (-32768 to 32767) and Instability
// (a decimal number that the 6-byte real holds), separated by spaces or tabs; the rest of
// the line is ignored. False, with wormhole untouched, for any other line.
bool ParseWormholeLine(const std::string& line, WormholeRec& wormhole);
// WORMHOLE.TXT taken line by line, the one loop both the game directory's reader and the
// parsers run: a line that holds a wormhole fills the next slot from 1 on, the others are
// skipped, and once slot 50 is filled it answers false, so the reading stops there.
class WormholeLineTaker {
 public:
  explicit WormholeLineTaker(MapData& map) : map_(map) {}
  bool operator()(const std::string& line);
  int Count() const { return count_; }

 private:
  MapData& map_;
  int count_ = 0;
};
// Fills slots 1..k from the lines that hold a wormhole, skipping the others, and returns k
// (at most 50).
int ParseWormholeLines(const std::vector<std::string>& lines, MapData& map);

}  // namespace zv
