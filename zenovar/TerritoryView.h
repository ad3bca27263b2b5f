// F4 in the menu: the territory picture over the map area with a table of rival, territory
// and reach-200 per race, until a key or a click; then the screen is as it was.
#pragma once

#include "zenovar/App.h"

namespace zv {

// The menu action code of F4.
constexpr int TerritoryViewCode = 41;

void ShowTerritoryView(App& app);

}  // namespace zv
