// The Different Galaxies layout: always 500 planets in three galaxies of two large and two
// small star clusters each, the homeworlds in the large clusters, twelve fixed wormholes
// joining the clusters. It asks nothing.
#include <cmath>

#include "generators/Generators.h"
#include "generators/LayoutSupport.h"

namespace zv {
namespace {

constexpr uint32_t LargeCluster = 62500;  // squared radius: members up to 250 from the seed
constexpr uint32_t SmallCluster = 10000;  // up to 100

// The distance is rounded before it is used, so members lie on whole-unit rings.
layout::Point Scatter(Generation& gen, int seedPlanet, uint32_t limit) {
  const auto a = static_cast<int32_t>(gen.random(360));
  const int32_t rho = layout::Round(std::sqrt(static_cast<double>(gen.random(limit))));
  const layout::Point c = layout::PlanetAt(gen.map, seedPlanet);
  const layout::Point offset = layout::PolarOffset(rho, a);
  return {c.X + offset.X, c.Y + offset.Y};
}

}  // namespace

FieldList DifferentGalaxiesFields() { return {}; }

Outcome DifferentGalaxiesLayout(Generation& gen) {
  MapData& map = gen.map;
  MapHeader& header = map.Header;
  header.PlanetCount = MaxPlanets;
  header.MapSize = 4000;

  // The first draw only ever gives 0; it is made all the same, as it moves the sequence on.
  int angle = 90 + 180 * static_cast<int>(gen.random(1));
  gen.progress.Open("creating planets");
  for (int k = 0; angle <= 360; ++k, angle += 120) {
    const layout::Point centre = layout::PolarOffset(1100, angle);
    const int32_t gx = centre.X + MapCenter;
    const int32_t gy = centre.Y + MapCenter;
    const auto rot = static_cast<int32_t>(gen.random(360));
    for (int j = 1; j <= 2; ++j) {
      gen.progress.Step(11 + 2 * k + j, MaxPlanets);
      const layout::Point large = layout::PolarOffset(600, 180 * j + rot);
      layout::SetPlanet(map, 11 + 2 * k + j, {gx + large.X, gy + large.Y});
      gen.progress.Step(17 + 2 * k + j, MaxPlanets);
      const layout::Point small = layout::PolarOffset(600, 180 * j + rot + 90);
      layout::SetPlanet(map, 17 + 2 * k + j, {gx + small.X, gy + small.Y});
    }
  }
  for (int i = 24; i <= 400; ++i) {
    gen.progress.Step(i, MaxPlanets);
    layout::SetPlanet(map, i, Scatter(gen, 12 + i % 6, LargeCluster));
  }
  for (int i = 401; i <= MaxPlanets; ++i) {
    gen.progress.Step(i, MaxPlanets);
    layout::SetPlanet(map, i, Scatter(gen, 18 + i % 6, SmallCluster));
  }
  gen.progress.Close();

  gen.progress.Open("setting homeworlds");
  for (int i = 1; i <= RaceCount; ++i) {
    gen.progress.Step(i, RaceCount);
    layout::SetPlanet(map, i, Scatter(gen, 12 + i % 6, LargeCluster));
  }
  gen.progress.Close();

  // 1 to 6 ring the large clusters; 7 to 12 join each small cluster to a large one.
  header.WormholeCount = 12;
  gen.progress.Open("creating wormholes");
  for (int i = 1; i <= 12; ++i) {
    gen.progress.Step(i, 12);
    const bool ring = i <= 6;
    const uint32_t limit = ring ? LargeCluster : SmallCluster;
    const layout::Point start = Scatter(gen, (ring ? 12 : 18) + i % 6, limit);
    const layout::Point end = Scatter(gen, 12 + (ring ? (i + 1) % 6 : i % 6), limit);
    layout::SetLinkWormhole(map, i, start, end);
  }
  gen.progress.Close();
  return Outcome::Finished;
}

}  // namespace zv
