// The territory as areas: the region of each race's homeworld (the points nearer to it than
// to any other homeworld) as a convex polygon clipped to the map's square. A drawing of the
// territory for a page; the exact owners of planets come from NearestRaces, not from these.
#pragma once

#include <array>
#include <vector>

#include "common/MapRecord.h"

namespace zv::fair {

struct RegionPoint {
  double x = 0, y = 0;  // map units, y upwards
};

// [1..11]: the corners in order round the region; empty for a race whose homeworld is not
// one of the map's planets. Races on one position share one region.
using TerritoryRegions = std::array<std::vector<RegionPoint>, RaceCount + 1>;

// The square is MapSize around the centre, as the map view shows it.
TerritoryRegions RegionsOfHomeworlds(const MapData& map);

}  // namespace zv::fair
