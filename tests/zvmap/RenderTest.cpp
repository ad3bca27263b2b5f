// zvmap render: the picture is the window's map area pixel for pixel, scaled by whole
// factors, with the two check boxes' choices.
#include <gtest/gtest.h>

#include "analysis/FairnessReport.h"

#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/FairnessReport.h"
#include "platform/graphics/Platform.h"
#include "platform/graphics/ScriptedBackend.h"
#include "tests/common/TempDir.h"
#include "tests/zvmap/ZvmapRun.h"
#include "zenovar/App.h"
#include "mapview/MapView.h"
#include "zenovar/MapRedraw.h"
#include "zenovar/Startup.h"
#include "zvmap/MapPicture.h"
#include "zvmap/MapSource.h"
#include "common/RaceNames.h"

namespace zv::test {
namespace {

using zvmap::MapAreaPixels;

// The window after start-up on a game directory, with its map drawn.
struct Window {
  // The order of the members is the order of construction: the platform is built on the backend
  // and the app on the platform. Destruction runs the other way, so neither outlives what it was
  // built on.
  gfx::ScriptedBackend backend;
  gfx::Platform platform{backend};
  App app{platform};

  explicit Window(const std::string& gameDir) {
    // Must be set before the session is prepared, since start-up looks for the map in this
    // directory.
    app.GameDir = gameDir;
    PrepareSession(app);
  }

  // Reads the canvas row by row from its top left corner, the same order as DrawMapArea at scale
  // 1, so the two vectors can be compared directly.
  std::vector<uint8_t> MapArea() {
    std::vector<uint8_t> area;
    for (int y = 0; y < MapAreaPixels; ++y)
      for (int x = 0; x < MapAreaPixels; ++x) area.push_back(app.canvas().GetPixel(x, y));
    return area;
  }
};

TEST(Render, TheStandardMapIsTheWindowsMapAreaPixelForPixel) {
  TempDir empty;  // no map there: the window shows the standard map
  Window window(empty.prefix());
  // The window draws first and is read afterwards; MapArea only copies what is on the canvas at
  // that moment.
  DrawMap(window.app);
  auto standard = zvmap::LoadMapSource("standard");
  ASSERT_TRUE(standard);
  // Default flags must mean the same as the check boxes' state after start-up, or the pictures
  // would differ here.
  EXPECT_EQ(zvmap::DrawMapArea(standard.value().map, MapViewFlags{}, 1), window.MapArea());
}

TEST(Render, EveryChoiceOfTheCheckBoxesOnAMapWithWormholes) {
  TempDir game;
  ASSERT_EQ(Zvmap({"convert", std::string(ZV_SOURCE_DIR) + "/scripts/demo/DEMO.ZVR", game.path().string()}).code, 0);
  Window window(game.prefix());
  // On a map without wormholes the second box would make no difference, and half of the four
  // combinations below would prove nothing.
  ASSERT_GT(window.app.map.Header.WormholeCount, 0);
  for (bool lines : {false, true}) {
    for (bool wormholes : {false, true}) {
      window.app.ShowLines = lines;
      window.app.ShowWormholes = wormholes;
      // Redrawn for each combination, because changing the two flags alone does not touch the
      // canvas already drawn.
      DrawMap(window.app);
      EXPECT_EQ(zvmap::DrawMapArea(window.app.map, MapViewFlags{lines, wormholes}, 1), window.MapArea())
          << "lines " << lines << ", wormholes " << wormholes;
    }
  }
}

TEST(Render, AWholeScaleRepeatsEveryPixel) {
  auto standard = zvmap::LoadMapSource("standard");
  ASSERT_TRUE(standard);
  const auto one = zvmap::DrawMapArea(standard.value().map, MapViewFlags{}, 1);
  const auto three = zvmap::DrawMapArea(standard.value().map, MapViewFlags{}, 3);
  const int side = 3 * MapAreaPixels;
  ASSERT_EQ(three.size(), static_cast<std::size_t>(side) * side);
  bool same = true;
  // Each pixel of the large picture must equal the one found by whole division: (7, 4) comes from
  // (2, 1) in the small one. The loops stop at the first mismatch, giving one failure instead of a
  // flood over some two million pixels.
  for (int y = 0; y < side && same; ++y)
    for (int x = 0; x < side && same; ++x) same = three[y * side + x] == one[(y / 3) * MapAreaPixels + x / 3];
  EXPECT_TRUE(same);
}

// Width and height from the PNG's IHDR chunk.
std::pair<uint32_t, uint32_t> PngSize(const std::string& png) {
  // PNG stores numbers with the high byte first. Each char is made unsigned before widening, since
  // a signed byte of 0x80 or more would fill the upper bits with ones. For example 00 00 03 C0
  // gives 3 * 256 + 192 = 960.
  auto word = [&](std::size_t at) {
    return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
           (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
  };
  // The signature takes 8 bytes and the chunk's length and type 4 each, so the width starts at 16
  // and the height at 20. The text must hold at least 24 bytes.
  return {word(16), word(20)};
}

// Pixels lie row by row, one byte each. Nothing checks the bounds, so callers must keep x and y
// inside the picture.
uint8_t At(const zvmap::Picture& picture, int x, int y) {
  return picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
}

// The rows of the race names in the side panel, RaceNameY(1) to the last name's last row.
constexpr int FirstNameRow = screen::RaceNameY(1);
// One past the last row: a glyph is 8 pixels high, so the loops compare with less-than.
constexpr int EndNameRows = screen::RaceNameY(RaceCount) + 8;

TEST(Render, TheLegendShowsTheNamesWhereTheWindowsSidePanelDoes) {
  TempDir game;
  ASSERT_EQ(Zvmap({"convert", std::string(ZV_SOURCE_DIR) + "/scripts/demo/DEMO.ZVR", game.path().string()}).code, 0);
  Window window(game.prefix());
  window.app.ShowLines = true;
  DrawMap(window.app);
  // Scale 1 with lines and wormholes on, no territory shading, and the legend shown. The window
  // above has its lines switched on to match.
  const zvmap::Picture picture =
      zvmap::DrawPicture(window.app.map, zvmap::PictureChoice{1, MapViewFlags{true, true}, false, true});
  const int legend = zvmap::LegendWidth(false);
  ASSERT_EQ(picture.width, MapAreaPixels + legend);
  ASSERT_EQ(picture.height, MapAreaPixels);
  int differ = 0, lit = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      // The map area is the window's; the legend column is the side panel's names, black elsewhere.
      const bool names = x >= MapAreaPixels && y >= FirstNameRow && y < EndNameRows;
      // The legend's columns directly continue the map area, so the same x addresses both picture
      // and window. Outside the name rows the window's panel may show other things, and the legend
      // must be black there.
      const uint8_t expected = x < MapAreaPixels || names ? window.app.canvas().GetPixel(x, y) : uint8_t{gfx::Black};
      // Differences are counted and checked once after the loops, which keeps a failure readable.
      differ += At(picture, x, y) != expected ? 1 : 0;
      // Counts name pixels that are not black. Without it, two blank columns would agree and the
      // test would pass with no names drawn.
      lit += names && At(picture, x, y) != gfx::Black ? 1 : 0;
    }
  }
  EXPECT_EQ(differ, 0);
  EXPECT_GT(lit, 500);  // the eleven names are there
  // Each race's line ends at the map area's right edge in its colour, level with its name.
  for (int r = 1; r <= RaceCount; ++r) {
    // A race's colour is its number plus 2, so race 1 uses colour 3 and race 11 colour 13.
    const auto colour = static_cast<uint8_t>(r + 2);
    EXPECT_EQ(At(picture, screen::MapRight, screen::RaceLineY(r)), colour) << "race " << r;
    // Counts pixels of the race's colour in the legend on the very row where its line ends; one is
    // enough to show that the name stands level with the line.
    int inRow = 0;
    for (int x = MapAreaPixels; x < picture.width; ++x) inRow += At(picture, x, screen::RaceLineY(r)) == colour ? 1 : 0;
    EXPECT_GT(inRow, 0) << "no name of race " << r << " level with its line";
  }
}

// The territory of zvmap report, race by race, as its table shows it.
std::vector<std::string> ReportedTerritory(const std::string& report) {
  std::vector<std::string> territory;
  const fair::Json doc = fair::Json::parse(report);
  for (const auto& race : doc["races"])
    territory.push_back(fair::Fixed2(race["values"]["territory"].get<double>()));
  return territory;
}

TEST(Render, TheTerritoryLegendGivesTheReportsTerritoryBesideEachName) {
  auto standard = zvmap::LoadMapSource("standard");
  ASSERT_TRUE(standard);
  const MapData& map = standard.value().map;
  // Taken from the command's output, so the legend is held to what the report really says instead
  // of to a second calculation here.
  const std::vector<std::string> territory = ReportedTerritory(Zvmap({"report", "standard", "--json"}).out);
  ASSERT_EQ(territory.size(), static_cast<std::size_t>(RaceCount));

  // The legend without figures serves as the reference for the left part of the one with them:
  // adding figures may widen it but must not disturb the names.
  const zvmap::Picture names = zvmap::DrawLegend(map, false);
  const zvmap::Picture legend = zvmap::DrawLegend(map, true);
  ASSERT_GT(legend.width, names.width);
  // The gap to the left of the names, used again as the gap to the right of the figures.
  const int margin = screen::PanelLeft - MapAreaPixels;
  for (int r = 1; r <= RaceCount; ++r) {
    const std::string& text = territory[static_cast<std::size_t>(r - 1)];
    // Draws the expected figure alone at the origin of a cleared canvas, from where it can be
    // compared pixel by pixel at its place in the legend.
    gfx::Canvas expected;
    expected.ClearScreen();
    expected.SetColor(static_cast<uint8_t>(r + 2));
    expected.OutTextXY(0, 0, text);
    // Figures are set flush right at 8 pixels a character. A text such as "12.50" takes 40 pixels,
    // so it starts 40 plus the margin before the legend's right edge.
    const int left = legend.width - margin - 8 * static_cast<int>(text.size());
    int differ = 0;
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < legend.width; ++x) {
        const int row = screen::RaceNameY(r) + y;
        // Three zones across the row: the names as in the plain legend, then the figure from left
        // onwards, and black between them.
        const uint8_t want = x < names.width ? At(names, x, row) : x >= left ? expected.GetPixel(x - left, y) : 0;
        differ += At(legend, x, row) != want ? 1 : 0;
      }
    }
    EXPECT_EQ(differ, 0) << "race " << r << ": " << text;
  }
}

TEST(Render, TerritoryTakesTheLinesAndEveryPictureTheLegend) {
  TempDir dir;
  const std::string out = (dir.path() / "map.png").string();
  for (const bool territory : {false, true}) {
    std::vector<std::string> args{"render", "standard", "--legend", "--lines", "--scale", "2", "-o", out};
    if (territory) args.push_back("--territory");
    const ZvmapRun run = Zvmap(args);
    ASSERT_EQ(run.code, 0) << run.err;
    // Scale applies to map and legend alike, and the legend is wider with territory, so the
    // expected width is worked out for each choice. The height stays 2 * 480 = 960.
    const auto width = static_cast<uint32_t>(2 * (MapAreaPixels + zvmap::LegendWidth(territory)));
    EXPECT_EQ(PngSize(dir.Read("map.png")), std::make_pair(width, 960u)) << "territory " << territory;
  }
  auto standard = zvmap::LoadMapSource("standard");
  ASSERT_TRUE(standard);
  const MapData& map = standard.value().map;
  const zvmap::Picture shaded = zvmap::DrawPicture(map, zvmap::PictureChoice{1, MapViewFlags{false, true}, true, false});
  const zvmap::Picture lined = zvmap::DrawPicture(map, zvmap::PictureChoice{1, MapViewFlags{true, true}, true, false});
  // With lines and legend off, the picture is the shaded area and nothing more, even though the
  // wormhole flag is set.
  EXPECT_EQ(shaded.pixels, zvmap::DrawTerritoryArea(map, 1));
  for (int r = 1; r <= RaceCount; ++r)
    EXPECT_EQ(At(lined, screen::MapRight, screen::RaceLineY(r)), r + 2) << "race " << r;
}

TEST(Render, WritesAPngOf480TimesTheScale) {
  TempDir dir;
  // The "pictures" directory does not exist beforehand, so the command has to create it on the way
  // to the file.
  const std::string out = (dir.path() / "pictures" / "map.png").string();
  const ZvmapRun run = Zvmap({"render", "standard", "-o", out, "--scale", "2", "--lines"});
  ASSERT_EQ(run.code, 0) << run.err;
  const std::string png = dir.Read("pictures/map.png");
  // Fatal, because PngSize reads bytes 16 to 23 without checking the length.
  ASSERT_GT(png.size(), 24u);
  // Skips the first byte of the signature, which is not a letter.
  EXPECT_EQ(png.substr(1, 3), "PNG");
  EXPECT_EQ(PngSize(png), std::make_pair(960u, 960u));

  // One below the range, one above it and one that is no number; all three must give a usage error
  // that starts the same way.
  for (const char* scale : {"0", "9", "two"}) {
    const ZvmapRun bad = Zvmap({"render", "standard", "-o", (dir.path() / "bad.png").string(), "--scale", scale});
    EXPECT_EQ(bad.code, 2) << scale;
    EXPECT_EQ(bad.err.rfind("zvmap: render: --scale: ", 0), 0u) << bad.err;
  }
  // All three bad runs named this file, so one check shows that none of them wrote it.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "bad.png"));
}

}  // namespace
}  // namespace zv::test
