// The window's side of a generation run: the core run with the dialog and the progress
// boxes, the line that makes the map again, and the standard map after a user break.
#include "zenovar/RunGenerator.h"

#include "zenovar/DialogQuestions.h"
#include "mapview/MapView.h"
#include "zenovar/MapRedraw.h"
#include "zenovar/ProgressBoxes.h"
#include "zenovar/Widgets.h"
#include "generators/RunRecipe.h"
#include "common/StandardMap.h"

namespace zv {

Outcome RunGenerator(App& app, const LayoutInfo& layout, StoredValues* stored) {
  const uint32_t seed = app.random.Seed();
  DialogQuestions ask(app);
  // Once, as soon as the dialog has closed, or after the run for a layout without one.
  bool logged = false;
  auto logRecipe = [&] {
    if (logged || app.RunLog == nullptr) return;
    logged = true;
    *app.RunLog << ReproducingLine(RecipeOf(layout.Name, seed, ask.Stored())) << std::endl;
  };
  ask.OnClose = logRecipe;
  ProgressBoxes progress(app);
  Generation gen{app.map, app.random, ask, progress};
  const Outcome outcome = RunGeneration(gen, layout.Run);
  logRecipe();
  if (stored != nullptr) *stored = ask.Stored();
  if (outcome == Outcome::UserBreak) {
    DrawMap(app);
    ShowMessage(app, "User Break!", "-> loading defaults");
    LoadStandardMap(app.map);
  }
  return outcome;
}

Outcome CheckPlanetsInWindow(App& app) {
  DialogQuestions ask(app);
  ProgressBoxes progress(app);
  Generation gen{app.map, app.random, ask, progress};
  return CheckPlanets(gen);
}

}  // namespace zv
