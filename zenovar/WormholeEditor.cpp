// "Wormholes manual": replaces all wormholes with lines drawn by the user. The button that
// ends a line gives the sign of its mass; the points stay in pixels until the last wormhole
// is drawn and are then turned into map units.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "zenovar/EditorInput.h"
#include "zenovar/Editors.h"
#include "mapview/MapView.h"
#include "zenovar/MapRedraw.h"
#include "zenovar/MenuText.h"
#include "mapview/ScreenGeometry.h"
#include "zenovar/SidePanel.h"
#include "zenovar/Widgets.h"

namespace zv {

namespace {

enum StabilityChoice : uint16_t { Stable = 1, Unstable, RandomStability, ManualStability };
enum MassChoice : uint16_t { Mass1000 = 1, Mass3000, RandomMass, ManualMass };

constexpr int EndCircleRadius = 2;

struct WormholeSettings {
  uint16_t count = 0;
  uint16_t stability = Stable;
  uint16_t mass = Mass1000;
};

WormholeSettings AskWormholeSettings(App& app) {
  WormholeSettings settings;
  OpenDialog(app, "#wormholes");
  DialogNumber(app, settings.count, 0, MaxWormholes, 10);
  DialogLabel(app, "stability");
  DialogChoice(app, settings.stability, ChoiceOptions(WormholeStabilityPresets));
  DialogLabel(app, "mass");
  DialogChoice(app, settings.mass, ChoiceOptions(WormholeMassPresets));
  CloseDialog(app);
  return settings;
}

uint16_t AskNumber(App& app, const std::string& title, int32_t min, int32_t max, int32_t initial) {
  uint16_t value = 0;
  OpenDialog(app, title);
  DialogNumber(app, value, min, max, initial);
  CloseDialog(app);
  return value;
}

// The magnitude is drawn (options 3 and 4) before any stability draw of the same wormhole;
// option 4 draws it as the field's first value even if the user then types another.
int16_t WormholeMass(App& app, uint16_t choice, int sign) {
  int32_t magnitude = 1000;
  switch (choice) {
    case Mass3000: magnitude = 3000; break;
    case RandomMass: magnitude = static_cast<int32_t>(app.random(2801)) + 200; break;
    case ManualMass: {
      const int32_t suggested = static_cast<int32_t>(app.random(2801)) + 200;
      magnitude = AskNumber(app, "mass", 200, 3000, suggested);
      break;
    }
    default: break;
  }
  return static_cast<int16_t>(sign * magnitude);
}

// Instability is 100 minus the stability in per cent; the manual field asks for the
// stability in tenths of a per cent.
double WormholeInstability(App& app, uint16_t choice) {
  switch (choice) {
    case Unstable: return 40.0;
    case RandomStability: return 100.0 - std::sqrt(static_cast<double>(app.random(10000)));
    case ManualStability: return 100.0 - AskNumber(app, "stability * 10", 0, 1000, 1000) / 10.0;
    default: return 0.0;
  }
}

// The rubber band is drawn green and dotted; the widgets draw in their own colours, so the
// pen is set again after every dialog.
void UseWormholePen(gfx::Canvas& canvas) {
  canvas.SetColor(gfx::Green);
  canvas.SetLineStyle(gfx::LineStyle::Dotted, 1);
}

// Follows the pointer with an XOR line from the start until a button ends it; returns the
// sign of the mass: +1 for the left button, -1 for the right.
int RubberBand(App& app, WormholeRec& wormhole) {
  gfx::Platform& platform = app.platform;
  gfx::Canvas& canvas = app.canvas();
  for (;;) {
    if (platform.MouseMoved()) {
      platform.HidePointer();
      canvas.Line(wormhole.X1, wormhole.Y1, wormhole.X2, wormhole.Y2);  // erases the last line
      wormhole.X2 = static_cast<uint16_t>(platform.PointerX());
      wormhole.Y2 = static_cast<uint16_t>(platform.PointerY());
      canvas.Line(wormhole.X1, wormhole.Y1, wormhole.X2, wormhole.Y2);
      platform.ShowPointer();
    }
    // The right button is asked only when the left one has no press.
    if (platform.LeftPresses() > 0) return 1;
    if (platform.RightPresses() > 0) return -1;
    platform.WaitForInput();
  }
}

void DrawWormhole(App& app, WormholeRec& wormhole, const WormholeSettings& settings) {
  gfx::Platform& platform = app.platform;
  gfx::Canvas& canvas = app.canvas();

  WaitForLeftPress(platform);
  platform.HidePointer();
  // Pixels for now: the pointer is confined to the map area, so both fit.
  wormhole.X1 = static_cast<uint16_t>(platform.PointerX());
  wormhole.Y1 = static_cast<uint16_t>(platform.PointerY());
  wormhole.X2 = wormhole.X1;
  wormhole.Y2 = wormhole.Y1;
  canvas.Circle(wormhole.X1, wormhole.Y1, EndCircleRadius);
  platform.FlushRightPresses();
  canvas.SetWriteMode(gfx::WriteMode::Xor);
  platform.ShowPointer();

  const int sign = RubberBand(app, wormhole);
  // Back to normal drawing before the per-wormhole dialogs, whose cursor line would not be
  // erased in XOR mode.
  canvas.SetWriteMode(gfx::WriteMode::Copy);
  wormhole.Mass = WormholeMass(app, settings.mass, sign);
  wormhole.Instability = SixByteReal::FromDouble(WormholeInstability(app, settings.stability));

  platform.HidePointer();
  UseWormholePen(canvas);
  if (wormhole.Mass > 0) canvas.Circle(wormhole.X2, wormhole.Y2, EndCircleRadius);
  platform.ShowPointer();
}

}  // namespace

void EditWormholesManually(App& app) {
  gfx::Platform& platform = app.platform;
  MapData& map = app.map;

  platform.FlushInput();
  map.Header.WormholeCount = 0;
  DrawMap(app);
  const MapTransform transform(map.Header.MapSize);

  const WormholeSettings settings = AskWormholeSettings(app);
  map.Header.WormholeCount = settings.count;

  platform.SetPointerXRange(0, screen::MapRight);
  platform.SetPointerShape(CrosshairShape);
  UseWormholePen(app.canvas());

  for (int i = 1; i <= settings.count; ++i) DrawWormhole(app, map.Wormholes[i], settings);

  for (int i = 1; i <= settings.count; ++i) {
    WormholeRec& wormhole = map.Wormholes[i];
    wormhole.X1 = PointerToMapX(transform, wormhole.X1);
    wormhole.Y1 = PointerToMapY(transform, wormhole.Y1);
    wormhole.X2 = PointerToMapX(transform, wormhole.X2);
    wormhole.Y2 = PointerToMapY(transform, wormhole.Y2);
  }

  platform.HidePointer();
  platform.SetPointerXRange(0, gfx::MaxX);
  DrawSidePanel(app);
  platform.ShowPointer();
}

}  // namespace zv
