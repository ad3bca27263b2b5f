// Fuzzes the XYPLAN.DAT decoder: the planet count and map size always describe the table.
#include <algorithm>
#include <cstdlib>

#include "common/HostFiles.h"
#include "common/HostFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zv::MapData map;
  if (!zv::DecodePlanetFile({data, size}, map)) return 0;
  const int count = map.Header.PlanetCount;
  if (count > zv::MaxPlanets || map.Header.MapSize % 2 != 0) std::abort();
  for (int n = 1; n <= count; ++n) {
    const auto& p = map.Planets[n];
    if (p.X == 0 && p.Y == 0) std::abort();
  }
  if (count < zv::MaxPlanets && !(map.Planets[count + 1].X == 0 && map.Planets[count + 1].Y == 0)) std::abort();
  // Written back, the table is the first 3000 bytes that were read.
  const auto written = zv::EncodePlanetFile(map);
  if (!std::equal(written.begin(), written.end(), data)) std::abort();
  return 0;
}
