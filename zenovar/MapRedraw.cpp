// The window's redraw of the map: the pointer is hidden while the map area is drawn over.
#include "zenovar/MapRedraw.h"

namespace zv {

void DrawMap(App& app) {
  app.platform.HidePointer();
  DrawMap(app.canvas(), app.map, MapViewFlags{app.ShowLines, app.ShowWormholes});
  app.platform.ShowPointer();
}

}  // namespace zv
