// The map area drawn by the map view's own code on a canvas of its own, cut out and scaled.
#include "zvmap/MapPicture.h"

#include "platform/png/PngWriter.h"
#include "mapview/TerritoryPicture.h"

namespace zv::zvmap {

std::vector<uint8_t> CutMapArea(const gfx::Canvas& canvas, int scale) {
  const int side = MapAreaPixels * scale;
  std::vector<uint8_t> out(static_cast<std::size_t>(side) * side);
  const auto& pixels = canvas.Pixels();
  for (int y = 0; y < side; ++y) {
    const uint8_t* source = pixels.data() + static_cast<std::size_t>(y / scale) * gfx::ScreenWidth;
    uint8_t* row = out.data() + static_cast<std::size_t>(y) * side;
    for (int x = 0; x < side; ++x) row[x] = source[x / scale];
  }
  return out;
}

std::vector<uint8_t> DrawMapArea(const MapData& map, const MapViewFlags& flags, int scale) {
  gfx::Canvas canvas;
  canvas.ClearScreen();
  DrawMap(canvas, map, flags);
  return CutMapArea(canvas, scale);
}

std::vector<uint8_t> DrawTerritoryArea(const MapData& map, int scale) {
  gfx::Canvas canvas;
  canvas.ClearScreen();
  DrawTerritory(canvas, map);
  return CutMapArea(canvas, scale);
}

Result<std::vector<uint8_t>> SquarePng(const std::vector<uint8_t>& pixels, int side) {
  auto png = gfx::EncodePng(pixels, side, side);
  if (!png) return Failure{"PNG", "the picture could not be encoded"};
  return *png;
}

}  // namespace zv::zvmap
