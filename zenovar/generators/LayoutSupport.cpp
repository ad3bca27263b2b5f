// The shared body of the layouts that take every point from one rule.
#include "zenovar/generators/LayoutSupport.h"

#include <utility>

#include "zenovar/Widgets.h"
#include "zenovar/generators/Generators.h"

namespace zv::layout {

// The dialog is still open on return, so a caller can add fields of its own, as
// CentralGalaxyLayout does, and must then call CloseDialog itself.
GalaxyRingAnswers AskGalaxyRing(App& app) {
  GalaxyRingAnswers answers;
  OpenDialog(app, "#planets");
  DialogNumber(app, app.map.Header.PlanetCount, 100, 500, 500);
  DialogLabel(app, "#galaxies");
  DialogNumber(app, answers.galaxies, 5, 11, 6);
  DialogLabel(app, "map radius");
  DialogNumber(app, answers.ringRadius, 500, 1900, 1500);
  // The upper limit comes from the ring radius and galaxy count just entered, so both must be
  // asked before this field.
  const int32_t limit = GalaxyRadiusLimit(answers.ringRadius, answers.galaxies);
  DialogLabel(app, "galaxy radius");
  DialogNumber(app, answers.galaxyRadius, 100, limit, limit);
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

// Draws the angle first, then a distance from 0 to radius - 1. Distances are equally likely, so
// ends crowd towards the centre. The centre planet must already be placed.
Point LinkEnd(App& app, int centrePlanet, uint32_t radius) {
  const auto a = static_cast<int32_t>(app.random(360));
  const auto d = static_cast<int32_t>(app.random(radius));
  const Point c = PlanetAt(app.map, centrePlanet);
  const Point offset = PolarOffset(d, a);
  return {c.X + offset.X, c.Y + offset.Y};
}

// Needs PlanetCount and WormholeCount set in the header. The rule is called once per planet, then
// once per wormhole end, so the order of these steps decides which random draws each one gets.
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
