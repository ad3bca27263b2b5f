// placeholder until the standard map is composed
#include "zenovar/StandardMap.h"

namespace zv {
const std::array<PlanetRec, MaxPlanets + 1>& StandardMapPlanets() {
  static const std::array<PlanetRec, MaxPlanets + 1> table{};
  return table;
}
int32_t TargetSumX() { return 0; }
int32_t TargetSumY() { return 0; }
void LoadStandardMap(MapData&) {}
}  // namespace zv
