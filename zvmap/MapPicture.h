// A map as a picture: the window's map view drawn onto a canvas of its own, the 480 x 480
// map area cut out, with a legend column of the race names beside it if asked for, scaled
// up by a whole factor, nearest neighbour, as a PNG in the standard 16 colours.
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

// Palette indices, rows top to bottom.
struct Picture {
  std::vector<uint8_t> pixels;
  int width = 0;
  int height = 0;
};

// What zvmap render draws.
struct PictureChoice {
  int scale = 1;
  MapViewFlags flags;      // lines and wormholes as the check boxes set them
  bool territory = false;  // the territory picture of F4 in place of the map view (lines may join it)
  bool legend = false;     // a column of the race names right of the map area
};

// The legend column: black, each race's name in its colour where the window's side panel
// shows it (PanelLeft, RaceNameY), so that each race's line ends level with its name; with
// the territory, the race's territory (planets, as the report gives it) right of the name.
int LegendWidth(bool territory);  // in unscaled pixels
Picture DrawLegend(const MapData& map, bool territory);

Picture DrawPicture(const MapData& map, const PictureChoice& choice);
Result<std::vector<uint8_t>> PicturePng(const Picture& picture);

}  // namespace zv::zvmap
