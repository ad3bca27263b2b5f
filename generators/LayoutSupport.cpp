// The fields and bodies several layouts share: the first fields of the galaxy-ring layouts,
// their link wormholes and link ends, and the layouts that take every point from one rule.
#include "generators/LayoutSupport.h"

#include <utility>

#include "generators/Generators.h"

namespace zv::layout {

// Supplies the dialog questions, link wormholes and point-by-point filling that several layouts
// share. Positions go through the map record: a galaxy's centre is read back from its planet, so
// that planet must be placed before link ends are drawn around it. The order of the random draws
// is part of the result, as another order gives another map from the same seed.
GalaxyRingAnswers AskGalaxyRing(Generation& gen) {
  GalaxyRingAnswers answers;
  gen.map.Header.PlanetCount = gen.ask.Ask(PlanetsField);
  answers.galaxies = gen.ask.Ask(GalaxiesField);
  answers.ringRadius = gen.ask.Ask(RingRadiusField);
  // Asked last because its limit is worked out from the two answers before it: radius 1500 with 6
  // galaxies allows min(500, 750 - 100) = 500.
  answers.galaxyRadius = gen.ask.Ask(GalaxyRadiusField);
  return answers;
}

void SetLinkWormhole(MapData& map, int wormhole, Point from, Point to) {
  WormholeRec& w = map.Wormholes[wormhole];
  w.X1 = ToCoord(from.X);
  w.Y1 = ToCoord(from.Y);
  w.X2 = ToCoord(to.X);
  w.Y2 = ToCoord(to.Y);
  w.Instability = SixByteReal::FromDouble(0.0);
  w.Mass = 3000;
}

Point LinkEnd(Generation& gen, int centrePlanet, uint32_t radius) {
  const auto a = static_cast<int32_t>(gen.random(360));
  const auto d = static_cast<int32_t>(gen.random(radius));
  const Point c = PlanetAt(gen.map, centrePlanet);
  const Point offset = PolarOffset(d, a);
  return {c.X + offset.X, c.Y + offset.Y};
}

void FillFromPointRule(Generation& gen, const std::function<Point()>& point, int32_t homeworldRadius) {
  const int n = gen.map.Header.PlanetCount;
  gen.progress.Open("creating planets");
  // Planets 1 to 11 are left for the homeworlds, which are placed below without any random draw.
  for (int i = RaceCount + 1; i <= n; ++i) {
    gen.progress.Step(i, n);
    SetPlanet(gen.map, i, point());
  }
  gen.progress.Close();

  gen.progress.Open("setting homeworlds");
  for (int i = 1; i <= RaceCount; ++i) {
    gen.progress.Step(i, RaceCount);
    SetPlanet(gen.map, i, HomeworldCirclePoint(i, homeworldRadius));
  }
  gen.progress.Close();

  CreateWormholes(gen, gen.map.Header.WormholeCount, [&] {
    // Both coordinates must come from one call; two calls would mix the halves of different
    // points.
    const Point p = point();
    return std::pair{p.X, p.Y};
  });
}

}  // namespace zv::layout
