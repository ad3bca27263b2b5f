// The text form of a map that the golden fixtures of tests/fixtures/generators hold, and the
// comparison with a fixture; shared by the window's generator tests and the headless ones.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "common/MapRecord.h"

namespace zv::test {

// Everything of a map a change in the order of random draws would move.
inline std::string Describe(const MapData& map) {
  std::ostringstream out;
  const MapHeader& h = map.Header;
  out << "PlanetCount " << h.PlanetCount << "\nMapSize " << h.MapSize << "\nWormholeCount "
      << h.WormholeCount << "\nHomeworlds";
  for (int r = 1; r <= RaceCount; ++r) out << ' ' << h.Homeworld[r];
  out << '\n';
  for (int i = 1; i <= h.PlanetCount; ++i)
    out << "P " << i << ' ' << map.Planets[i].X << ' ' << map.Planets[i].Y << '\n';
  for (int i = 1; i <= h.WormholeCount; ++i) {
    const WormholeRec& w = map.Wormholes[i];
    char instability[32];
    std::snprintf(instability, sizeof instability, "%.1f", w.Instability.ToDouble());
    out << "W " << i << ' ' << w.X1 << ' ' << w.Y1 << ' ' << w.X2 << ' ' << w.Y2 << ' ' << instability
        << ' ' << w.Mass << '\n';
  }
  return out.str();
}

// Compares with a fixture of tests/fixtures/generators; on a difference the actual text is
// written beside the test binary's working directory for a person to look at.
inline void ExpectMatchesFixture(const std::string& actual, const std::string& name) {
  const std::string path = std::string(ZV_FIXTURE_DIR) + "/generators/" + name;
  std::ifstream in(path, std::ios::binary);
  std::stringstream expected;
  expected << in.rdbuf();
  if (!in || expected.str() != actual) {
    std::ofstream(name + ".actual", std::ios::binary) << actual;
    ADD_FAILURE() << "map differs from " << path << " (actual written to " << name << ".actual)";
  }
}

}  // namespace zv::test
