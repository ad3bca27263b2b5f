// The Spiral Galaxy layout: one path traced outward from the centre, started again one step
// farther out and half a turn on whenever it reaches the rim, so the passes form two arms;
// the homeworld positions are taken from planets of the first passes. No wormholes.
#include <cmath>
#include <utility>

#include "generators/Generators.h"
#include "generators/LayoutSupport.h"
#include "generators/SpiralPath.h"

namespace zv {

std::vector<int> TraceSpiral(Generation& gen) {
  MapData& map = gen.map;
  const int n = PlanetsInUse(map);
  const uint16_t size = map.Header.MapSize;
  const uint16_t step = size / 100;
  const int32_t half = size >> 1;
  const double scatter = 2.5 * step;
  double r = 0.0;
  double angle = 0.0;
  uint16_t passStart = 0;
  uint16_t turn = 0;
  std::vector<int> passEnds;

  gen.progress.Open("creating planets");
  for (int i = 1; i <= n; ++i) {
    gen.progress.Step(i, n);
    const double rad = layout::Radians(angle);
    const double dx = r * std::cos(rad) + gen.random(5u * step) - scatter;
    const double dy = r * std::sin(rad) + gen.random(5u * step) - scatter;
    // The far rim of the largest maps can give an X a little below 0; it is held at 0,
    // which is still at the left edge for the planet check.
    layout::SetPlanet(map, i, {layout::Round(dx) + MapCenter, layout::Round(dy) + MapCenter});
    r += step;
    angle = angle + 10 - 3 * r / half;
    if (r + step > half) {
      passStart = static_cast<uint16_t>(passStart + step);
      r = passStart;
      turn = static_cast<uint16_t>(turn + 180);
      angle = turn;
      passEnds.push_back(i);
    }
    if (angle > 360) angle -= 360;
  }
  gen.progress.Close();
  return passEnds;
}

FieldList SpiralGalaxyFields() {
  static constexpr const Field* Fields[] = {&layout::PlanetsField};
  return Fields;
}

Outcome SpiralGalaxyLayout(Generation& gen) {
  MapData& map = gen.map;
  MapHeader& header = map.Header;
  header.PlanetCount = gen.ask.Ask(layout::PlanetsField);
  gen.ask.Close();
  const int n = header.PlanetCount;
  header.MapSize = static_cast<uint16_t>(8 * n);

  const std::vector<int> passEnds = TraceSpiral(gen);
  const int firstPassEnd = passEnds.empty() ? 0 : passEnds.front();
  // Ten swaps k apart must stay within planets 1 to N: for N = 100 and 110 the first pass
  // alone would put the last swap past N, onto an empty slot.
  const int k = std::min(firstPassEnd / 5, (n - 1) / 10);

  gen.progress.Open("setting homeworlds");
  for (int i = 1; i <= RaceCount; ++i) {
    gen.progress.Step(i, RaceCount);
    PlanetRec& a = map.Planets[i];
    PlanetRec& b = map.Planets[(i - 1) * k + 1];
    std::swap(a.X, b.X);
    std::swap(a.Y, b.Y);
  }
  gen.progress.Close();
  header.WormholeCount = 0;
  return Outcome::Finished;
}

}  // namespace zv
