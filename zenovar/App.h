// The state of one zenovar run, created in main and passed by reference to every action:
// the map record, the display flags, the menu tab, the pointer shape, the random generator,
// the game directory, the platform and where the runs' reproducing lines go.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "common/MapRecord.h"
#include "platform/graphics/Platform.h"
#include "generators/Random.h"

namespace zv {

// The menu's three tabs, in the order the headers walk round them.
enum class Tab : uint8_t { Map = 0, Layout = 1, Special = 2 };
inline constexpr int TabCount = 3;

// The pointer shape the menu last set.
enum class PointerKind : uint8_t { NotSet, Crosshair, Arrow };

struct App {
  explicit App(gfx::Platform& p) : platform(p) {}

  gfx::Platform& platform;
  MapData map;
  bool ShowLines = false;
  bool ShowWormholes = true;
  Tab CurrentTab = Tab::Map;
  PointerKind PointerShape = PointerKind::NotSet;
  Random random;
  std::string GameDir;       // absolute, ends in exactly one "/"
  // Where each generation run writes the line that makes its map again (standard error in
  // the program); nothing is written without one.
  std::ostream* RunLog = nullptr;
  // Where the progress bar ends as last drawn, and the canvas revision right after: while
  // nothing else has drawn, a step draws only the columns that change.
  struct {
    int End = -1;
    uint64_t Revision = 0;
  } ProgressDrawn;

  gfx::Canvas& canvas() { return platform.canvas(); }
};

}  // namespace zv
