// The built-in standard map "Zyr's Echo Cluster". The planet rows come from the file
// tools/make_standard_map.py writes; the balancing sums follow from them at compile time.
#include "common/StandardMap.h"

namespace zv {
namespace {

constexpr std::array<PlanetRec, MaxPlanets + 1> Table{{
    {0, 0, 0},  // planet numbers start at 1
#include "common/StandardMapTable.inc"
}};
// Too few rows would leave the last planets at (0, 0) without a word from the compiler.
static_assert(Table[MaxPlanets].X != 0 && Table[MaxPlanets].Y != 0);

constexpr int32_t SumOf(uint16_t PlanetRec::*axis) {
  int32_t sum = 0;
  for (int i = 1; i <= MaxPlanets; ++i) sum += Table[i].*axis;
  return sum;
}

constexpr int32_t SumX = SumOf(&PlanetRec::X);
constexpr int32_t SumY = SumOf(&PlanetRec::Y);

}  // namespace

const std::array<PlanetRec, MaxPlanets + 1>& StandardMapPlanets() { return Table; }

int32_t TargetSumX() { return SumX; }
int32_t TargetSumY() { return SumY; }

void LoadStandardMap(MapData& map) {
  for (int i = 1; i <= MaxPlanets; ++i) map.Planets[i] = Table[i];
  map.Header.PlanetCount = MaxPlanets;
  map.Header.MapSize = 2000;
  map.Header.WormholeCount = 0;
  for (int r = 1; r <= RaceCount; ++r) map.Header.Homeworld[r] = static_cast<uint16_t>(r);
}

}  // namespace zv
