// The menu: header clicks and rows per tab, gaps and the heading, the check boxes, keys that
// override a click, the pointer shape at the map's edge, and whole runs of the menu loop.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "common/HostFiles.h"
#include "tests/zenovar/ScreenFixture.h"
#include "zenovar/Menu.h"
#include "zenovar/SidePanel.h"
#include "common/StandardMap.h"

namespace zv::test {
namespace {

namespace fs = std::filesystem;

class MenuTest : public ScreenTest {
 protected:
  void SetUp() override {
    platform.MouseReset();
    canvas().ClearScreen();
    InitMapHeader(app.map.Header);
    LoadStandardMap(app.map);
    DrawSidePanel(app);
    platform.ShowPointer();
  }

  // Hands everything queued to the platform, as the waits of the loop would, then takes one
  // look as the loop does.
  int Pass() {
    while (!script.Empty()) platform.WaitForInput();
    return static_cast<int>(MenuPass(app));
  }
  int ClickAt(int x, int y, int button = 0) {
    script.Click(x, y, button);
    return Pass();
  }

  // Buttons drawn in the menu box: rows whose face is blue.
  int VisibleButtons() {
    int n = 0;
    for (int k = 1; k <= 9; ++k) n += At(487, 250 + 23 * k + 10) == gfx::Blue ? 1 : 0;
    return n;
  }
};

TEST_F(MenuTest, HeaderClicksWalkRoundTheTabs) {
  struct Step { int y; uint8_t tab; const char* heading; int buttons; };
  const std::vector<Step> steps = {
      {215, 2, "Special", 2},  // upper header on "Map"
      {215, 1, "Layout", 8},   {215, 0, "Map", 5},  // three clicks on it: back to "Map"
      {240, 1, "Layout", 8},   // middle header on "Map"
      {240, 2, "Special", 2},  {240, 0, "Map", 5},
      {206, 2, "Special", 2},  {226, 1, "Layout", 8}, {229, 2, "Special", 2}, {249, 0, "Map", 5},
      {227, 0, "Map", 5},      {228, 0, "Map", 5},   {205, 0, "Map", 5},   {250, 0, "Map", 5},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(ClickAt(600, s.y), 0) << s.y;  // a tab change alone selects nothing
    EXPECT_EQ(static_cast<int>(app.CurrentTab), s.tab) << s.y;
    EXPECT_EQ(VisibleButtons(), s.buttons) << s.y;
    EXPECT_TRUE(ShowsText(488, 258, s.heading, gfx::White, 484, 254, 638, 270)) << s.y;
  }
}

TEST_F(MenuTest, ClicksSelectRowsOfTheCurrentTabOnly) {
  struct Case { uint8_t tab; int x, y, code; };
  const std::vector<Case> cases = {
      {0, 560, 273, 11}, {0, 560, 295, 11},  // the 2-pixel gap belongs to the button above
      {0, 560, 296, 12}, {0, 560, 319, 13}, {0, 560, 342, 14}, {0, 560, 387, 15},
      {0, 560, 388, 0},  {1, 560, 388, 6},   // below "QUIT - ESC" on Map, "Spiral Galaxy" on Layout
      {1, 560, 273, 1},  {1, 560, 456, 8},   {1, 560, 457, 0}, {1, 560, 479, 0},
      {2, 560, 273, 21}, {2, 560, 318, 22},  {2, 560, 319, 0},
      {0, 560, 272, 0},  {0, 560, 253, 0},   {1, 560, 260, 0},  // the heading selects nothing
      {0, 483, 280, 11}, {0, 482, 280, 0},   {0, 639, 280, 11},
      {1, 100, 300, 0},  {0, 479, 280, 0},   // the map area does nothing
      {0, 484, 152, 31}, {0, 494, 162, 31},  {0, 495, 157, 0}, {0, 489, 163, 0},
      {2, 489, 165, 32}, {2, 489, 175, 32},  {0, 489, 176, 0}, {0, 483, 157, 0},
  };
  for (const Case& c : cases) {
    app.CurrentTab = static_cast<Tab>(c.tab);
    EXPECT_EQ(ClickAt(c.x, c.y), c.code) << int(c.tab) << " (" << c.x << ", " << c.y << ")";
    EXPECT_EQ(static_cast<int>(app.CurrentTab), c.tab);
  }
}

TEST_F(MenuTest, RightClicksAndMovesSelectNothing) {
  EXPECT_EQ(ClickAt(560, 280, 1), 0);
  EXPECT_EQ(ClickAt(600, 215, 1), 0);
  EXPECT_EQ(static_cast<int>(app.CurrentTab), 0);
  script.MoveTo(560, 280);
  EXPECT_EQ(Pass(), 0);
}

TEST_F(MenuTest, FunctionKeysAndEscOverrideAClickOfTheSamePass) {
  struct Case { bool click; std::vector<uint8_t> key; int code; };
  const std::vector<Case> cases = {
      {true, {0, ScanF3}, 11}, {true, {0, ScanF2}, 12}, {true, {Esc}, 15},
      {true, {'a'}, 31},       {true, {0, 0x3B}, 31},  // other keys leave the click's code
      {false, {0, ScanF3}, 11}, {false, {Esc}, 15}, {false, {Enter}, 0}, {false, {0, 0x3B}, 0},
  };
  for (const Case& c : cases) {
    if (c.click) script.Click(489, 157);
    if (c.key.size() == 2) script.ExtendedKey(c.key[1]);
    else script.Key(c.key[0]);
    EXPECT_EQ(Pass(), c.code);
    EXPECT_FALSE(platform.KeyPressed());  // one key is read per pass, the whole of it
  }
}

TEST_F(MenuTest, PointerShapeSwitchesOnceWhenCrossingIntoThePanel) {
  script.MoveTo(479, 300);
  Pass();
  EXPECT_EQ(static_cast<int>(app.PointerShape), 1);
  auto frame = platform.ComposeFrame();
  EXPECT_EQ(frame[300 * 640 + 472], gfx::White);  // the crosshair's left arm

  // Within the map area the shape is not set again: a shape put in meanwhile stays.
  platform.SetPointerShape(ArrowShape);
  script.MoveTo(300, 300);
  Pass();
  EXPECT_EQ(static_cast<int>(app.PointerShape), 1);
  frame = platform.ComposeFrame();
  EXPECT_EQ(frame[300 * 640 + 293], canvas().GetPixel(293, 300));  // no crosshair arm

  script.MoveTo(480, 300);
  Pass();
  EXPECT_EQ(static_cast<int>(app.PointerShape), 2);
  frame = platform.ComposeFrame();
  EXPECT_EQ(frame[299 * 640 + 479], gfx::Black);  // the arrow's outline at its hot spot's row above
  script.MoveTo(479, 300);
  Pass();
  EXPECT_EQ(static_cast<int>(app.PointerShape), 1);
}

TEST_F(MenuTest, LoopRunsTheStandardMapFromTheLayoutTabAndQuitsOnEsc) {
  app.map.Header.PlanetCount = 0;
  app.map.Header.MapSize = 4000;
  script.Click(560, 240).Click(560, 450).Key(Esc);
  MenuLoop(app);
  EXPECT_TRUE(script.Empty());  // no question after Esc
  EXPECT_EQ(static_cast<int>(app.CurrentTab), 1);
  EXPECT_EQ(app.map.Header.PlanetCount, 500);
  EXPECT_EQ(app.map.Header.MapSize, 2000);
  EXPECT_EQ(At(81, 155), gfx::Yellow);  // redrawn after the action
}

TEST_F(MenuTest, CheckBoxesToggleOnlyWhatIsDrawn) {
  app.map.Header.WormholeCount = 1;
  app.map.Wormholes[1] = {1200, 2500, 2800, 2500, SixByteReal::FromDouble(0.0), 1000};
  const MapData before = app.map;
  script.Click(489, 170).Click(489, 157).Key(Esc);
  MenuLoop(app);
  EXPECT_FALSE(app.ShowWormholes);
  EXPECT_TRUE(app.ShowLines);
  EXPECT_TRUE(app.map == before);
  EXPECT_EQ(Count(gfx::Green, 0, 0, 479, 479), 0);
  EXPECT_EQ(At(489, 157), gfx::White);
  EXPECT_EQ(At(489, 170), gfx::Blue);

  script.Click(489, 170).Key(Esc);
  MenuLoop(app);
  EXPECT_TRUE(app.ShowWormholes);
  EXPECT_GT(Count(gfx::Green, 0, 0, 479, 479), 370);
}

TEST_F(MenuTest, AfterAnEditorThePanelShowsTheArrowAgain) {
  // "Wormholes manual" from the panel, 0 wormholes: the editor confines the pointer and sets
  // the crosshair. Back in the loop the pointer is at the map's edge until the mouse moves,
  // so moving onto the panel crosses x = 479/480 and brings the arrow back.
  script.Click(560, 215).Click(560, 306);
  script.Key(Esc).Text("0").Key(Enter).Key(Enter).Key(Enter);
  script.MoveTo(561, 400).Key(Esc);
  MenuLoop(app);
  EXPECT_EQ(app.map.Header.WormholeCount, 0);
  EXPECT_EQ(platform.PointerX(), 561);
  EXPECT_EQ(static_cast<int>(app.PointerShape), 2);
  const auto frame = platform.ComposeFrame();
  EXPECT_EQ(frame[400 * 640 + 561], gfx::White) << "the arrow at its hot spot";
  EXPECT_EQ(frame[400 * 640 + 554], canvas().GetPixel(554, 400)) << "no crosshair arm";
}

class MenuFilesTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    dir = fs::temp_directory_path() / ("zv-menu-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    app.GameDir = dir.string() + "/";
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(MenuFilesTest, F3AnywhereLoadsTheHostFiles) {
  MapData other = app.map;
  other.Planets[1] = {1500, 2500, 0};
  ASSERT_TRUE(SaveHostFiles(app.GameDir, other));
  script.MoveTo(100, 100).ExtendedKey(ScanF3).Key(Esc);
  MenuLoop(app);
  EXPECT_EQ(app.map.Planets[1], (PlanetRec{1500, 2500, 0}));
}

TEST_F(MenuFilesTest, F2SavesSilently) {
  script.ExtendedKey(ScanF2).Key(Esc);
  MenuLoop(app);
  EXPECT_TRUE(fs::exists(dir / "XYPLAN.DAT"));
  EXPECT_TRUE(fs::exists(dir / "HOMEWRLD.INI"));
  EXPECT_TRUE(fs::exists(dir / "WORMHOLE.TXT"));
  EXPECT_EQ(Count(gfx::Black, 484, 180, 639, 200), 156 * 21);
}

TEST_F(MenuFilesTest, FailedSaveSaysWhichFileAndRestoresTheStrip) {
  fs::create_directory(dir / "XYPLAN.DAT");  // cannot be replaced by a file
  script.ExtendedKey(ScanF2);
  EXPECT_THROW(MenuLoop(app), gfx::ScriptExhausted);  // the message waits for a key
  EXPECT_TRUE(ShowsText(484, 180, "Save failed!", gfx::LightRed, 484, 180, 639, 189));
  EXPECT_TRUE(ShowsText(484, 190, "-> XYPLAN.DAT", gfx::LightRed, 484, 190, 639, 200));
  EXPECT_FALSE(fs::exists(dir / "HOMEWRLD.INI"));

}

TEST_F(MenuFilesTest, AfterTheFailureMessageAKeyGivesTheStripBack) {
  fs::create_directory(dir / "XYPLAN.DAT");
  script.ExtendedKey(ScanF2).Key(' ').Key(Esc);
  MenuLoop(app);
  EXPECT_EQ(Count(gfx::Black, 484, 180, 639, 200), 156 * 21);
}

}  // namespace
}  // namespace zv::test
