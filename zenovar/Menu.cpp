// The menu loop: redraws the map, drops pending input, then waits for a click on the panel
// or one of F2, F3 and Esc, and runs the chosen action to its end.
#include "zenovar/Menu.h"

#include <string>

#include "common/HostFiles.h"
#include "platform/keys/DosKeys.h"
#include "zenovar/Editors.h"
#include "zenovar/HostFileReader.h"
#include "zenovar/MapFileActions.h"
#include "zenovar/MapView.h"
#include "zenovar/SidePanel.h"
#include "zenovar/generators/StandardMap.h"
#include "zenovar/Widgets.h"
#include "zenovar/RunGenerator.h"

namespace zv {

namespace {

constexpr int QuitCode = 15;

void UpdatePointerShape(App& app) {
  const bool overMap = app.platform.PointerX() <= 479;
  if (overMap && app.PointerShape != 1) {
    app.platform.SetPointerShape(CrosshairShape);
    app.PointerShape = 1;
  } else if (!overMap && app.PointerShape != 2) {
    app.platform.SetPointerShape(ArrowShape);
    app.PointerShape = 2;
  }
}

// The code a left click selects, 0 for none; a click on a tab header switches the tab.
int CodeOfClick(App& app) {
  const int x = app.platform.PointerX();
  const int y = app.platform.PointerY();
  int code = 0;
  if (x >= 483) {
    if (y >= 206 && y <= 226) {
      app.CurrentTab = static_cast<uint8_t>((app.CurrentTab + 2) % 3);
      DrawMenu(app, app.CurrentTab);
    }
    if (y >= 229 && y <= 249) {
      app.CurrentTab = static_cast<uint8_t>((app.CurrentTab + 1) % 3);
      DrawMenu(app, app.CurrentTab);
    }
    if (y >= 273) {
      const int row = (y - 273) / 23 + 1;
      if (row <= MenuRowCount(app.CurrentTab)) {
        static constexpr int Offsets[3] = {10, 0, 20};
        code = row + Offsets[app.CurrentTab % 3];
      }
    }
  }
  if (x >= 484 && x <= 494) {
    if (y >= 152 && y <= 162) code = 31;
    if (y >= 165 && y <= 175) code = 32;
  }
  return code;
}

// The code of a waiting key, 0 for a key the menu does not know; reads one key.
int CodeOfKey(App& app) {
  const uint8_t first = app.platform.ReadKey();
  if (first == dos::KeyEsc) return QuitCode;
  if (first != dos::KeyExtended) return 0;
  const uint8_t scan = app.platform.ReadKey();
  if (scan == dos::ScanF3) return 11;
  if (scan == dos::ScanF2) return 12;
  return 0;
}

}  // namespace

int MenuPass(App& app) {
  gfx::Platform& platform = app.platform;
  UpdatePointerShape(app);
  int code = 0;
  if (platform.LeftPresses() > 0) code = CodeOfClick(app);
  if (platform.KeyPressed()) {
    const int keyCode = CodeOfKey(app);
    if (keyCode != 0) code = keyCode;
  }
  return code;
}

void MenuLoop(App& app) {
  gfx::Platform& platform = app.platform;
  int code = 0;
  do {
    code = 0;
    DrawMap(app);
    platform.FlushInput();
    while ((code = MenuPass(app)) == 0) platform.WaitForInput();
    RunMenuAction(app, code);
  } while (code != QuitCode);
}

void RunMenuAction(App& app, int code) {
  switch (code) {
    case 1: RunGenerator(app, OldStyleLayout); break;
    case 2: RunGenerator(app, CircleLayout); break;
    case 3: RunGenerator(app, CircleOfGalaxiesLayout); break;
    case 4: RunGenerator(app, CentralGalaxyLayout); break;
    case 5: RunGenerator(app, DifferentGalaxiesLayout); break;
    case 6: RunGenerator(app, SpiralGalaxyLayout); break;
    case 7: RunGenerator(app, RingGalaxyLayout); break;
    case 8: LoadStandardMap(app.map); break;
    case 11: LoadHostFiles(app.GameDir, app.map); break;
    case 12: {
      // A failed save must not look like success: say which file could not be written.
      std::string failed;
      if (!SaveHostFiles(app.GameDir, app.map, &failed)) ShowMessage(app, "Save failed!", "-> " + failed);
      break;
    }
    case 13: LoadMapFile(app); break;
    case 14: SaveMapFile(app); break;
    case 21: PlaceHomeworldsManually(app); break;
    case 22: EditWormholesManually(app); break;
    case 31: app.ShowLines = !app.ShowLines; break;
    case 32: app.ShowWormholes = !app.ShowWormholes; break;
    default: break;  // 15 (quit) is the loop's to handle
  }
}

}  // namespace zv
