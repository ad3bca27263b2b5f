// The frame of every generation run: a cleared planet table, the layout, the homeworld
// mixing and the planet check, and the standard map when the user broke the check off.
#include "zenovar/MapView.h"
#include "zenovar/StandardMap.h"
#include "zenovar/Widgets.h"
#include "zenovar/generators/Generators.h"

namespace zv {

void RunGenerator(App& app, Layout layout) {
  app.map.Planets.fill(PlanetRec{});
  layout(app);
  MixHomeworlds(app);
  CheckPlanets(app);
  if (app.UserBreak) {
    DrawMap(app);
    ShowMessage(app, "User Break!", "-> loading defaults");
    LoadStandardMap(app.map);
  }
}

}  // namespace zv
