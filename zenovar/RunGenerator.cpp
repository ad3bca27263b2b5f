// The window's side of a generation run: the core run with the dialog and the progress
// boxes, and the standard map after a user break.
#include "zenovar/RunGenerator.h"

#include "zenovar/DialogQuestions.h"
#include "zenovar/MapView.h"
#include "zenovar/ProgressBoxes.h"
#include "zenovar/Widgets.h"
#include "zenovar/generators/StandardMap.h"

namespace zv {

Outcome RunGenerator(App& app, Layout layout, StoredValues* stored) {
  DialogQuestions ask(app);
  ProgressBoxes progress(app);
  Generation gen{app.map, app.random, ask, progress};
  const Outcome outcome = RunGeneration(gen, layout);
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
