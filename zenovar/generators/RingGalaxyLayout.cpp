// The Ring Galaxy layout: planets in a ring between the centre radius and the map radius,
// denser towards the outside, the homeworlds on a circle inside it, wormholes joining
// random points of the ring.
#include <cmath>

#include "zenovar/Widgets.h"
#include "zenovar/generators/Generators.h"
#include "zenovar/generators/LayoutSupport.h"

namespace zv {

void RingGalaxyLayout(App& app) {
  MapHeader& header = app.map.Header;
  uint16_t radius = 0;
  uint16_t centreRadius = 0;
  uint16_t homeworldRadius = 0;

  OpenDialog(app, "#planets");
  DialogNumber(app, header.PlanetCount, 100, 500, 500);
  DialogLabel(app, "map radius");
  DialogNumber(app, radius, 500, 2000, 1000);
  DialogLabel(app, "center radius");
  DialogNumber(app, centreRadius, 100, radius - 100, radius - 400);
  header.MapSize = static_cast<uint16_t>(2 * radius);
  DialogLabel(app, "#wormholes");
  DialogNumber(app, header.WormholeCount, 0, 50, 10);
  DialogLabel(app, "homeworld radius");
  DialogNumber(app, homeworldRadius, centreRadius, radius, (centreRadius + radius) / 2);
  CloseDialog(app);

  const uint32_t width = static_cast<uint32_t>(radius - centreRadius);
  auto ringPoint = [&] {
    const uint32_t u = app.random(width);
    const int32_t d = centreRadius + layout::Round(std::sqrt(static_cast<double>(u * width)));
    const auto a = static_cast<int32_t>(app.random(360));
    const layout::Point offset = layout::PolarOffset(d, a);
    return layout::Point{offset.X + MapCenter, offset.Y + MapCenter};
  };

  layout::FillFromPointRule(app, ringPoint, homeworldRadius);
}

}  // namespace zv
