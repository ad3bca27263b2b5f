// Build-time tool: draws zenovar's icon, the standard map in the program's own palette,
// through the Canvas at each size asked for, and writes <dir>/<size>/zenovar.png.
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

// The map as its window shows it (black ground, blue frame, yellow planets, homeworlds in
// their race colours), but with dots that grow with the picture, so that at 32 pixels the
// clusters and voids and the eleven homeworlds still read.
void DrawIcon(Canvas& canvas, const zv::MapData& map, int size) {
  canvas.ClearScreen();
  canvas.SetLineStyle(zv::gfx::LineStyle::Solid, 1);
  canvas.SetFillColor(zv::gfx::Black);
  canvas.Bar(0, 0, size - 1, size - 1);
  const int frame = std::max(1, size / 64);
  canvas.SetFillColor(zv::gfx::Blue);
  canvas.Bar(0, 0, size - 1, frame - 1);
  canvas.Bar(0, size - frame, size - 1, size - 1);
  canvas.Bar(0, 0, frame - 1, size - 1);
  canvas.Bar(size - frame, 0, size - 1, size - 1);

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
    if (!zv::gfx::WritePng(file, canvas.Pixels().data(), size, size)) {
      std::fprintf(stderr, "zv_make_icon: %s could not be written\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
