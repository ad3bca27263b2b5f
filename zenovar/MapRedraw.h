// The window's redraw of the map: the shared map drawing with the pointer hidden meanwhile.
#pragma once

#include "mapview/MapView.h"
#include "zenovar/App.h"

namespace zv {

void DrawMap(App& app);

}  // namespace zv
