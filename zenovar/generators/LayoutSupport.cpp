// The shared body of the layouts that take every point from one rule.
#include "zenovar/generators/LayoutSupport.h"

#include <utility>

#include "zenovar/Widgets.h"
#include "zenovar/generators/Generators.h"

namespace zv::layout {

void FillFromPointRule(App& app, const std::function<Point()>& point, int32_t homeworldRadius) {
  const int n = app.map.Header.PlanetCount;
  OpenProgress(app, "creating planets");
  for (int i = RaceCount + 1; i <= n; ++i) {
    StepProgress(app, i, n);
    SetPlanet(app.map, i, point());
  }
  CloseProgress(app);

  OpenProgress(app, "setting homeworlds");
  for (int i = 1; i <= RaceCount; ++i) {
    StepProgress(app, i, RaceCount);
    SetPlanet(app.map, i, HomeworldCirclePoint(i, homeworldRadius));
  }
  CloseProgress(app);

  CreateWormholes(app, app.map.Header.WormholeCount, [&] {
    const Point p = point();
    return std::pair{p.X, p.Y};
  });
}

}  // namespace zv::layout
