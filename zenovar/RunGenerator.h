// A generation run in the window: the layout's fields in the prompt strip, its progress
// boxes, and after a break of the planet check "User Break!" and the standard map.
#pragma once

#include "zenovar/App.h"
#include "generators/GeneratorCore.h"

namespace zv {

// Finished, or UserBreak when Esc stopped the planet check (the standard map is then loaded).
// Once the dialog has closed, the zvmap line that makes the same map goes to app.RunLog.
// The values the dialog stored go to *stored when one is given, to repeat the run elsewhere.
Outcome RunGenerator(App& app, const LayoutInfo& layout, StoredValues* stored = nullptr);

// The planet check alone, as after the manual homeworld editor; a break leaves the map as it is.
Outcome CheckPlanetsInWindow(App& app);

}  // namespace zv
