// The state of one zenovar run, created in main and passed by reference to every action:
// the map record, the display flags, the menu tab, the pointer shape, the random generator,
// the game directory and the platform.
#pragma once

#include <cstdint>
#include <string>

#include "common/MapRecord.h"
#include "platform/graphics/Platform.h"
#include "zenovar/generators/Random.h"

namespace zv {

struct App {
  explicit App(gfx::Platform& p) : platform(p) {}

  gfx::Platform& platform;
  MapData map;
  bool ShowLines = false;
  bool ShowWormholes = true;
  uint8_t CurrentTab = 0;    // 0 "Map", 1 "Layout", 2 "Special"
  int PointerShape = 0;      // 0 not yet set, 1 crosshair, 2 arrow
  Random random;
  std::string GameDir;       // absolute, ends in exactly one "/"

  gfx::Canvas& canvas() { return platform.canvas(); }
};

}  // namespace zv
