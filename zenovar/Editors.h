// The two manual editors of the Special tab: placing the homeworlds by clicks and drawing
// the wormholes with the mouse.
#pragma once

#include "zenovar/App.h"

namespace zv {

void PlaceHomeworldsManually(App& app);
void EditWormholesManually(App& app);

}  // namespace zv
