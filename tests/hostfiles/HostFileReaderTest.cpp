// Reading a game directory back: what the writers wrote comes back, and bad content is
// skipped or replaced, never trusted.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>

#include "common/HostFiles.h"
#include "tests/common/ChildProcess.h"
#include "tests/common/TempDir.h"
#include "common/HostFileReader.h"
#include "common/StandardMap.h"

namespace zv {
namespace {

// The map the round-trip tests save. Planet x runs from 1604 to 2000 and y from 2297 down to 2000,
// so the farthest coordinate lies 396 from 2000 and a reader works out MapSize 792, not the 1000
// set here.
MapData GeneratedMap() {
  MapData map;
  InitMapHeader(map.Header);
  map.Header.PlanetCount = 100;
  map.Header.MapSize = 1000;
  for (int n = 1; n <= 100; ++n) map.Planets[n] = {static_cast<uint16_t>(1600 + 4 * n), static_cast<uint16_t>(2300 - 3 * n), 0};
  map.Planets[499] = {60000, 12, 0};  // balancing coordinates above the first empty slot
  map.Planets[500] = {3, 50000, 0};
  const uint16_t ids[] = {17, 3, 25, 4, 99, 1, 100, 12, 8, 77, 2};
  for (int r = 1; r <= RaceCount; ++r) map.Header.Homeworld[r] = ids[r - 1];
  map.Header.WormholeCount = 2;
  map.Wormholes[1] = {1500, 2100, 2700, 1850, SixByteReal::FromDouble(12.3), -1234};
  map.Wormholes[2] = {1, 2, 3, 4, SixByteReal::FromDouble(0.0), 3000};
  return map;
}

// Builds the bytes of a planet file from a list that starts at planet 1, so item i goes into slot
// i + 1. Slots past the list stay zero: one item gives a file whose planet 2 is the first empty
// slot, and an empty list leaves planet 1 at (0, 0).
std::vector<uint8_t> PlanetBytes(const std::vector<PlanetRec>& planets) {
  MapData map;
  for (std::size_t i = 0; i < planets.size() && i < MaxPlanets; ++i) map.Planets[i + 1] = planets[i];
  return EncodePlanetFile(map);
}

// Loads into a fresh map, so equal fields must have passed through the files. Planets 499 and 500
// come back too, although PlanetCount stops at 100, just before the empty slot 101.
TEST(HostFileReader, WhatTheWritersWroteComesBack) {
  test::TempDir dir;
  const MapData saved = GeneratedMap();
  ASSERT_TRUE(SaveHostFiles(dir.prefix(), saved));
  MapData map;
  InitMapHeader(map.Header);
  ASSERT_TRUE(LoadHostFiles(dir.prefix(), map));
  EXPECT_EQ(map.Header.PlanetCount, 100);
  EXPECT_EQ(map.Header.MapSize, 2 * 396);  // x reaches down to 1604
  EXPECT_EQ(map.Header.Homeworld, saved.Header.Homeworld);
  EXPECT_EQ(map.Planets, saved.Planets);
  ASSERT_EQ(map.Header.WormholeCount, 2);
  EXPECT_EQ(map.Wormholes[2], saved.Wormholes[2]);
  const WormholeRec& w = map.Wormholes[1];
  EXPECT_EQ((std::array<int, 5>{w.X1, w.Y1, w.X2, w.Y2, w.Mass}), (std::array<int, 5>{1500, 2100, 2700, 1850, -1234}));
  EXPECT_NEAR(w.Instability.ToDouble(), 12.3, 1e-9);
}

TEST(HostFileReader, ReadHostFilesGivesTheWindowsMapOrSaysWhichFileIsWrong) {
  test::TempDir dir;
  const MapData saved = GeneratedMap();
  ASSERT_TRUE(SaveHostFiles(dir.prefix(), saved));
  MapData loaded;
  InitMapHeader(loaded.Header);
  ASSERT_TRUE(LoadHostFiles(dir.prefix(), loaded));
  const HostFilesRead read = ReadHostFiles(dir.prefix());
  ASSERT_TRUE(read.map);
  EXPECT_EQ(*read.map, loaded);

  struct Case {
    const char* what;
    std::vector<uint8_t> planets;  // empty: no XYPLAN.DAT
    bool namesTheFile;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"no planet file", {}, false, "holds no XYPLAN.DAT"},
      {"short planet file", std::vector<uint8_t>(2999, 7), true, "holds 2999 bytes, not 3000"},
      {"planet 1 at the origin", PlanetBytes({}), true, "planet 1 is at (0, 0), so the map has no planets"},
      {"planets on the centre", PlanetBytes({{2000, 2000, 0}}), true, "every planet stands on the centre (2000, 2000)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir bad;
    // Written in lower case, so the path expected below also shows that the problem reports the
    // name as it stands on disk, not the upper-case one.
    if (!c.planets.empty()) bad.Write("xyplan.dat", c.planets);
    const HostFilesRead problem = ReadHostFiles(bad.prefix());
    EXPECT_FALSE(problem.map);
    EXPECT_EQ(problem.problem.reason, c.reason);
    EXPECT_EQ(problem.problem.file, c.namesTheFile ? (bad.path() / "xyplan.dat").string() : "");
  }
}

TEST(HostFileReader, FilesAreFoundInAnyLetterCase) {
  test::TempDir dir;
  ASSERT_TRUE(SaveHostFiles(dir.prefix(), GeneratedMap()));
  for (const char* name : {"XYPLAN.DAT", "HOMEWRLD.INI", "WORMHOLE.TXT"}) {
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::filesystem::rename(dir.path() / name, dir.path() / lower);
  }
  MapData map;
  ASSERT_TRUE(LoadHostFiles(dir.prefix(), map));
  EXPECT_EQ(map.Header.PlanetCount, 100);
  EXPECT_EQ(map.Header.Homeworld[1], 17);
  EXPECT_EQ(map.Header.WormholeCount, 2);
}

TEST(HostFileReader, PlanetCountStopsAtTheFirstEmptySlotAndMapSizeIsEven) {
  std::vector<PlanetRec> all(500, PlanetRec{2001, 1990, 5});
  std::vector<PlanetRec> gap = all;
  // Index 249 is planet 250. Its third field stays 5, so a slot counts as empty by x and y alone.
  gap[249] = {0, 0, 5};
  std::vector<PlanetRec> standard(StandardMapPlanets().begin() + 1, StandardMapPlanets().end());
  // MapSize is twice the largest distance of a counted planet from 2000 in x or y: (2001, 1990)
  // lies 1 and 10 away, which gives 20. Planets behind the first empty slot do not count, so
  // (2100, 2100) after an empty planet 1 leaves 0. For x 65535 the distance is 63535; its double,
  // 127070, does not fit 16 bits, and the result is held at 65534.
  const struct {
    const char* what;
    std::vector<PlanetRec> planets;
    int count;
    int size;
  } cases[] = {
      {"all 500 set", all, 500, 20},
      {"planet 250 empty", gap, 249, 20},
      {"planet 1 empty", {{0, 0, 0}, {2100, 2100, 0}}, 0, 0},
      {"only x 0 is no empty slot", {{0, 2000, 0}}, 1, 4000},
      {"the standard map's range", standard, 500, 1998},
      {"far outside the map", {{65535, 2000, 0}}, 1, 65534},
      {"all on the centre", {{2000, 2000, 0}}, 1, 0},
  };
  for (const auto& c : cases) {
    MapData map;
    ASSERT_TRUE(DecodePlanetFile(PlanetBytes(c.planets), map)) << c.what;
    EXPECT_EQ(map.Header.PlanetCount, c.count) << c.what;
    EXPECT_EQ(map.Header.MapSize, c.size) << c.what;
  }
  MapData map;
  map.Planets[1] = {7, 7, 7};
  const MapData before = map;
  EXPECT_FALSE(DecodePlanetFile(std::vector<uint8_t>(2999, 1), map));
  EXPECT_EQ(map, before);
}

TEST(HostFileReader, WithoutAUsableMapTheStandardMapIsLoadedOnlyAtStartUp) {
  test::TempDir dir;
  MapData startUp;
  InitMapHeader(startUp.Header);
  // The call returns false and yet fills the map: false says that the directory gave no map. The
  // size is 2000 here, not the 1998 that decoding the same planets gives.
  EXPECT_FALSE(LoadHostFiles(dir.prefix(), startUp));
  EXPECT_EQ(startUp.Header.MapSize, 2000);
  EXPECT_EQ(startUp.Planets, StandardMapPlanets());

  dir.Write("XYPLAN.DAT", std::vector<uint8_t>(2999, 7));
  // This map already has a size, 1000, so the failed load must leave it alone instead of putting
  // the standard map in its place.
  MapData current = GeneratedMap();
  const MapData before = current;
  EXPECT_FALSE(LoadHostFiles(dir.prefix(), current));
  EXPECT_EQ(current, before);

  // Planets all on the centre give MapSize 0, so the standard map replaces what was read.
  dir.Write("XYPLAN.DAT", PlanetBytes({{2000, 2000, 0}}));
  // A valid line, so the count 0 below shows that the directory's wormholes are not mixed into the
  // standard map.
  dir.Write("WORMHOLE.TXT", std::string("1 2 3 4 5 6\r\n"));
  EXPECT_TRUE(LoadHostFiles(dir.prefix(), current));
  EXPECT_EQ(current.Planets, StandardMapPlanets());
  EXPECT_EQ(current.Header.WormholeCount, 0);
  EXPECT_EQ(current.Header.Homeworld[1], 1);
}

TEST(HostFileReader, HomeworldLines) {
  using Ids = std::array<uint16_t, 11>;
  // None of these is a race's own number, 1 to 11, so a line that leaves the ids alone can be told
  // from one that falls back to own numbers.
  const Ids before = {21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};
  // After 250 spaces the cut leaves five letters of the key, "Homew", which does not match.
  const std::string far = std::string(250, ' ') + "Homeworlds=9";
  // An id must lie in 1 to 500; an empty, unreadable or out-of-range entry gives the race its own
  // number. When the list ends early, a good last entry is repeated, so 12, 40, 7 puts 7 on races
  // 3 to 11, while after a bad one such as 2;3 the remaining races get their own numbers. 65537
  // comes out as 1, its low 16 bits, and $1F4 is hexadecimal for 500, but 99999999999 counts as
  // unreadable. Entries past the eleventh are ignored.
  const struct {
    std::string line;
    bool matches;
    Ids ids;
  } cases[] = {
      {"Homeworlds=12, 40, 7", true, {12, 40, 7, 7, 7, 7, 7, 7, 7, 7, 7}},
      {"HOMEWORLDS=5,,9,0,3,4,5,6,7,8,9", true, {5, 2, 9, 4, 3, 4, 5, 6, 7, 8, 9}},
      {"homeworlds = 1,2,3", true, {1, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3}},
      {" H o m e w o r l d s = 4", true, {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}},
      {"#Homeworlds=3,4", false, before},
      {"HomeWorld=3,4", false, before},
      {"Homeworlds", false, before},
      {"Homeworlds=", true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {"Homeworlds=1,2,3,4,5,6,7,8,9,10,11,12,13", true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {"Homeworlds=501,500,-1,65537,$1F4,x,\t7,7a,0,1,1", true, {1, 500, 3, 1, 500, 6, 7, 8, 9, 1, 1}},
      {"Homeworlds=99999999999,3", true, {1, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}},
      {"Homeworlds=1,2;3", true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {far, false, before},  // cut at 255 characters before the spaces go
  };
  for (const auto& c : cases) {
    MapData map;
    std::copy(before.begin(), before.end(), map.Header.Homeworld.begin() + 1);
    EXPECT_EQ(ParseHomeworldLine(c.line, map), c.matches) << c.line;
    EXPECT_TRUE(std::equal(c.ids.begin(), c.ids.end(), map.Header.Homeworld.begin() + 1)) << c.line;
  }
}

TEST(HostFileReader, HomeworldLineIsCutAt255BeforeSpacesGo) {
  test::TempDir dir;
  // One planet off the centre gives MapSize 200; without a usable planet file the load would not
  // keep homeworlds from the directory.
  dir.Write("XYPLAN.DAT", PlanetBytes({{2100, 2100, 0}}));
  dir.Write("HOMEWRLD.INI", std::string(250, ' ') + "Homeworlds=9\r\n" + "Homeworlds=8\r\n");
  MapData map;
  LoadHostFiles(dir.prefix(), map);
  EXPECT_EQ(map.Header.Homeworld[1], 8);  // the first line lost its key to the cut
}

TEST(HostFileReader, PmasterCfgIsReadOnlyWithoutHomewrldIni) {
  // The choice depends on the file, not on the key: a HOMEWRLD.INI without a Homeworlds line keeps
  // the 33 already in the map, and PMASTER.CFG is not consulted. Within a file the first matching
  // line wins, and with neither file race 1 gets its own number.
  const struct {
    const char* what;
    const char* ini;
    const char* cfg;
    uint16_t first;
  } cases[] = {
      {"ini with key", "x\r\nHomeworlds=5\r\nHomeworlds=6\r\n", "Homeworlds=7\r\n", 5},
      {"ini without key keeps the homeworlds", "GameName=x\r\n", "Homeworlds=7\r\n", 33},
      {"no ini: the first key of the cfg", nullptr, "a=1\nHOMEWORLDS=7\nHOMEWORLDS=8\n", 7},
      {"CR line ends in the ini", "#x\rHomeworlds=5\rHomeworlds=6\r", "Homeworlds=7\r", 5},
      {"CR line ends in the cfg", nullptr, "a=1\rHOMEWORLDS=7,8\rHOMEWORLDS=8\r", 7},
      {"neither file", nullptr, nullptr, 1},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    if (c.ini) dir.Write("homewrld.ini", std::string(c.ini));
    if (c.cfg) dir.Write("pmaster.cfg", std::string(c.cfg));
    MapData map;
    map.Header.Homeworld[1] = 33;
    ReadHomeworlds(dir.prefix(), map);
    EXPECT_EQ(map.Header.Homeworld[1], c.first) << c.what;
  }
}

TEST(HostFileReader, WormholeLines) {
  // The order is X1, Y1, X2, Y2, mass, instability. Coordinates must lie in 0 to 65535 and the
  // mass in -32768 to 32767. An instability that is too small becomes 0, as with 1e-400, but one
  // that is too large refuses the line: 1e39 fits a double and is refused all the same.
  const struct {
    std::string line;
    bool read;
    std::array<int, 5> ints;
    double instability;
  } cases[] = {
      {"1500 2100 2700 1850 -1234 12.30", true, {1500, 2100, 2700, 1850, -1234}, 12.3},
      {"1\t2  3 4 +5 6", true, {1, 2, 3, 4, 5}, 6},
      {"  0 65535 0 0 32767 0.5 and more", true, {0, 65535, 0, 0, 32767}, 0.5},
      {"1 2 3 4 -32768 .25", true, {1, 2, 3, 4, -32768}, 0.25},
      {"1 2 3 4 5 1.5e1", true, {1, 2, 3, 4, 5}, 15},
      {"1 2 3 4 5 -7.", true, {1, 2, 3, 4, 5}, -7},
      {"1 2 3 4 5 1e-400", true, {1, 2, 3, 4, 5}, 0},
      {"1 2 3 4 5", false, {}, 0},
      {"", false, {}, 0},
      {"1 2 3 4 five 6", false, {}, 0},
      {"65536 2 3 4 5 6", false, {}, 0},
      {"-1 2 3 4 5 6", false, {}, 0},
      {"1 2 3 4 32768 6", false, {}, 0},
      {"1 2 3 4 5 1e39", false, {}, 0},
      {"1 2 3 4 5 1e400", false, {}, 0},
      {"1 2 3 4 5 12,3", false, {}, 0},
      {"1 2 3 4 5 .", false, {}, 0},
      {"1 2 3 4 5 nan", false, {}, 0},
      {"1 2 3 4 5 1e", false, {}, 0},
      {"1.0 2 3 4 5 6", false, {}, 0},
      {"1 2 3 4 99999999999999999999 6", false, {}, 0},
  };
  for (const auto& c : cases) {
    // Nines in every field, so a refused line that had already stored some of its numbers would be
    // caught.
    WormholeRec w{9, 9, 9, 9, SixByteReal::FromDouble(9), 9};
    const WormholeRec before = w;
    ASSERT_EQ(ParseWormholeLine(c.line, w), c.read) << c.line;
    if (!c.read) {
      EXPECT_EQ(w, before) << c.line;
      continue;
    }
    EXPECT_EQ((std::array<int, 5>{w.X1, w.Y1, w.X2, w.Y2, w.Mass}), c.ints) << c.line;
    EXPECT_NEAR(w.Instability.ToDouble(), c.instability, 1e-9) << c.line;
  }
}

TEST(HostFileReader, WormholeFileSkipsBadLinesAndKeepsAtMostFifty) {
  test::TempDir dir;
  dir.Write("XYPLAN.DAT", PlanetBytes({{2100, 2100, 0}}));
  // Blank and bad lines must not use up a slot: the line starting with 1 lands in slot 1 and the
  // one starting with 2 in slot 2. There are 60 good lines, so the last ten are dropped and slot
  // 50 holds X1 50.
  std::string text = "\r\n1 1 1 1 1 1\r\nbad line\r\n\r\n";
  for (int i = 2; i <= 60; ++i) text += std::to_string(i) + " 0 0 0 0 0.00\r\n";
  dir.Write("WORMHOLE.TXT", text);
  MapData map;
  // A leftover that the fiftieth good line must overwrite with its own Y1, 0.
  map.Wormholes[50].Y1 = 1234;
  ASSERT_TRUE(LoadHostFiles(dir.prefix(), map));
  EXPECT_EQ(map.Header.WormholeCount, 50);
  EXPECT_EQ(map.Wormholes[1].X1, 1);
  EXPECT_EQ(map.Wormholes[2].X1, 2);
  EXPECT_EQ(map.Wormholes[50].X1, 50);
  EXPECT_EQ(map.Wormholes[50].Y1, 0);

  std::vector<std::string> lines = {"1 2 3 4 5 6", "x", "7 8 9 10 11 12"};
  EXPECT_EQ(ParseWormholeLines(lines, map), 2);
  EXPECT_EQ(map.Wormholes[2].X1, 7);

  dir.Write("WORMHOLE.TXT", std::string(""));
  LoadHostFiles(dir.prefix(), map);
  EXPECT_EQ(map.Header.WormholeCount, 0);
  std::filesystem::remove(dir.path() / "WORMHOLE.TXT");
  // The count is already 0 from the empty file, so it is set to 9 to expose a load that leaves it
  // alone when there is no file.
  map.Header.WormholeCount = 9;
  LoadHostFiles(dir.prefix(), map);
  EXPECT_EQ(map.Header.WormholeCount, 0);
}

TEST(HostFileReader, WormholeFileWithCrLineEnds) {
  test::TempDir dir;
  dir.Write("XYPLAN.DAT", PlanetBytes({{2100, 2100, 0}}));
  // The two CRs in a row enclose an empty line, which takes no slot, so the second record is still
  // wormhole 2.
  dir.Write("WORMHOLE.TXT", std::string("1 2 3 4 5 6.5\r\r7 8 9 10 -11 12\r"));
  MapData map;
  ASSERT_TRUE(LoadHostFiles(dir.prefix(), map));
  ASSERT_EQ(map.Header.WormholeCount, 2);
  EXPECT_EQ(map.Wormholes[1].Mass, 5);
  EXPECT_EQ(map.Wormholes[2].X1, 7);
  EXPECT_EQ(map.Wormholes[2].Mass, -11);
}

// A FIFO or a link to /dev/zero in place of any of the four files is taken like a file that
// cannot be opened, at once: the load runs in a child with a time limit, so that a reader
// that blocks again fails here instead of hanging.
TEST(HostFileReader, AFifoOrADeviceIsAFileThatCannotBeOpened) {
  const MapData saved = GeneratedMap();
  // Race 1's homeworld tells which source was used: 17 is from the saved HOMEWRLD.INI, 7 from
  // PMASTER.CFG, 1 is the race's own number and 33 the value set before the load. In the same way
  // 9 wormholes mean an untouched count.
  const struct {
    const char* file;
    bool loaded;
    uint16_t firstHomeworld;
    uint16_t wormholes;
  } cases[] = {
      {"XYPLAN.DAT", false, 33, 9},   // the map stays as it was
      {"HOMEWRLD.INI", true, 7, 2},   // PMASTER.CFG is read instead
      {"PMASTER.CFG", true, 1, 2},    // without HOMEWRLD.INI: races on their own numbers
      {"WORMHOLE.TXT", true, 17, 0},
  };
  for (const auto& c : cases) {
    // Opening a FIFO for reading normally blocks until a writer appears, while /dev/zero opens but
    // never reaches an end, so the two test different ways to hang.
    for (const std::string node : {"fifo", "/dev/zero"}) {
      test::TempDir dir;
      ASSERT_TRUE(SaveHostFiles(dir.prefix(), saved));
      dir.Write("PMASTER.CFG", std::string("Homeworlds=7\r\n"));
      // An existing HOMEWRLD.INI is preferred, so with it in place PMASTER.CFG would not be read
      // and the case would prove nothing.
      if (std::string(c.file) == "PMASTER.CFG") std::filesystem::remove(dir.path() / "HOMEWRLD.INI");
      std::filesystem::remove(dir.path() / c.file);
      if (node == "fifo") {
        dir.MakeFifo(c.file);
      } else {
        dir.Link(c.file, node);
      }
      // The comparison sits inside the lambda because a child process loads into its own memory;
      // the outcome is what comes back, not the map.
      const bool asExpected = test::TrueWithin([&] {
        MapData map;
        InitMapHeader(map.Header);
        // Gives the map a size, so that a refused XYPLAN.DAT leaves it as it was instead of
        // bringing in the standard map.
        map.Header.MapSize = 1000;
        map.Header.Homeworld[1] = 33;
        map.Header.WormholeCount = 9;
        return LoadHostFiles(dir.prefix(), map) == c.loaded && map.Header.Homeworld[1] == c.firstHomeworld &&
               map.Header.WormholeCount == c.wormholes;
      });
      EXPECT_TRUE(asExpected) << c.file << " as " << node;
    }
  }
}

// Edits the string in place. Spaces inside go as well as those at the ends, so these 8 characters
// become 4.
TEST(HostFileReader, RemoveSpacesKeepsTabs) {
  std::string text = " a\tb  c ";
  RemoveSpaces(text);
  EXPECT_EQ(text, "a\tbc");
}

}  // namespace
}  // namespace zv
