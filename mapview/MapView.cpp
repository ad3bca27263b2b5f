// The map view: draws the whole map record from scratch onto the 480x480 map area, with the
// counters and check-box ticks of the side panel that depend on it.
#include "mapview/MapView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/TextUtil.h"
#include "mapview/ScreenGeometry.h"

namespace zv {

namespace {

// Paints the map from its record: map units pass through a MapTransform built from MapSize, are
// rounded by RoundToInt and land on the canvas as pixels. DrawMap clears the map area first and
// then paints in layers, planets, homeworld rings, grid, race lines and wormholes, so a later
// layer covers an earlier one where they meet. Colour and line style are state kept in the canvas
// and shared by the steps, so a step sets its own before it draws.
int32_t RoundToInt(double value) {
  // std::lround rounds halves away from zero; the clamp keeps absurd inputs defined.
  return static_cast<int32_t>(std::lround(std::clamp(value, -1e9, 1e9)));
}

// The first multiple of 1000 at or above v, for negative v too.
int32_t FirstThousandFrom(int32_t v) {
  // Division truncates toward zero, so a negative v is already rounded up: -1500 gives -1, hence
  // -1000. A positive v may fall short: 1500 gives 1, and the step below raises it to 2000.
  int32_t q = v / 1000;
  if (q * 1000 < v) ++q;
  return q * 1000;
}

// An unticked box gets the same cross in blue, the colour of the box's inside, which wipes out a
// tick drawn earlier.
void DrawTick(gfx::Canvas& canvas, const screen::Rect& box, bool on) {
  canvas.SetLineStyle(gfx::LineStyle::Solid, 3);
  canvas.SetColor(on ? gfx::White : gfx::Blue);
  const screen::Rect tick = screen::CheckBoxTick(box);
  canvas.Line(tick.Left, tick.Top, tick.Right, tick.Bottom);
  canvas.Line(tick.Left, tick.Bottom, tick.Right, tick.Top);
}

// A homeworld id outside the table (only a damaged file can bring one) is not drawn.
const PlanetRec* HomeworldOf(const MapData& map, int race) {
  const int id = map.Header.Homeworld[race];
  return id >= 1 && id <= MaxPlanets ? &map.Planets[id] : nullptr;
}

gfx::LineStyle WormholeStyle(double instability) {
  if (instability < 20.0) return gfx::LineStyle::Solid;
  if (instability < 40.0) return gfx::LineStyle::Dashed;
  return gfx::LineStyle::Dotted;
}

}  // namespace

// A MapSize of 0 exists only before the first map is loaded; it is drawn as 1 rather than
// dividing by zero.
MapTransform::MapTransform(uint16_t mapSize)
    : Origin(MapCenter - mapSize / 2), Scale(static_cast<double>(screen::MapRight) / std::max<uint16_t>(mapSize, 1)) {}

int32_t MapTransform::ScreenX(int32_t x) const { return RoundToInt((x - Origin) * Scale); }
// Map y grows upward and screen y downward, so y is mirrored about 2000. With MapSize 1000, Origin
// is 1500: y = 2500 gives row 0 and y = 1500 gives row 479.
int32_t MapTransform::ScreenY(int32_t y) const { return RoundToInt((4000 - y - Origin) * Scale); }
// Undoes ScreenX only to the nearest pixel: with MapSize 1000, x = 1501 is drawn at column 0,
// which converts back to 1500.
int32_t MapTransform::MapX(int32_t px) const { return RoundToInt(Origin + px / Scale); }
int32_t MapTransform::MapY(int32_t py) const { return 4000 - RoundToInt(Origin + py / Scale); }

void DrawMap(gfx::Canvas& canvas, const MapData& map, const MapViewFlags& flags) {
  const MapHeader& header = map.Header;
  canvas.SetWriteMode(gfx::WriteMode::Copy);
  canvas.SetTextAlign(gfx::TextAlign::Left);

  const MapTransform t(header.MapSize);
  const int planetCount = PlanetsInUse(header);

  canvas.SetLineStyle(gfx::LineStyle::Solid, 1);
  canvas.SetColor(gfx::Blue);
  canvas.Rectangle(screen::MapFrame.Left, screen::MapFrame.Top, screen::MapFrame.Right, screen::MapFrame.Bottom);
  canvas.SetFillColor(gfx::Black);
  canvas.Bar(screen::MapInside.Left, screen::MapInside.Top, screen::MapInside.Right, screen::MapInside.Bottom);

  for (int n = 1; n <= planetCount; ++n) {
    const PlanetRec& p = map.Planets[n];
    canvas.PutPixel(t.ScreenX(p.X), t.ScreenY(p.Y), gfx::Yellow);
  }

  for (int r = 1; r <= RaceCount; ++r) {
    if (const PlanetRec* p = HomeworldOf(map, r)) {
      // Races 1 to 11 take colours 3 to 13; DrawRaceLines uses the same sum, so a line matches its
      // ring.
      canvas.SetColor(static_cast<uint8_t>(r + 2));
      canvas.Circle(t.ScreenX(p->X), t.ScreenY(p->Y), 2);
    }
  }

  // Blanked first, or a shorter number would leave digits of the previous one standing.
  canvas.SetFillColor(gfx::Black);
  canvas.Bar(screen::Counters.Left, screen::Counters.Top, screen::Counters.Right, screen::Counters.Bottom);
  canvas.SetColor(gfx::White);
  canvas.OutTextXY(screen::Counters.Left, screen::PlanetCounterY, "Planets: " + NumberToText(header.PlanetCount));
  const std::string size = NumberToText(header.MapSize);
  canvas.OutTextXY(screen::Counters.Left, screen::SizeCounterY, "Size:    " + size + "x" + size);

  canvas.SetLineStyle(gfx::LineStyle::Dashed, 1);
  canvas.SetColor(gfx::Blue);
  // The end is included: MapSize 2000 gives lines at 1000, 2000 and 3000, the outer two on columns
  // 0 and 479.
  const int32_t last = t.Origin + header.MapSize;
  for (int32_t v = FirstThousandFrom(t.Origin); v <= last; v += 1000) {
    const int32_t x = RoundToInt((v - t.Origin) * t.Scale);
    canvas.Line(x, screen::MapInside.Top, x, screen::MapInside.Bottom);
  }
  for (int32_t v = FirstThousandFrom(t.Origin); v <= last; v += 1000) {
    // No mirroring is needed here, since 4000 - v is a multiple of 1000 whenever v is.
    const int32_t y = RoundToInt((v - t.Origin) * t.Scale);
    canvas.Line(screen::MapInside.Left, y, screen::MapInside.Right, y);
  }

  if (flags.ShowLines) DrawRaceLines(canvas, map);
  DrawTick(canvas, screen::ShowLinesBox, flags.ShowLines);

  if (flags.ShowWormholes) {
    const int count = std::min<int>(header.WormholeCount, MaxWormholes);
    canvas.SetColor(gfx::Green);
    for (int n = 1; n <= count; ++n) {
      const WormholeRec& w = map.Wormholes[n];
      const int32_t x1 = t.ScreenX(w.X1), y1 = t.ScreenY(w.Y1);
      const int32_t x2 = t.ScreenX(w.X2), y2 = t.ScreenY(w.Y2);
      canvas.SetLineStyle(WormholeStyle(w.Instability.ToDouble()), 1);
      canvas.Line(x1, y1, x2, y2);
      canvas.Circle(x1, y1, 2);
      // The first end is ringed in any case, the second only for a positive mass.
      if (w.Mass > 0) canvas.Circle(x2, y2, 2);
    }
  }
  // Outside the condition, because switching the wormholes off must also remove the tick.
  DrawTick(canvas, screen::WormholesBox, flags.ShowWormholes);

  // DrawTick leaves a line width of 3 behind; this puts the thin solid line back for whoever draws
  // next.
  canvas.SetLineStyle(gfx::LineStyle::Solid, 1);
}

void DrawRaceLines(gfx::Canvas& canvas, const MapData& map) {
  const MapTransform t(map.Header.MapSize);
  canvas.SetLineStyle(gfx::LineStyle::Dashed, 1);
  for (int r = 1; r <= RaceCount; ++r) {
    if (const PlanetRec* p = HomeworldOf(map, r)) {
      canvas.SetColor(static_cast<uint8_t>(r + 2));
      canvas.Line(screen::MapRight, screen::RaceLineY(r), t.ScreenX(p->X), t.ScreenY(p->Y));
    }
  }
}

}  // namespace zv
