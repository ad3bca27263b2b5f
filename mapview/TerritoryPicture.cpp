// The territory picture. A pixel shows the map point o + p * MapSize / 479 on each axis, so
// with both sides scaled by 479 the nearest homeworld is found on exact integers, as the
// territory measure finds it for planets.
#include "mapview/TerritoryPicture.h"

#include <algorithm>

#include "analysis/Measures.h"
#include "platform/graphics/Palette.h"
#include "mapview/MapView.h"
#include "mapview/ScreenGeometry.h"

namespace zv {

namespace {

constexpr int MapArea = screen::MapRight + 1;
constexpr int64_t PixelsPerSize = screen::MapRight;  // the map view's scale is 479 / MapSize

uint8_t RaceColour(int race) { return static_cast<uint8_t>(race + 2); }

}  // namespace

void DrawTerritory(gfx::Canvas& canvas, const MapData& map) {
  const fair::Sites sites = fair::HomeworldSites(map);
  const MapTransform t(map.Header.MapSize);
  const int64_t size = std::max<int64_t>(map.Header.MapSize, 1);

  fair::Sites scaled = sites;
  for (int r = 1; r <= RaceCount; ++r) {
    scaled.x[r] *= PixelsPerSize;
    scaled.y[r] *= PixelsPerSize;
  }
  for (int py = 0; py < MapArea; ++py) {
    const int64_t y = PixelsPerSize * (4000 - t.Origin) - py * size;
    // A row crosses few borders: draw it as runs of one colour.
    int runStart = 0;
    uint8_t runColour = 0;
    for (int px = 0; px <= MapArea; ++px) {
      uint8_t colour = 0;
      if (px < MapArea) {
        const int64_t x = PixelsPerSize * t.Origin + px * size;
        const int race = fair::OnlyRace(fair::NearestRaces(scaled, x, y));
        colour = race == 0 ? uint8_t{gfx::Black} : gfx::Dim(RaceColour(race));
      }
      if (px == MapArea || (px > 0 && colour != runColour)) {
        canvas.SetFillColor(runColour);
        canvas.Bar(runStart, py, px - 1, py);
        runStart = px;
      }
      runColour = colour;
    }
  }

  const int planets = PlanetsInUse(map);
  for (int n = 1; n <= planets; ++n) {
    const PlanetRec& p = map.Planets[n];
    const uint32_t nearest = fair::NearestRaces(sites, p.X, p.Y);
    const int race = fair::OnlyRace(nearest);
    const uint8_t colour = race != 0 ? RaceColour(race) : nearest != 0 ? uint8_t{gfx::White} : uint8_t{gfx::Yellow};
    canvas.PutPixel(t.ScreenX(p.X), t.ScreenY(p.Y), colour);
  }

  canvas.SetLineStyle(gfx::LineStyle::Solid, 1);
  for (int r = 1; r <= RaceCount; ++r) {
    const int id = map.Header.Homeworld[r];
    if (id < 1 || id > MaxPlanets) continue;  // as the map view: only the table's planets
    canvas.SetColor(RaceColour(r));
    canvas.Circle(t.ScreenX(map.Planets[id].X), t.ScreenY(map.Planets[id].Y), 2);
  }
}

}  // namespace zv
