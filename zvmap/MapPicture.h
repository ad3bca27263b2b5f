// A map as a picture: the window's map view drawn onto a canvas of its own, the 480 x 480
// map area cut out and scaled up by a whole factor, nearest neighbour, as a PNG in the
// standard 16 colours.
#pragma once

#include <cstdint>
#include <vector>

#include "common/MapRecord.h"
#include "platform/graphics/Canvas.h"
#include "mapview/MapView.h"
#include "mapview/ScreenGeometry.h"
#include "zvmap/Outcome.h"

namespace zv::zvmap {

constexpr int MapAreaPixels = screen::MapRight + 1;  // the square (0, 0) to (479, 479)
static_assert(screen::MapRight == screen::MapBottom, "the map area is a square");
constexpr int MaxPictureScale = 8;

// The map area of a canvas, each pixel repeated scale x scale times; rows top to bottom.
std::vector<uint8_t> CutMapArea(const gfx::Canvas& canvas, int scale);

// The map area exactly as the window's map view draws it.
std::vector<uint8_t> DrawMapArea(const MapData& map, const MapViewFlags& flags, int scale);

// The map area shaded by territory, as F4 shows it in the window.
std::vector<uint8_t> DrawTerritoryArea(const MapData& map, int scale);

// Palette indices of a square picture (side pixels a side) as PNG bytes.
Result<std::vector<uint8_t>> SquarePng(const std::vector<uint8_t>& pixels, int side);

}  // namespace zv::zvmap
