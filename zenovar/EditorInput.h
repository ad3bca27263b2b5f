// What the two manual editors share: waiting for a left click in the map area and turning a
// pointer position into map units.
#pragma once

#include <cstdint>

#include "platform/graphics/Platform.h"
#include "mapview/MapView.h"

namespace zv {

// Polls LeftPresses until it reports a press; sleeps on input in between so a waiting
// editor costs no CPU. Keys and right presses are left pending.
void WaitForLeftPress(gfx::Platform& platform);

// A map coordinate as the record holds it; only a map square above 4000 can reach past
// 0 or 65535, and such values stop at the edge instead of wrapping round.
uint16_t ClampToMapUnits(int32_t value);

inline uint16_t PointerToMapX(const MapTransform& transform, int32_t px) {
  return ClampToMapUnits(transform.MapX(px));
}
inline uint16_t PointerToMapY(const MapTransform& transform, int32_t py) {
  return ClampToMapUnits(transform.MapY(py));
}

}  // namespace zv
