// "Save .ZVR" and "Load .ZVR" through the prompt-strip dialog against a real directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EditorTestSupport.h"
#include "common/MapFile.h"
#include "zenovar/MapFileActions.h"

namespace zv {
namespace {

namespace fs = std::filesystem;
using test::ScriptedApp;

class MapFileActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zvr-actions-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A state whose game directory is the test's directory.
  void Prepare(ScriptedApp& s) const { s.app.GameDir = dir_.string() + "/"; }

  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
};

// 300 planets in a square of 1234 that they do not fill, three wormholes.
void MakeSmallMap(MapData& map) {
  map.Header.PlanetCount = 300;
  map.Header.MapSize = 1234;
  map.Header.WormholeCount = 3;
  for (int r = 1; r <= RaceCount; ++r) map.Header.Homeworld[r] = static_cast<uint16_t>(20 * r);
  for (int n = 1; n <= 300; ++n) map.Planets[n] = {static_cast<uint16_t>(1800 + n), static_cast<uint16_t>(2100 - n), 7};
  for (int i = 1; i <= 3; ++i)
    map.Wormholes[i] = {static_cast<uint16_t>(1900 + i), 1950, 2050, static_cast<uint16_t>(2000 + i),
                        SixByteReal::FromDouble(12.5 * i), static_cast<int16_t>(-700 * i)};
}

// 500 planets with Extra words, five wormholes.
void MakeFullMap(MapData& map) {
  map.Header.PlanetCount = 500;
  map.Header.MapSize = 2000;
  map.Header.WormholeCount = 5;
  for (int n = 1; n <= 500; ++n)
    map.Planets[n] = {static_cast<uint16_t>(1000 + 4 * n), static_cast<uint16_t>(3000 - 4 * n), static_cast<uint16_t>(n % 9 + 1)};
  for (int i = 1; i <= 5; ++i) map.Wormholes[i] = {1100, 1100, 2900, 2900, SixByteReal::FromDouble(40.0), 3000};
}

TEST_F(MapFileActionsTest, LoadReplacesHeaderPositionsAndWormholesInUseOnly) {
  ScriptedApp source;
  Prepare(source);
  MakeSmallMap(source.app.map);
  source.Answer("test");
  SaveMapFile(source.app);
  EXPECT_EQ(Entries(), std::vector<std::string>{"test.ZVR"});
  EXPECT_EQ(fs::file_size(dir_ / "test.ZVR"), 38u + 4 * 300 + 16 * 3);

  ScriptedApp target;
  Prepare(target);
  MakeFullMap(target.app.map);
  const MapData before = target.app.map;
  target.Answer("test");
  LoadMapFile(target.app);

  const MapData& map = target.app.map;
  EXPECT_EQ(map.Header, source.app.map.Header);  // MapSize 1234 included
  for (int n = 1; n <= 300; ++n) {
    EXPECT_EQ(map.Planets[n].X, source.app.map.Planets[n].X) << n;
    EXPECT_EQ(map.Planets[n].Y, source.app.map.Planets[n].Y) << n;
    EXPECT_EQ(map.Planets[n].Extra, before.Planets[n].Extra) << n;
  }
  for (int n = 301; n <= 500; ++n) EXPECT_EQ(map.Planets[n], before.Planets[n]) << n;
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(map.Wormholes[i], source.app.map.Wormholes[i]) << i;
  for (int i = 4; i <= 50; ++i) EXPECT_EQ(map.Wormholes[i], before.Wormholes[i]) << i;
}

TEST_F(MapFileActionsTest, TheTypedNameGetsTheExtensionAppended) {
  ScriptedApp s;
  Prepare(s);
  MakeSmallMap(s.app.map);
  s.Answer("test.map");
  SaveMapFile(s.app);
  EXPECT_EQ(Entries(), std::vector<std::string>{"test.map.ZVR"});

  // The name follows the game directory even when it starts with "/"; it never leaves it
  // for the root.
  fs::create_directory(dir_ / "sub");
  s.Answer("/sub/a");
  SaveMapFile(s.app);
  EXPECT_TRUE(fs::exists(dir_ / "sub" / "a.ZVR"));
  EXPECT_FALSE(fs::exists("/sub/a.ZVR"));
  ScriptedApp reader;
  Prepare(reader);
  reader.Answer("/sub/a");
  LoadMapFile(reader.app);
  EXPECT_EQ(reader.app.map.Header.MapSize, 1234);
}

TEST_F(MapFileActionsTest, NamesAreFoundInAnyLetterCase) {
  ScriptedApp first;
  Prepare(first);
  MakeSmallMap(first.app.map);
  ASSERT_TRUE(WriteMapFile(dir_ / "TEST.ZVR", first.app.map));

  // Saving as "test" replaces TEST.ZVR instead of adding a second file.
  ScriptedApp second;
  Prepare(second);
  MakeFullMap(second.app.map);
  second.Answer("test");
  SaveMapFile(second.app);
  EXPECT_EQ(Entries(), std::vector<std::string>{"TEST.ZVR"});

  ScriptedApp reader;
  Prepare(reader);
  MakeSmallMap(reader.app.map);
  reader.Answer("Test");
  LoadMapFile(reader.app);
  EXPECT_EQ(reader.app.map.Header, second.app.map.Header);
  EXPECT_EQ(reader.app.map.Planets[500].X, second.app.map.Planets[500].X);
}

TEST_F(MapFileActionsTest, TypedUmlautsAreUtf8OnDiskAndMapsSavedUnderCodePageBytesStillLoad) {
  ScriptedApp source;
  Prepare(source);
  MakeSmallMap(source.app.map);
  source.Answer("\x84" "b");  // äb, as the keyboard delivers it in code page 437
  SaveMapFile(source.app);
  EXPECT_EQ(Entries(), std::vector<std::string>{"\xC3\xA4" "b.ZVR"});

  // A map saved before under the raw byte, and another under both names.
  ScriptedApp full;
  MakeFullMap(full.app.map);
  ASSERT_TRUE(WriteMapFile(dir_ / "\x84" "c.ZVR", source.app.map));
  ASSERT_TRUE(WriteMapFile(dir_ / "\x94" "d.ZVR", source.app.map));
  ASSERT_TRUE(WriteMapFile(dir_ / "\xC3\xB6" "d.ZVR", full.app.map));

  const struct {
    const char* typed;
    const MapData* expected;
  } cases[] = {
      {"\x84" "b", &source.app.map},  // the UTF-8 name
      {"\x84" "c", &source.app.map},  // only the code page name is there
      {"\x94" "d", &full.app.map},    // both: the UTF-8 name first
  };
  for (const auto& c : cases) {
    ScriptedApp reader;
    Prepare(reader);
    reader.Answer(c.typed);
    LoadMapFile(reader.app);
    EXPECT_EQ(reader.app.map.Header, c.expected->Header) << c.typed;
  }
}

TEST_F(MapFileActionsTest, AnEmptyAnswerReadsAndWritesNothing) {
  // A file that an empty name plus the extension would name.
  ScriptedApp other;
  MakeSmallMap(other.app.map);
  ASSERT_TRUE(WriteMapFile(dir_ / ".ZVR", other.app.map));

  for (const std::string& keys : {std::string("\r"), std::string("ab\x1b\r")}) {
    ScriptedApp s;
    Prepare(s);
    MakeFullMap(s.app.map);
    const MapData before = s.app.map;
    s.backend.Text(keys);
    SaveMapFile(s.app);
    s.backend.Text(keys);
    LoadMapFile(s.app);
    EXPECT_EQ(s.app.map, before);
    EXPECT_EQ(Entries(), std::vector<std::string>{".ZVR"});
    EXPECT_TRUE(s.backend.Empty());
  }
}

TEST_F(MapFileActionsTest, ARejectedOrMissingFileLeavesTheMapAndShowsNothing) {
  ScriptedApp source;
  MakeSmallMap(source.app.map);
  std::vector<uint8_t> bytes = EncodeMapFile(source.app.map);
  bytes[0] = 'z';  // "zENOVAR#": the signature is compared exactly
  std::ofstream(dir_ / "bad.ZVR", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                          static_cast<std::streamsize>(bytes.size()));

  for (const char* name : {"bad", "missing"}) {
    ScriptedApp s;
    Prepare(s);
    MakeFullMap(s.app.map);
    const MapData before = s.app.map;
    s.Answer(name);
    // A message would wait for a key the script does not have.
    LoadMapFile(s.app);
    EXPECT_EQ(s.app.map, before) << name;
  }
}

TEST_F(MapFileActionsTest, AFailedSaveSaysSoAndChangesNothing) {
  ScriptedApp s;
  Prepare(s);
  MakeFullMap(s.app.map);
  const MapData before = s.app.map;
  const gfx::SavedRect stripBefore = s.app.canvas().SaveRect(484, 180, 639, 200);
  s.Answer("no/x");  // a folder that is not there

  // The message waits for a key, which the script does not have yet.
  EXPECT_THROW(SaveMapFile(s.app), gfx::ScriptExhausted);
  gfx::Canvas expected;
  expected.SetColor(gfx::LightRed);
  expected.OutTextXY(484, 180, "Save failed!");
  expected.OutTextXY(484, 190, "-> no/x.ZVR");
  for (int y = 180; y <= 200; ++y)
    for (int x = 484; x <= 639; ++x) ASSERT_EQ(s.app.canvas().GetPixel(x, y), expected.GetPixel(x, y)) << x << "," << y;
  EXPECT_EQ(s.app.map, before);
  EXPECT_TRUE(Entries().empty());

  // After a key the strip is as before.
  ScriptedApp again;
  Prepare(again);
  MakeFullMap(again.app.map);
  again.Answer("no/x").Answer("");
  SaveMapFile(again.app);
  EXPECT_EQ(again.app.map, before);
  EXPECT_EQ(again.app.canvas().SaveRect(484, 180, 639, 200).Pixels, stripBefore.Pixels);
  EXPECT_TRUE(again.backend.Empty());
}

}  // namespace
}  // namespace zv
