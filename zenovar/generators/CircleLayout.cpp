// The Circle layout: planets spread evenly over a disc, the homeworlds on a smaller circle
// at equal angles, random wormholes within the disc.
#include <cmath>

#include "zenovar/Widgets.h"
#include "zenovar/generators/Generators.h"
#include "zenovar/generators/LayoutSupport.h"

namespace zv {

void CircleLayout(App& app) {
  MapHeader& header = app.map.Header;
  uint16_t radius = 0;
  uint16_t homeworldRadius = 0;

  OpenDialog(app, "#planets");
  DialogNumber(app, header.PlanetCount, 100, 500, 500);
  DialogLabel(app, "map radius");
  DialogNumber(app, radius, 500, 2000, 1000);
  header.MapSize = static_cast<uint16_t>(2 * radius);
  DialogLabel(app, "#wormholes");
  DialogNumber(app, header.WormholeCount, 0, 50, 10);
  DialogLabel(app, "homeworld radius");
  DialogNumber(app, homeworldRadius, 100, header.MapSize / 2 - 100, 500);
  CloseDialog(app);

  // The square root makes d squared nearly uniform, so the points cover the area evenly.
  auto discPoint = [&] {
    const uint32_t u = app.random(radius);
    const int32_t d = layout::Round(std::sqrt(static_cast<double>(u * radius)));
    const auto a = static_cast<int32_t>(app.random(360));
    const layout::Point offset = layout::PolarOffset(d, a);
    return layout::Point{MapCenter + offset.X, MapCenter + offset.Y};
  };

  layout::FillFromPointRule(app, discPoint, homeworldRadius);
}

}  // namespace zv
