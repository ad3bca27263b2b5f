// F4 in the menu: the territory picture over the map area with a table of the default score's
// measures per race, their balances and the score, until a key or a click; then the screen is
// as it was.
#pragma once

#include "zenovar/App.h"

namespace zv {

void ShowTerritoryView(App& app);

}  // namespace zv
