// The two manual editors of the Special tab: placing the homeworlds by clicks and drawing
// the wormholes with the mouse.
#pragma once

#include "zenovar/App.h"
#include "generators/Generation.h"

namespace zv {

// Finished, or UserBreak when Esc stopped the planet check that follows the clicks.
Outcome PlaceHomeworldsManually(App& app);
void EditWormholesManually(App& app);

}  // namespace zv
