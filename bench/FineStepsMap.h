// The map both fine-step figures run the planet check on: a full map of the largest square
// whose X sum lies 200 off its target, with every planet but one on the square's edge, so
// that one planet moves a unit every 500 steps: 100 000 fine steps in all.
#pragma once

#include <cstdint>

#include "common/MapRecord.h"
#include "common/StandardMap.h"

namespace zvbench {

inline zv::MapData FineStepsMap() {
  zv::MapData map;
  zv::LoadStandardMap(map);  // its Y sum is on target already
  map.Header.MapSize = 4000;
  // 200 above the target, or 200 below where that leaves the moving planet too near an edge.
  int32_t wanted = zv::TargetSumX() + 200;
  if (wanted % 4000 <= 200) wanted -= 400;
  const int atRightEdge = wanted / 4000;
  for (int i = 2; i <= zv::MaxPlanets; ++i) map.Planets[i].X = i <= atRightEdge + 1 ? 4000 : 0;
  map.Planets[1].X = static_cast<uint16_t>(wanted - 4000 * atRightEdge);
  return map;
}

constexpr double FineSteps = 200.0 * 500;

}  // namespace zvbench
