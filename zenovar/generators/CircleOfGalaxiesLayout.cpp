// The Circle of Galaxies layout: a ring of small round galaxies around the map centre, the
// planets and homeworlds dealt to them in turn, and fixed wormholes joining neighbours.
#include "zenovar/Widgets.h"
#include "zenovar/generators/Generators.h"
#include "zenovar/generators/LayoutSupport.h"

namespace zv {

void CircleOfGalaxiesLayout(App& app) {
  MapData& map = app.map;
  MapHeader& header = map.Header;
  uint16_t galaxies = 0;
  uint16_t ringRadius = 0;
  uint16_t galaxyRadius = 0;

  OpenDialog(app, "#planets");
  DialogNumber(app, header.PlanetCount, 100, 500, 500);
  DialogLabel(app, "#galaxies");
  DialogNumber(app, galaxies, 5, 11, 6);
  DialogLabel(app, "map radius");
  DialogNumber(app, ringRadius, 500, 1900, 1500);
  const int32_t limit = layout::GalaxyRadiusLimit(ringRadius, galaxies);
  DialogLabel(app, "galaxy radius");
  DialogNumber(app, galaxyRadius, 100, limit, limit);
  CloseDialog(app);
  header.MapSize = static_cast<uint16_t>(2 * (ringRadius + galaxyRadius));

  // Galaxy k (0 to G - 1) is centred on planet 12 + k.
  const int g = galaxies;
  const int n = header.PlanetCount;
  OpenProgress(app, "creating planets");
  for (int i = 1; i <= g; ++i) {
    StepProgress(app, i + 11, n);
    const layout::Point offset = layout::PolarOffset(ringRadius, (i * 360) / g);
    layout::SetPlanet(map, 11 + i, {MapCenter + offset.X, MapCenter + offset.Y});
  }
  for (int i = g + 12; i <= n; ++i) {
    StepProgress(app, i, n);
    layout::SetPlanet(map, i, layout::GalaxyPoint(app, 12 + i % g, galaxyRadius));
  }
  CloseProgress(app);

  OpenProgress(app, "setting homeworlds");
  for (int i = 1; i <= RaceCount; ++i) {
    StepProgress(app, i, RaceCount);
    layout::SetPlanet(map, i, layout::GalaxyPoint(app, 12 + i % g, galaxyRadius));
  }
  CloseProgress(app);

  // Link ends use the plain distance, so they lie nearer the galaxy centres on average.
  auto linkEnd = [&](int centrePlanet) {
    const auto a = static_cast<int32_t>(app.random(360));
    const auto d = static_cast<int32_t>(app.random(galaxyRadius));
    const layout::Point c = layout::PlanetAt(map, centrePlanet);
    const layout::Point offset = layout::PolarOffset(d, a);
    return layout::Point{c.X + offset.X, c.Y + offset.Y};
  };
  OpenProgress(app, "creating wormholes");
  header.WormholeCount = static_cast<uint16_t>(g);
  for (int i = 1; i <= g; ++i) {
    StepProgress(app, i, g);
    WormholeRec& w = map.Wormholes[i];
    const layout::Point from = linkEnd(12 + i % g);
    const layout::Point to = linkEnd(12 + (i + 1) % g);
    w.X1 = layout::ToCoord(from.X);
    w.Y1 = layout::ToCoord(from.Y);
    w.X2 = layout::ToCoord(to.X);
    w.Y2 = layout::ToCoord(to.Y);
    w.Instability = SixByteReal::FromDouble(0.0);
    w.Mass = 3000;
  }
  CloseProgress(app);
}

}  // namespace zv
