// Fuzzes the homeworld lines of HOMEWRLD.INI and PMASTER.CFG: every homeworld read is a
// planet number from 1 to 500.
#include <cstdlib>
#include <vector>

#include "common/TextLines.h"
#include "common/HostFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zv::MapData map;
  zv::InitMapHeader(map.Header);
  zv::ParseHomeworldLines(zv::SplitTextLines(std::vector<uint8_t>(data, data + size)), map);
  for (int r = 1; r <= zv::RaceCount; ++r) {
    if (map.Header.Homeworld[r] < 1 || map.Header.Homeworld[r] > zv::MaxPlanets) std::abort();
  }
  return 0;
}
