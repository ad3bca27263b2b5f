// placeholder until the manual editors are written
#include "zenovar/Editors.h"

namespace zv {
void PlaceHomeworldsManually(App&) {}
void EditWormholesManually(App&) {}
}  // namespace zv
