// The Circle of Galaxies layout: a ring of small round galaxies around the map centre, the
// planets and homeworlds dealt to them in turn, and fixed wormholes joining neighbours.
#include "zenovar/Widgets.h"
#include "zenovar/generators/Generators.h"
#include "zenovar/generators/LayoutSupport.h"

namespace zv {

void CircleOfGalaxiesLayout(App& app) {
  MapData& map = app.map;
  MapHeader& header = map.Header;
  const auto [galaxies, ringRadius, galaxyRadius] = layout::AskGalaxyRing(app);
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

  OpenProgress(app, "creating wormholes");
  header.WormholeCount = static_cast<uint16_t>(g);
  for (int i = 1; i <= g; ++i) {
    StepProgress(app, i, g);
    const layout::Point from = layout::LinkEnd(app, 12 + i % g, galaxyRadius);
    const layout::Point to = layout::LinkEnd(app, 12 + (i + 1) % g, galaxyRadius);
    layout::SetLinkWormhole(map, i, from, to);
  }
  CloseProgress(app);
}

}  // namespace zv
