// F4 in the menu: the territory picture over the map area with a table of rival, territory
// and reach-200 per race, until a key or a click; then the screen is as it was.
#pragma once

#include "zenovar/App.h"

namespace zv {

void ShowTerritoryView(App& app);

}  // namespace zv
