// What the generator tests share: a program state over the scripted backend with a known
// seed and the window's generation context over it, key scripts for the dialogs, and the
// checks every finished run must pass.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/Platform.h"
#include "platform/graphics/ScriptedBackend.h"
#include "tests/generatorcore/GoldenMaps.h"
#include "zenovar/App.h"
#include "zenovar/DialogQuestions.h"
#include "zenovar/ProgressBoxes.h"
#include "zenovar/RunGenerator.h"
#include "generators/Generators.h"
#include "common/StandardMap.h"

namespace zv::test {

constexpr uint8_t Enter = 13;
constexpr uint8_t Esc = 27;
constexpr uint8_t Backspace = 8;
constexpr uint8_t RightArrow = 0x4D;

// Over the scripted backend, or one derived from it that also looks at what is presented.
template <class Backend>
struct BasicRig {
  explicit BasicRig(uint32_t seed = 1234) {
    InitMapHeader(app.map.Header);
    app.random.SetSeed(seed);
  }
  Backend backend;
  gfx::Platform platform{backend};
  App app{platform};
  MapData& map = app.map;
  DialogQuestions ask{app};
  ProgressBoxes progress{app};
  Generation gen{app.map, app.random, ask, progress};

  BasicRig& Enters(int count) {
    for (int i = 0; i < count; ++i) backend.Key(Enter);
    return *this;
  }
  // Nothing of the script is left, neither queued nor typed ahead into the key buffer.
  bool AllKeysUsed() { return backend.Empty() && !platform.KeyPressed(); }
  // Clears the field and types a number, then Enter.
  BasicRig& Answer(int value) {
    backend.Key(Esc).Text(std::to_string(value)).Key(Enter);
    return *this;
  }
};
using Rig = BasicRig<gfx::ScriptedBackend>;

// A layout with the key script that answers every one of its fields with its first value.
struct LayoutCase {
  const char* Name;
  Layout Run;
  int Enters;
  const char* Entry;  // its name in the registry
  const LayoutInfo& Info() const { return *FindLayout(Entry); }
};

inline const std::vector<LayoutCase>& AllLayouts() {
  static const std::vector<LayoutCase> cases = {
      {"oldstyle", OldStyleLayout, 5, "oldstyle"},
      {"circle", CircleLayout, 4, "circle"},
      {"circleofgalaxies", CircleOfGalaxiesLayout, 4, "circle-of-galaxies"},
      {"centralgalaxy", CentralGalaxyLayout, 5, "central-galaxy"},
      {"differentgalaxies", DifferentGalaxiesLayout, 0, "different-galaxies"},
      {"spiral", SpiralGalaxyLayout, 1, "spiral"},
      {"ring", RingGalaxyLayout, 5, "ring"},
  };
  return cases;
}

inline int64_t Sum(const MapData& map, uint16_t PlanetRec::*axis) {
  int64_t sum = 0;
  for (int i = 1; i <= MaxPlanets; ++i) sum += map.Planets[i].*axis;
  return sum;
}

inline std::pair<int, int> Position(const MapData& map, int planet) {
  return {map.Planets[planet].X, map.Planets[planet].Y};
}

// What holds after every unbroken generation run.
inline void ExpectFinishedMap(const MapData& map, const std::string& what) {
  SCOPED_TRACE(what);
  const int n = map.Header.PlanetCount;
  EXPECT_EQ(Sum(map, &PlanetRec::X), TargetSumX());
  EXPECT_EQ(Sum(map, &PlanetRec::Y), TargetSumY());
  std::set<std::pair<int, int>> seen;
  for (int i = 1; i <= n; ++i) EXPECT_TRUE(seen.insert(Position(map, i)).second) << "planet " << i << " doubles";
  for (int i = n + 1; i <= MaxPlanets; ++i) {
    EXPECT_LE(map.Planets[i].X, 10000) << "spare slot " << i;
    EXPECT_LE(map.Planets[i].Y, 10000) << "spare slot " << i;
  }
  for (int i = 1; i <= MaxPlanets; ++i) EXPECT_EQ(map.Planets[i].Extra, 0) << "planet " << i;
  std::set<int> ids;
  for (int r = 1; r <= RaceCount; ++r) {
    const int id = map.Header.Homeworld[r];
    EXPECT_GE(id, 1);
    EXPECT_LE(id, n);
    ids.insert(id);
  }
  EXPECT_EQ(ids.size(), 11u);
}

// The positions a layout gave planets 1 to 11, as a set.
inline std::multiset<std::pair<int, int>> LayoutHomeworldPositions(const MapData& map) {
  std::multiset<std::pair<int, int>> set;
  for (int i = 1; i <= RaceCount; ++i) set.insert(Position(map, i));
  return set;
}

}  // namespace zv::test
