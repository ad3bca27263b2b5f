// The side panel as drawn: check boxes, race names in their colours, the tab shapes and the
// buttons; and the two pointer shapes exactly as their pictures show.
#include <gtest/gtest.h>

#include "tests/zenovar/ScreenFixture.h"
#include "zenovar/SidePanel.h"

namespace zv::test {
namespace {

class SidePanelTest : public ScreenTest {};

TEST_F(SidePanelTest, MenuStringsKeepTheirTrailingSpaces) {
  const auto& s = MenuStrings();
  ASSERT_EQ(s.size(), 37u);
  EXPECT_EQ(s[0], "LOAD -  F3");
  EXPECT_EQ(s[4], "QUIT - ESC");
  EXPECT_EQ(s[12], "Zyr's Echo Cluster");
  EXPECT_EQ(s[15], "United Federation");
  EXPECT_EQ(s[25], "Lost Colonies");
  EXPECT_EQ(s[27], "random     ");
  EXPECT_EQ(s[29], "stable  ");
  EXPECT_EQ(s[36], "manual  ");
}

TEST_F(SidePanelTest, PanelShowsBoxesNamesTabsAndButtons) {
  DrawSidePanel(app);
  // Check boxes: light grey outline, blue inside, label.
  for (int y : {152, 165}) {
    EXPECT_EQ(Count(gfx::LightGrey, 484, y, 494, y), 11);
    EXPECT_EQ(Count(gfx::Blue, 485, y + 1, 493, y + 9), 81);
  }
  EXPECT_TRUE(ShowsText(498, 154, "show lines", gfx::LightGrey, 496, 153, 639, 162));
  EXPECT_TRUE(ShowsText(498, 167, "wormholes", gfx::LightGrey, 496, 166, 639, 175));
  for (int r = 1; r <= RaceCount; ++r) {
    const int y = 32 + 10 * r;
    EXPECT_TRUE(ShowsText(484, y, MenuStrings()[14 + r], static_cast<uint8_t>(r + 2), 484, y, 639, y + 7)) << r;
  }
  // Tab shapes: lit from the upper left, dark on the lower right of the menu box.
  EXPECT_EQ(At(503, 215), gfx::LightGrey);
  EXPECT_EQ(At(600, 206), gfx::LightGrey);
  EXPECT_EQ(At(493, 240), gfx::LightGrey);
  EXPECT_EQ(At(483, 300), gfx::LightGrey);
  EXPECT_EQ(At(639, 300), gfx::DarkGrey);
  EXPECT_EQ(At(560, 479), gfx::DarkGrey);
  EXPECT_TRUE(ShowsText(508, 212, "Special", gfx::DarkGrey, 504, 207, 638, 227));
  EXPECT_TRUE(ShowsText(498, 235, "Layout", gfx::LightGrey, 494, 230, 638, 250));
  EXPECT_TRUE(ShowsText(488, 258, "Map", gfx::White, 484, 253, 638, 272));
  // Button 1: light upper-left edge, dark lower-right edge, blue face, centred white text.
  EXPECT_EQ(At(485, 280), gfx::LightGrey);
  EXPECT_EQ(At(560, 273), gfx::LightGrey);
  EXPECT_EQ(At(637, 280), gfx::DarkGrey);
  EXPECT_EQ(At(560, 293), gfx::DarkGrey);
  EXPECT_EQ(At(486, 274), gfx::Blue);
  const int textWidth = 8 * 10;  // "LOAD -  F3"
  EXPECT_GT(Count(gfx::White, 560 - textWidth / 2, 279, 560 + textWidth / 2 - 1, 286), 20);
  EXPECT_EQ(Count(gfx::White, 486, 274, 560 - textWidth / 2 - 1, 292), 0);
  EXPECT_EQ(Count(gfx::White, 560 + textWidth / 2, 274, 636, 292), 0);
}

TEST_F(SidePanelTest, PointerShapesDrawTheirPictures) {
  // Each shape over light grey, its whole cell on the screen: W white, B black, . unchanged,
  // I inverted (light grey XOR 15 is dark grey).
  const auto picture = [&](const gfx::PointerShapeRec& shape, int px, int py) {
    canvas().SetFillColor(gfx::LightGrey);
    canvas().Bar(0, 0, 639, 479);
    platform.MouseReset();
    platform.ShowPointer();
    platform.SetPointerShape(shape);
    script.MoveTo(px, py);
    platform.WaitForInput();
    const auto frame = platform.ComposeFrame();
    std::vector<std::string> rows;
    for (int row = 0; row < 16; ++row) {
      std::string line;
      for (int col = 0; col < 16; ++col) {
        const uint8_t p = frame[static_cast<size_t>((py - shape.HotY + row) * 640 + px - shape.HotX + col)];
        line += p == gfx::LightGrey ? '.' : p == gfx::White ? 'W' : p == gfx::Black ? 'B' : p == gfx::DarkGrey ? 'I' : '?';
      }
      rows.push_back(line);
    }
    return rows;
  };
  const std::string arm = ".......W........", none = "................";
  EXPECT_EQ(picture(CrosshairShape, 300, 300),
            (std::vector<std::string>{arm, arm, arm, arm, arm, arm, none, "WWWWWW...WWWWWW.", none,
                                      arm, arm, arm, arm, arm, arm, none}));
  EXPECT_EQ(CrosshairShape.HotX, 7);
  EXPECT_EQ(CrosshairShape.HotY, 7);
  EXPECT_EQ(picture(ArrowShape, 300, 300),
            (std::vector<std::string>{
                "BB..............", "BWB.............", "BWWB............", "BWWWB...........",
                "BWWWWB..........", "BWWWWWB.........", "BWWWWWWB........", "BWWWWWWWB.......",
                "BWWWWWWWWB......", "BWWWWWWWWWB.....", "BWWWWWBB........", "BWB.BWWB........",
                "BB..BWWB........", ".....BWWB.......", ".....BWWB.......", "......BWWB......"}));
  EXPECT_EQ(ArrowShape.HotX, 1);
  EXPECT_EQ(ArrowShape.HotY, 1);
}

}  // namespace
}  // namespace zv::test
