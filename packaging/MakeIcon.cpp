// Build-time tool: draws zenovar's icon, the standard map in the program's own palette,
// through the Canvas at each size asked for, in a blue frame with rounded corners that are
// transparent outside it, and writes <dir>/<size>/zenovar.png.
// Usage: zv_make_icon <dir> <size>...
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/MapRecord.h"
#include "platform/graphics/Canvas.h"
#include "platform/png/PngWriter.h"
#include "common/StandardMap.h"

namespace {

using zv::gfx::Canvas;

constexpr int SmallestSize = 16;
constexpr int LargestSize = 256;  // drawn into the canvas's top-left corner
constexpr int DotSize = 64;       // from this size on, every planet is a dot of its own
constexpr int ClusterCount = 2;   // below it, planets a pixel must hold to be drawn yellow

void FillDisc(Canvas& canvas, int cx, int cy, int radius, uint8_t colour) {
  canvas.SetColor(colour);
  for (int dy = -radius; dy <= radius; ++dy) {
    const int half = static_cast<int>(std::floor(std::sqrt(radius * radius - dy * dy + 0.5)));
    canvas.Line(cx - half, cy + dy, cx + half, cy + dy);
  }
}

// The rounded square the icon fills: side size, corners of radius size * 3 / 16, as icons
// beside it in a menu are shaped; shrunk by inset on every side, with the same corner centres.
bool InsideFrame(double x, double y, int size, double inset) {
  const double radius = size * 3.0 / 16.0;
  const double cx = std::clamp(x, radius, size - radius), cy = std::clamp(y, radius, size - radius);
  const double reach = radius - inset;
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= reach * reach && x >= inset && y >= inset &&
         x <= size - inset && y <= size - inset;
}

constexpr int Samples = 4;  // a side of the grid of samples per pixel for the edge's opacity

// The opacity of each pixel of the icon's corner of the canvas: the share of its samples
// inside the rounded square, so the edge is smooth and the corners are clear.
std::vector<uint8_t> FrameOpacity(int size) {
  std::vector<uint8_t> alpha(static_cast<size_t>(size) * size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      int inside = 0;
      for (int sy = 0; sy < Samples; ++sy)
        for (int sx = 0; sx < Samples; ++sx)
          inside += InsideFrame(x + (sx + 0.5) / Samples, y + (sy + 0.5) / Samples, size, 0) ? 1 : 0;
      alpha[static_cast<size_t>(y) * size + x] = static_cast<uint8_t>((255 * inside + Samples * Samples / 2) / (Samples * Samples));
    }
  }
  return alpha;
}

// The map as its window shows it (black ground, blue frame, yellow planets, homeworlds in
// their race colours), but with dots that grow with the picture, so that at 32 pixels the
// clusters and voids and the eleven homeworlds still read.
void DrawIcon(Canvas& canvas, const zv::MapData& map, int size) {
  canvas.ClearScreen();
  canvas.SetLineStyle(zv::gfx::LineStyle::Solid, 1);
  canvas.SetFillColor(zv::gfx::Black);
  canvas.Bar(0, 0, size - 1, size - 1);
  const int frame = std::max(1, size / 64);

  const int homeRadius = std::max(2, size / 40);
  const int margin = frame + homeRadius + 1;
  const double span = size - 1 - 2 * margin;
  const double origin = zv::MapCenter - map.Header.MapSize / 2.0;
  auto screenX = [&](int x) { return margin + static_cast<int>(std::lround((x - origin) * span / map.Header.MapSize)); };
  auto screenY = [&](int y) {
    return margin + static_cast<int>(std::lround((2 * zv::MapCenter - y - origin) * span / map.Header.MapSize));
  };

  if (size >= DotSize) {
    const int dot = std::max(1, size / 128);
    canvas.SetFillColor(zv::gfx::Yellow);
    for (int n = 1; n <= map.Header.PlanetCount; ++n) {
      const int x = screenX(map.Planets[n].X), y = screenY(map.Planets[n].Y);
      canvas.Bar(x, y, x + dot - 1, y + dot - 1);
    }
  } else {
    // Too small for a dot per planet: a pixel that holds several planets is yellow, one
    // that holds a single planet dark grey, so clusters stand out from the voids.
    std::vector<int> count(static_cast<size_t>(size) * size);
    for (int n = 1; n <= map.Header.PlanetCount; ++n) {
      const int x = screenX(map.Planets[n].X), y = screenY(map.Planets[n].Y);
      if (x >= 0 && x < size && y >= 0 && y < size) ++count[static_cast<size_t>(y) * size + x];
    }
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const int c = count[static_cast<size_t>(y) * size + x];
        if (c > 0) canvas.PutPixel(x, y, c >= ClusterCount ? zv::gfx::Yellow : zv::gfx::DarkGrey);
      }
    }
  }
  for (int r = 1; r <= zv::RaceCount; ++r) {
    const zv::PlanetRec& home = map.Planets[map.Header.Homeworld[r]];
    FillDisc(canvas, screenX(home.X), screenY(home.Y), homeRadius, static_cast<uint8_t>(r + 2));
  }
  // The frame last, over any planet in a corner it rounds off.
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (!InsideFrame(x + 0.5, y + 0.5, size, frame)) canvas.PutPixel(x, y, zv::gfx::Blue);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "Usage: zv_make_icon <dir> <size>...\n");
    return 2;
  }
  zv::MapData map;
  zv::InitMapHeader(map.Header);
  zv::LoadStandardMap(map);
  Canvas canvas;
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < SmallestSize || size > LargestSize) {
      std::fprintf(stderr, "zv_make_icon: size %s is not from %d to %d\n", argv[i], SmallestSize, LargestSize);
      return 2;
    }
    DrawIcon(canvas, map, size);
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / std::to_string(size);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::string file = (dir / "zenovar.png").string();
    if (!zv::gfx::WritePngWithAlpha(file, canvas.Pixels().data(), FrameOpacity(size), size, size)) {
      std::fprintf(stderr, "zv_make_icon: %s could not be written\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
