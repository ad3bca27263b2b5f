// placeholder until the map-file actions are written
#include "zenovar/MapFileActions.h"

namespace zv {
void SaveMapFile(App&) {}
void LoadMapFile(App&) {}
}  // namespace zv
