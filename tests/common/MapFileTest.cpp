// The .ZVR format: exact bytes, and a file taken only whole.
#include <gtest/gtest.h>

#include "common/FileReading.h"
#include "common/MapFile.h"
#include "tests/common/ChildProcess.h"
#include "tests/common/TempDir.h"

namespace zv {
namespace {

MapData SmallMap() {
  MapData map;
  InitMapHeader(map.Header);
  map.Header.PlanetCount = 2;
  map.Header.MapSize = 1200;
  map.Header.WormholeCount = 1;
  map.Header.Homeworld[11] = 500;
  // 0x1234 and 0x0102 have unlike halves, so swapped bytes would show; 77 is in the field that the
  // file does not hold.
  map.Planets[1] = {0x1234, 0x0102, 77};
  map.Planets[2] = {2000, 1999, 0};
  map.Wormholes[1] = {1500, 2100, 2700, 1850, SixByteReal::FromDouble(10.0), -2};
  return map;
}

TEST(MapFile, EncodesHeaderPlanetsAndWormholesFieldByField) {
  const auto bytes = EncodeMapFile(SmallMap());
  ASSERT_EQ(bytes.size(), 38u + 2 * 4 + 16);
  // Eight signature bytes and two of version come first, then 16-bit values with the low byte
  // first: 1200 is 0x04B0 and stands as B0 04. Eleven homeworlds follow, the last 500 = 0x01F4,
  // which makes 8 + 2 + 3 * 2 + 11 * 2 = 38.
  const std::vector<uint8_t> header = {'Z', 'E', 'N', 'O', 'V', 'A', 'R', '#', 1, 1, 2, 0, 0xB0, 0x04, 1, 0,
                                       1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0, 9, 0, 10, 0, 0xF4, 0x01};
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 38), header);
  // A wormhole takes 16 bytes: four coordinates of two, six of real, and a signed 16-bit value,
  // where -2 is FE FF.
  const std::vector<uint8_t> body = {0x34, 0x12, 0x02, 0x01, 0xD0, 0x07, 0xCF, 0x07,                    // planets
                                     0xDC, 0x05, 0x34, 0x08, 0x8C, 0x0A, 0x3A, 0x07,                    // ends
                                     0x84, 0, 0, 0, 0, 0x20, 0xFE, 0xFF};                               // 10.0, -2
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 38, bytes.end()), body);
}

TEST(MapFile, SizesOfFullMaps) {
  MapData map;
  InitMapHeader(map.Header);
  map.Header.PlanetCount = 500;
  map.Header.WormholeCount = 10;
  // 38 + 500 * 4 + 10 * 16 = 2198; without wormholes the last term goes and 2038 remain.
  EXPECT_EQ(EncodeMapFile(map).size(), 2198u);
  map.Header.WormholeCount = 0;
  EXPECT_EQ(EncodeMapFile(map).size(), 2038u);
}

TEST(MapFile, DecodeReplacesOnlyWhatTheFileHolds) {
  MapData loaded;
  for (int n = 1; n <= MaxPlanets; ++n) loaded.Planets[n] = {9, 9, 4};
  loaded.Wormholes[2].X1 = 42;
  // SmallMap holds two planets and one wormhole, so planet 3 and wormhole 2 lie just past its
  // counts and must keep the values set above.
  ASSERT_TRUE(DecodeMapFile(EncodeMapFile(SmallMap()), loaded));
  EXPECT_EQ(loaded.Header, SmallMap().Header);
  EXPECT_EQ(loaded.Planets[1], (PlanetRec{0x1234, 0x0102, 4}));  // Extra stays
  EXPECT_EQ(loaded.Planets[3], (PlanetRec{9, 9, 4}));            // above N stays
  EXPECT_EQ(loaded.Wormholes[1], SmallMap().Wormholes[1]);
  EXPECT_EQ(loaded.Wormholes[2].X1, 42);
}

TEST(MapFile, RejectsAnythingButAWholeValidFileAndLeavesTheRecord) {
  const auto good = EncodeMapFile(SmallMap());
  // Overwrites bytes in a copy and keeps the length. Raising WormholeCount to 2 therefore asks for
  // 38 + 8 + 32 = 78 bytes where the file has 62.
  auto patched = [&](std::size_t at, std::vector<uint8_t> bytes) {
    auto b = good;
    std::copy(bytes.begin(), bytes.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
    return b;
  };
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"header cut short", std::vector<uint8_t>(good.begin(), good.begin() + 37)},
      {"signature in another case", patched(0, {'z'})},
      {"version", patched(8, {1, 2})},
      {"PlanetCount 501", patched(10, {0xF5, 0x01})},
      {"WormholeCount 51", patched(14, {51, 0})},
      {"MapSize 0", patched(12, {0, 0})},
      {"Homeworld 0", patched(16, {0, 0})},
      {"Homeworld 501", patched(36, {0xF5, 0x01})},
      {"body one byte short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
      {"wormholes missing", patched(14, {2, 0})},
  };
  for (const auto& c : cases) {
    MapData map;
    // A planet with values of its own makes a cleared or half-filled record visible in the
    // comparison.
    map.Planets[1] = {1, 2, 3};
    const MapData before = map;
    EXPECT_FALSE(DecodeMapFile(c.bytes, map)) << c.what;
    EXPECT_EQ(map, before) << c.what;
  }
  auto longer = good;
  longer.push_back(0xAA);
  MapData map;
  EXPECT_TRUE(DecodeMapFile(longer, map)) << "bytes after the body are ignored";
  auto noPlanets = patched(10, {0, 0});
  // Without planets the body is one wormhole of 16 bytes. The bytes that now stand there were
  // planets and the start of a wormhole, so this case tests the length, not the values.
  noPlanets.resize(38 + 16);
  EXPECT_TRUE(DecodeMapFile(noPlanets, map));
}

TEST(MapFile, FilesAreFoundAndReplacedInAnyLetterCase) {
  test::TempDir dir;
  dir.Write("MYMAP.ZVR", std::string("old"));
  ASSERT_TRUE(WriteMapFile(dir.path() / "mymap.zvr", SmallMap()));
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"MYMAP.ZVR"});
  MapData map;
  ASSERT_TRUE(ReadMapFile(dir.path() / "MyMap.Zvr", map));
  EXPECT_EQ(map.Header, SmallMap().Header);
  EXPECT_FALSE(ReadMapFile(dir.path() / "other.zvr", map));
  EXPECT_FALSE(WriteMapFile(dir.path() / "missing" / "x.zvr", SmallMap()));
}

TEST(MapFile, AFifoOrADeviceIsNoMapFile) {
  test::TempDir dir;
  dir.MakeFifo("FIFO.ZVR");
  dir.Link("ZERO.ZVR", "/dev/zero");
  for (const char* name : {"FIFO.ZVR", "ZERO.ZVR"}) {
    // Opening a FIFO with no one at the other end can block, and /dev/zero has no end, so a plain
    // read could hang; that is why the calls run inside TrueWithin.
    EXPECT_TRUE(test::TrueWithin([&] {
      MapData map;
      return !ReadMapFile(dir.path() / name, map) && !WriteMapFile(dir.path() / name, SmallMap());
    })) << name;
  }
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"FIFO.ZVR", "ZERO.ZVR"}));
}

}  // namespace
}  // namespace zv

namespace zv {
namespace {

// The map of tests/fixtures/common/sample.zvr, which the unzvr end-to-end test unpacks.
MapData SampleMap() {
  MapData map;
  InitMapHeader(map.Header);
  map.Header.PlanetCount = 3;
  map.Header.MapSize = 1500;
  map.Header.WormholeCount = 3;
  const uint16_t ids[] = {17, 3, 250, 4, 99, 1, 500, 12, 8, 77, 2};
  // Races count from 1 and the array from 0. The ids may lie above the three planets of the map,
  // since a homeworld is held to 1..500 and not to PlanetCount.
  for (int r = 1; r <= RaceCount; ++r) map.Header.Homeworld[r] = ids[r - 1];
  map.Planets[1] = {1337, 2352, 0};
  map.Planets[2] = {2117, 1269, 0};
  map.Planets[3] = {2842, 1642, 0};
  // 12.3 has no exact binary form, but both sides of the comparison hold the same rounded six
  // bytes, so equality is exact.
  map.Wormholes[1] = {1500, 2100, 2700, 1850, SixByteReal::FromDouble(12.3), -1234};
  map.Wormholes[2] = {1337, 2352, 2117, 1269, SixByteReal::FromDouble(40.0), 3000};
  map.Wormholes[3] = {2842, 1642, 1500, 2100, SixByteReal::FromDouble(0.0), 1};
  return map;
}

TEST(MapFile, SampleFixtureIsWhatTheEncoderWrites) {
  const auto fixture = ReadFileBytes(std::filesystem::path(ZV_FIXTURE_DIR) / "common" / "sample.zvr", 10000);
  ASSERT_TRUE(fixture);
  EXPECT_EQ(*fixture, EncodeMapFile(SampleMap()));
  MapData map;
  ASSERT_TRUE(DecodeMapFile(*fixture, map));
  EXPECT_EQ(map, SampleMap());
}

}  // namespace
}  // namespace zv
