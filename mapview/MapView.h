// The map view: the whole map record drawn onto the 480x480 map area, with the counters and
// the ticks of the two check boxes; and the transform between map units and pixels.
#pragma once

#include <cstdint>

#include "common/MapRecord.h"
#include "platform/graphics/Canvas.h"

namespace zv {

struct MapTransform {
  explicit MapTransform(uint16_t mapSize);
  int32_t Origin;  // 2000 - MapSize div 2
  double Scale;    // 479 / MapSize pixels per map unit
  int32_t ScreenX(int32_t x) const;
  int32_t ScreenY(int32_t y) const;
  // Pointer position back to map units, as the manual editors convert it.
  int32_t MapX(int32_t px) const;
  int32_t MapY(int32_t py) const;
};

// What the two check boxes switch on.
struct MapViewFlags {
  bool ShowLines = false;
  bool ShowWormholes = true;
};

// The map, its counters and the ticks drawn onto any canvas, with no pointer to hide: the
// window draws through this, and so does a tool that draws a map without a window.
void DrawMap(gfx::Canvas& canvas, const MapData& map, const MapViewFlags& flags);

// The line of each race with a homeworld on the map, dashed in its colour, from the map
// area's right edge level with the middle of its name in the side panel to its homeworld:
// what "show lines" adds to the map, and what a picture of the territory can add too.
void DrawRaceLines(gfx::Canvas& canvas, const MapData& map);

}  // namespace zv
