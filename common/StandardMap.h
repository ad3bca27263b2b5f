// The built-in standard map "Zyr's Echo Cluster": 500 planets compiled in, and the
// coordinate sums every generated map is balanced to.
#pragma once

#include <array>
#include <cstdint>

#include "common/MapRecord.h"

namespace zv {

// Planets 1 to 500 of the standard map (element 0 unused).
const std::array<PlanetRec, MaxPlanets + 1>& StandardMapPlanets();

// Sums of X and Y over the standard map's 500 planets, computed from the table.
int32_t TargetSumX();
int32_t TargetSumY();

// Planet table (Extra included), PlanetCount 500, MapSize 2000, WormholeCount 0 and
// homeworlds 1 to 11; signature, version and wormhole slots stay.
void LoadStandardMap(MapData& map);

}  // namespace zv
