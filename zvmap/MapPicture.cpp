// The map area drawn by the map view's own code on a canvas of its own, cut out and scaled;
// the legend drawn with the window's font at the side panel's heights.
#include "zvmap/MapPicture.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/FairnessReport.h"
#include "analysis/Measures.h"
#include "common/RaceNames.h"
#include "platform/png/PngWriter.h"
#include "mapview/TerritoryPicture.h"

namespace zv::zvmap {

namespace {

// As the window leaves between the map area and the side panel, and again at the far edge.
constexpr int LegendMargin = screen::PanelLeft - MapAreaPixels;
// At 8 pixels a character, the territory figure and the gap before it add (2 + 6) * 8 = 64 pixels
// to the legend.
constexpr int TerritoryChars = 6;  // up to "500.00"
constexpr int GapChars = 2;

// Taken from RaceNames itself, so a longer race name widens the legend column without another
// constant to change.
constexpr int NameChars() {
  std::size_t longest = 0;
  for (std::string_view name : RaceNames) longest = std::max(longest, name.size());
  return static_cast<int>(longest);
}

// The columns left to right of a canvas, width wide and the screen's height, as a picture.
Picture CutColumns(const gfx::Canvas& canvas, int left, int width) {
  Picture picture{std::vector<uint8_t>(static_cast<std::size_t>(width) * gfx::ScreenHeight), width, gfx::ScreenHeight};
  const auto& pixels = canvas.Pixels();
  // Canvas rows are ScreenWidth apart while the picture's are width apart, so each row is copied
  // on its own. The columns from left up to left + width must lie inside the canvas, as nothing
  // here checks it.
  for (int y = 0; y < gfx::ScreenHeight; ++y)
    std::copy_n(pixels.data() + static_cast<std::size_t>(y) * gfx::ScreenWidth + left, width,
                picture.pixels.data() + static_cast<std::size_t>(y) * width);
  return picture;
}

// The height comes from left alone and the same row numbers index right, so right must be at least
// as tall. DrawPicture meets this because both of its pictures come from CutColumns.
Picture Beside(const Picture& left, const Picture& right) {
  Picture both{{}, left.width + right.width, left.height};
  both.pixels.reserve(static_cast<std::size_t>(both.width) * both.height);
  for (int y = 0; y < both.height; ++y) {
    // Pixels are stored row by row, so the two pictures are joined one row at a time; appending
    // one whole buffer to the other would stack them instead.
    const auto l = left.pixels.begin() + static_cast<std::ptrdiff_t>(y) * left.width;
    const auto r = right.pixels.begin() + static_cast<std::ptrdiff_t>(y) * right.width;
    both.pixels.insert(both.pixels.end(), l, l + left.width);
    both.pixels.insert(both.pixels.end(), r, r + right.width);
  }
  return both;
}

// Takes a whole factor of 1 or more. The pixel count grows with its square, so factor 8 makes a
// buffer 64 times as large.
Picture Scaled(const Picture& picture, int scale) {
  if (scale == 1) return picture;
  Picture out{std::vector<uint8_t>(static_cast<std::size_t>(picture.width) * scale * picture.height * scale),
              picture.width * scale, picture.height * scale};
  for (int y = 0; y < out.height; ++y) {
    // Whole-number division does the repeating: at scale 3, output rows 0 to 2 read source row 0
    // and rows 3 to 5 read row 1. Columns work the same way.
    const uint8_t* source = picture.pixels.data() + static_cast<std::size_t>(y / scale) * picture.width;
    uint8_t* row = out.pixels.data() + static_cast<std::size_t>(y) * out.width;
    for (int x = 0; x < out.width; ++x) row[x] = source[x / scale];
  }
  return out;
}

}  // namespace

// Returns bare pixels without their size. The side is MapAreaPixels * scale, 960 at scale 2, and a
// caller passing them to SquarePng has to give that number.
std::vector<uint8_t> CutMapArea(const gfx::Canvas& canvas, int scale) {
  return Scaled(CutColumns(canvas, 0, MapAreaPixels), scale).pixels;
}

std::vector<uint8_t> DrawMapArea(const MapData& map, const MapViewFlags& flags, int scale) {
  gfx::Canvas canvas;
  canvas.ClearScreen();
  DrawMap(canvas, map, flags);
  return CutMapArea(canvas, scale);
}

// Goes through the same cut as DrawMapArea, so at equal scale the two pictures match pixel for
// pixel in position.
std::vector<uint8_t> DrawTerritoryArea(const MapData& map, int scale) {
  gfx::Canvas canvas;
  canvas.ClearScreen();
  DrawTerritory(canvas, map);
  return CutMapArea(canvas, scale);
}

Result<std::vector<uint8_t>> SquarePng(const std::vector<uint8_t>& pixels, int side) {
  return PicturePng(Picture{pixels, side, side});
}

// The result has to agree with what DrawLegend draws, which uses it both to place the figures and
// to cut the column.
int LegendWidth(bool territory) {
  const int chars = NameChars() + (territory ? GapChars + TerritoryChars : 0);
  return 2 * LegendMargin + 8 * chars;
}

Picture DrawLegend(const MapData& map, bool territory) {
  gfx::Canvas canvas;
  canvas.ClearScreen();
  canvas.SetWriteMode(gfx::WriteMode::Copy);
  std::optional<fair::MapMeasures> measures;
  // Measuring is done only when the figures are wanted; an empty measures then tells the loop to
  // draw names alone.
  if (territory) measures = fair::MeasureMap(map);
  const int width = LegendWidth(territory);
  for (int r = 1; r <= RaceCount; ++r) {
    // Race r has palette index r + 2, so race 1 is drawn in colour 3.
    canvas.SetColor(static_cast<uint8_t>(r + 2));
    canvas.SetTextAlign(gfx::TextAlign::Left);
    canvas.OutTextXY(LegendMargin, screen::RaceNameY(r), RaceName(r));
    if (!measures) continue;
    // The pointer is used unchecked, so MeasureMap has to supply a Territory column. Its values
    // are indexed by race number directly, not by r - 1.
    const fair::MeasureColumn& column = *measures->Column(fair::MeasureId{fair::MeasureKind::Territory});
    const auto& value = column.exact[static_cast<std::size_t>(r)];
    const std::string text = value ? fair::Fixed2(column.Shown(*value)) : "-";
    // Starting the text its own width left of the margin makes the figures end at the same x,
    // which lines up their decimals.
    canvas.OutTextXY(width - LegendMargin - canvas.TextWidth(text), screen::RaceNameY(r), text);
  }
  return CutColumns(canvas, 0, width);
}

Picture DrawPicture(const MapData& map, const PictureChoice& choice) {
  gfx::Canvas canvas;
  canvas.ClearScreen();
  if (choice.territory) {
    DrawTerritory(canvas, map);
    // Drawn after the shading so that the lines stay on top. ShowLines is the one flag the
    // territory picture heeds.
    if (choice.flags.ShowLines) DrawRaceLines(canvas, map);
  } else {
    DrawMap(canvas, map, choice.flags);
  }
  Picture picture = CutColumns(canvas, 0, MapAreaPixels);
  // The legend joins before scaling, while both parts have the screen's height, and is then
  // enlarged by the same factor as the map.
  if (choice.legend) picture = Beside(picture, DrawLegend(map, choice.territory));
  return Scaled(picture, choice.scale);
}

Result<std::vector<uint8_t>> PicturePng(const Picture& picture) {
  auto png = gfx::EncodePng(picture.pixels, picture.width, picture.height);
  if (!png) return Failure{"PNG", "the picture could not be encoded"};
  return *png;
}

}  // namespace zv::zvmap
