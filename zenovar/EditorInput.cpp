// Click waits and pointer conversion of the manual editors.
#include "zenovar/EditorInput.h"

#include <algorithm>

namespace zv {

void WaitForLeftPress(gfx::Platform& platform) {
  while (platform.LeftPresses() == 0) platform.WaitForInput();
}

uint16_t ClampToMapUnits(int32_t value) {
  return static_cast<uint16_t>(std::clamp<int32_t>(value, 0, 0xFFFF));
}

}  // namespace zv
