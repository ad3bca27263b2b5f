// The Central galaxy layout: the ring of galaxies with one more galaxy in the middle, which
// takes its turn in the dealing of planets but holds no homeworld; every ring galaxy has a
// fixed wormhole into the inner part of the central one.
#include "zenovar/Widgets.h"
#include "zenovar/generators/Generators.h"
#include "zenovar/generators/LayoutSupport.h"

namespace zv {

void CentralGalaxyLayout(App& app) {
  MapData& map = app.map;
  MapHeader& header = map.Header;
  const auto [galaxies, ringRadius, galaxyRadius] = layout::AskGalaxyRing(app);
  uint16_t centreRadius = 0;
  header.MapSize = static_cast<uint16_t>(2 * (ringRadius + galaxyRadius));
  DialogLabel(app, "center radius");
  DialogNumber(app, centreRadius, 100, ringRadius - galaxyRadius, 500);
  CloseDialog(app);

  // Galaxy 0 is the central one on planet 12; ring galaxy k (1 to G) is centred on 12 + k.
  const int g = galaxies;
  const int n = header.PlanetCount;
  OpenProgress(app, "creating planets");
  layout::SetPlanet(map, 12, {MapCenter, MapCenter});
  for (int i = 1; i <= g; ++i) {
    StepProgress(app, i + 12, n);
    const layout::Point offset = layout::PolarOffset(ringRadius, (i * 360) / g);
    layout::SetPlanet(map, 12 + i, {MapCenter + offset.X, MapCenter + offset.Y});
  }
  for (int i = g + 13; i <= n; ++i) {
    StepProgress(app, i, n);
    const int k = i % (g + 1);
    layout::SetPlanet(map, i, layout::GalaxyPoint(app, 12 + k, k == 0 ? centreRadius : galaxyRadius));
  }
  CloseProgress(app);

  OpenProgress(app, "setting homeworlds");
  for (int i = 1; i <= RaceCount; ++i) {
    StepProgress(app, i, RaceCount);
    layout::SetPlanet(map, i, layout::GalaxyPoint(app, 13 + i % g, galaxyRadius));
  }
  CloseProgress(app);

  OpenProgress(app, "creating wormholes");
  header.WormholeCount = static_cast<uint16_t>(g);
  const layout::Point centre = layout::PlanetAt(map, 12);
  for (int i = 1; i <= g; ++i) {
    StepProgress(app, i, g);
    const layout::Point start = layout::LinkEnd(app, 13 + i % g, galaxyRadius);
    // The inner end points the way of the same ring galaxy; the division is done in reals
    // here, so it can differ by a degree from the truncated angle of the ring centre.
    const int32_t direction = layout::Round((i + 1) * 360.0 / g);
    const layout::Point end = layout::PolarOffset(centreRadius / 3, direction);
    layout::SetLinkWormhole(map, i, start, {centre.X + end.X, centre.Y + end.Y});
  }
  CloseProgress(app);
}

}  // namespace zv
