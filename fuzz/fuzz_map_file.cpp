// Fuzzes the .ZVR reader: any bytes are either rejected with the record untouched or
// accepted whole, and an accepted map encodes and decodes back to itself.
#include <cstdlib>

#include "common/MapFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zv::MapData map;
  map.Planets[1].Extra = 7;
  const zv::MapData before = map;
  if (!zv::DecodeMapFile({data, size}, map)) {
    if (!(map == before)) std::abort();
    return 0;
  }
  if (map.Header.PlanetCount > zv::MaxPlanets || map.Header.WormholeCount > zv::MaxWormholes) std::abort();
  zv::MapData again = before;
  if (!zv::DecodeMapFile(zv::EncodeMapFile(map), again) || !(again == map)) std::abort();
  return 0;
}
