// The menu loop: redraws the map, drops pending input, then waits for a click on the panel
// or one of F2, F3, F4 and Esc, and runs the chosen action to its end.
#include "zenovar/Menu.h"

#include <string>

#include "common/HostFiles.h"
#include "platform/keys/DosKeys.h"
#include "zenovar/Editors.h"
#include "common/HostFileReader.h"
#include "zenovar/MapFileActions.h"
#include "mapview/MapView.h"
#include "zenovar/MapRedraw.h"
#include "mapview/ScreenGeometry.h"
#include "zenovar/SidePanel.h"
#include "zenovar/TerritoryView.h"
#include "common/StandardMap.h"
#include "zenovar/Widgets.h"
#include "zenovar/RunGenerator.h"

namespace zv {

namespace {

void UpdatePointerShape(App& app) {
  const bool overMap = app.platform.PointerX() <= screen::MapRight;
  if (overMap && app.PointerShape != PointerKind::Crosshair) {
    app.platform.SetPointerShape(CrosshairShape);
    app.PointerShape = PointerKind::Crosshair;
  } else if (!overMap && app.PointerShape != PointerKind::Arrow) {
    app.platform.SetPointerShape(ArrowShape);
    app.PointerShape = PointerKind::Arrow;
  }
}

bool InHeader(const screen::TabShape& shape, int y) {
  return y >= shape.Top && y <= shape.Top + screen::HeaderClickHeight;
}

// The first action of each tab's buttons, less one.
int ButtonOffset(Tab tab) {
  switch (tab) {
    case Tab::Map: return static_cast<int>(MenuAction::LoadHostFiles) - 1;
    case Tab::Layout: return static_cast<int>(MenuAction::OldStyle) - 1;
    case Tab::Special: return static_cast<int>(MenuAction::HomeworldsManual) - 1;
  }
  return 0;
}

// The action a left click selects, None for none; a click on a tab header switches the tab.
MenuAction ActionOfClick(App& app) {
  const int x = app.platform.PointerX();
  const int y = app.platform.PointerY();
  MenuAction action = MenuAction::None;
  if (x >= screen::MenuClickLeft) {
    if (InHeader(screen::BackTab, y)) {
      app.CurrentTab = PreviousTab(app.CurrentTab);
      DrawMenu(app, app.CurrentTab);
    }
    if (InHeader(screen::MiddleTab, y)) {
      app.CurrentTab = NextTab(app.CurrentTab);
      DrawMenu(app, app.CurrentTab);
    }
    const int row = screen::ButtonRowAt(y);
    if (row >= 1 && row <= MenuRowCount(app.CurrentTab))
      action = static_cast<MenuAction>(ButtonOffset(app.CurrentTab) + row);
  }
  if (screen::ShowLinesBox.Contains(x, y)) action = MenuAction::ToggleLines;
  if (screen::WormholesBox.Contains(x, y)) action = MenuAction::ToggleWormholes;
  return action;
}

// The action of a waiting key, None for a key the menu does not know; reads one key.
MenuAction ActionOfKey(App& app) {
  const uint8_t first = app.platform.ReadKey();
  if (first == dos::KeyEsc) return MenuAction::Quit;
  if (first != dos::KeyExtended) return MenuAction::None;
  const uint8_t scan = app.platform.ReadKey();
  if (scan == dos::ScanF3) return MenuAction::LoadHostFiles;
  if (scan == dos::ScanF2) return MenuAction::SaveHostFiles;
  if (scan == dos::ScanF4) return MenuAction::TerritoryView;
  return MenuAction::None;
}

}  // namespace

MenuAction MenuPass(App& app) {
  gfx::Platform& platform = app.platform;
  UpdatePointerShape(app);
  MenuAction action = MenuAction::None;
  if (platform.LeftPresses() > 0) action = ActionOfClick(app);
  if (platform.KeyPressed()) {
    const MenuAction ofKey = ActionOfKey(app);
    if (ofKey != MenuAction::None) action = ofKey;
  }
  return action;
}

void MenuLoop(App& app) {
  gfx::Platform& platform = app.platform;
  MenuAction action = MenuAction::None;
  do {
    DrawMap(app);
    platform.FlushInput();
    while ((action = MenuPass(app)) == MenuAction::None) platform.WaitForInput();
    RunMenuAction(app, action);
  } while (action != MenuAction::Quit);
}

void RunMenuAction(App& app, MenuAction action) {
  switch (action) {
    case MenuAction::OldStyle:
    case MenuAction::Circle:
    case MenuAction::CircleOfGalaxies:
    case MenuAction::CentralGalaxy:
    case MenuAction::DifferentGalaxies:
    case MenuAction::SpiralGalaxy:
    case MenuAction::RingGalaxy:
      // The Layout tab lists the layouts in the registry's order.
      RunGenerator(app, Layouts()[static_cast<std::size_t>(action) - static_cast<std::size_t>(MenuAction::OldStyle)]);
      break;
    case MenuAction::StandardMap: LoadStandardMap(app.map); break;
    case MenuAction::LoadHostFiles: LoadHostFiles(app.GameDir, app.map); break;
    case MenuAction::SaveHostFiles: {
      // A failed save must not look like success: say which file could not be written.
      std::string failed;
      if (!SaveHostFiles(app.GameDir, app.map, &failed)) ShowMessage(app, "Save failed!", "-> " + failed);
      break;
    }
    case MenuAction::LoadMapFile: LoadMapFile(app); break;
    case MenuAction::SaveMapFile: SaveMapFile(app); break;
    case MenuAction::HomeworldsManual: PlaceHomeworldsManually(app); break;
    case MenuAction::WormholesManual: EditWormholesManually(app); break;
    case MenuAction::ToggleLines: app.ShowLines = !app.ShowLines; break;
    case MenuAction::ToggleWormholes: app.ShowWormholes = !app.ShowWormholes; break;
    case MenuAction::TerritoryView: ShowTerritoryView(app); break;
    case MenuAction::None:
    case MenuAction::Quit: break;  // quitting is the loop's to handle
  }
}

}  // namespace zv
