// The Different Galaxies layout: always 500 planets in three galaxies of two large and two
// small star clusters each, the homeworlds in the large clusters, twelve fixed wormholes
// joining the clusters. It asks nothing.
#include <cmath>

#include "zenovar/Widgets.h"
#include "zenovar/generators/Generators.h"
#include "zenovar/generators/LayoutSupport.h"

namespace zv {
namespace {

constexpr uint32_t LargeCluster = 62500;  // squared radius: members up to 250 from the seed
constexpr uint32_t SmallCluster = 10000;  // up to 100

// The distance is rounded before it is used, so members lie on whole-unit rings.
layout::Point Scatter(App& app, int seedPlanet, uint32_t limit) {
  const auto a = static_cast<int32_t>(app.random(360));
  const int32_t rho = layout::Round(std::sqrt(static_cast<double>(app.random(limit))));
  const layout::Point c = layout::PlanetAt(app.map, seedPlanet);
  const layout::Point offset = layout::PolarOffset(rho, a);
  return {c.X + offset.X, c.Y + offset.Y};
}

}  // namespace

void DifferentGalaxiesLayout(App& app) {
  MapData& map = app.map;
  MapHeader& header = map.Header;
  header.PlanetCount = MaxPlanets;
  header.MapSize = 4000;

  // The first draw only ever gives 0; it is made all the same, as it moves the sequence on.
  int angle = 90 + 180 * static_cast<int>(app.random(1));
  OpenProgress(app, "creating planets");
  for (int k = 0; angle <= 360; ++k, angle += 120) {
    const layout::Point centre = layout::PolarOffset(1100, angle);
    const int32_t gx = centre.X + MapCenter;
    const int32_t gy = centre.Y + MapCenter;
    const auto rot = static_cast<int32_t>(app.random(360));
    for (int j = 1; j <= 2; ++j) {
      StepProgress(app, 11 + 2 * k + j, MaxPlanets);
      const layout::Point large = layout::PolarOffset(600, 180 * j + rot);
      layout::SetPlanet(map, 11 + 2 * k + j, {gx + large.X, gy + large.Y});
      StepProgress(app, 17 + 2 * k + j, MaxPlanets);
      const layout::Point small = layout::PolarOffset(600, 180 * j + rot + 90);
      layout::SetPlanet(map, 17 + 2 * k + j, {gx + small.X, gy + small.Y});
    }
  }
  for (int i = 24; i <= 400; ++i) {
    StepProgress(app, i, MaxPlanets);
    layout::SetPlanet(map, i, Scatter(app, 12 + i % 6, LargeCluster));
  }
  for (int i = 401; i <= MaxPlanets; ++i) {
    StepProgress(app, i, MaxPlanets);
    layout::SetPlanet(map, i, Scatter(app, 18 + i % 6, SmallCluster));
  }
  CloseProgress(app);

  OpenProgress(app, "setting homeworlds");
  for (int i = 1; i <= RaceCount; ++i) {
    StepProgress(app, i, RaceCount);
    layout::SetPlanet(map, i, Scatter(app, 12 + i % 6, LargeCluster));
  }
  CloseProgress(app);

  // 1 to 6 ring the large clusters; 7 to 12 join each small cluster to a large one.
  header.WormholeCount = 12;
  OpenProgress(app, "creating wormholes");
  for (int i = 1; i <= 12; ++i) {
    StepProgress(app, i, 12);
    const bool ring = i <= 6;
    const uint32_t limit = ring ? LargeCluster : SmallCluster;
    const layout::Point start = Scatter(app, (ring ? 12 : 18) + i % 6, limit);
    const layout::Point end = Scatter(app, 12 + (ring ? (i + 1) % 6 : i % 6), limit);
    WormholeRec& w = map.Wormholes[i];
    w.X1 = layout::ToCoord(start.X);
    w.Y1 = layout::ToCoord(start.Y);
    w.X2 = layout::ToCoord(end.X);
    w.Y2 = layout::ToCoord(end.Y);
    w.Mass = 3000;
    w.Instability = SixByteReal::FromDouble(0.0);
  }
  CloseProgress(app);
}

}  // namespace zv
