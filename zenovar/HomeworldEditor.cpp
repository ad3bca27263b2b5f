// "Homeworlds manual": the eleven homeworld planets are moved, race by race, to the points
// clicked in the map area; the planet check then balances the map as after a generation run.
#include "zenovar/EditorInput.h"
#include "zenovar/Editors.h"
#include "mapview/MapView.h"
#include "zenovar/MapRedraw.h"
#include "mapview/ScreenGeometry.h"
#include "zenovar/SidePanel.h"
#include "zenovar/RunGenerator.h"

namespace zv {

namespace {

// The frame around race r's name in the side panel.
void DrawRaceFrame(gfx::Canvas& canvas, int race, uint8_t colour) {
  canvas.SetColor(colour);
  const screen::Rect frame = screen::RaceNameFrame(race);
  canvas.Rectangle(frame.Left, frame.Top, frame.Right, frame.Bottom);
}

}  // namespace

Outcome PlaceHomeworldsManually(App& app) {
  gfx::Platform& platform = app.platform;
  gfx::Canvas& canvas = app.canvas();
  // The pointer cannot leave the map area sideways, so every click is a point of the map.
  platform.SetPointerXRange(0, screen::MapRight);
  platform.SetPointerShape(CrosshairShape);
  const MapTransform transform(app.map.Header.MapSize);

  for (int race = 1; race <= RaceCount; ++race) {
    DrawRaceFrame(canvas, race, gfx::White);
    // Only left presses are read: keys stay queued for the planet check, right presses
    // for the menu loop's flush.
    WaitForLeftPress(platform);
    const int32_t px = platform.PointerX();
    const int32_t py = platform.PointerY();
    const uint16_t planet = app.map.Header.Homeworld[race];
    // A homeworld number outside the table (only a damaged file can bring one) has no
    // planet to move.
    if (planet >= 1 && planet <= MaxPlanets) {
      app.map.Planets[planet].X = PointerToMapX(transform, px);
      app.map.Planets[planet].Y = PointerToMapY(transform, py);
    }
    DrawMap(app);
    DrawRaceFrame(canvas, race, gfx::Black);
  }

  platform.SetPointerXRange(0, gfx::MaxX);
  platform.HidePointer();
  const Outcome checked = CheckPlanetsInWindow(app);
  DrawSidePanel(app);
  platform.ShowPointer();
  return checked;
}

}  // namespace zv
