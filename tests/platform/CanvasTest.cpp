// The drawing operations of the canvas: exact pixels on small cases, patterns and thickness,
// XOR that undoes itself, and clipping of coordinates anywhere in the 32-bit range.
#include "platform/graphics/Canvas.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

namespace zv::gfx {
namespace {

// The region as rows of characters: '.' for black, a hex digit for any other colour.
std::vector<std::string> Picture(const Canvas& canvas, int x, int y, int width, int height) {
  // Points off the screen come out as '.', because GetPixel reads them as 0. Colours must lie in 0
  // to 15, one for each digit of the string.
  std::vector<std::string> rows;
  for (int row = 0; row < height; ++row) {
    std::string line;
    for (int col = 0; col < width; ++col) {
      const uint8_t p = canvas.GetPixel(x + col, y + row);
      line += p == 0 ? '.' : "0123456789ABCDEF"[p];
    }
    rows.push_back(line);
  }
  return rows;
}

// Counts over the whole screen, so that a test which compares a small Picture also notices stray
// pixels elsewhere.
int CountLit(const Canvas& canvas) {
  int lit = 0;
  for (uint8_t p : canvas.Pixels()) lit += p != 0;
  return lit;
}

// A background that makes a wrong XOR or a stray write visible.
void Checker(Canvas& canvas) {
  // One step right adds 7 and one step down adds 3, modulo 16. Neighbours therefore differ in both
  // directions, and any 16 pixels in a row hold all 16 colours.
  for (int y = 0; y <= MaxY; ++y)
    for (int x = 0; x <= MaxX; ++x) canvas.PutPixel(x, y, static_cast<uint8_t>((x * 7 + y * 3) % 16));
}

TEST(Canvas, PixelsOutsideTheScreenAreIgnoredAndReadAsBlack) {
  Canvas canvas;
  canvas.PutPixel(0, 0, White);
  canvas.PutPixel(MaxX, MaxY, Yellow);
  canvas.PutPixel(-1, 0, White);
  // Without a check on x, this index would fall on the first pixel of row 6. The count of 2 at the
  // end catches such a wrapped write.
  canvas.PutPixel(ScreenWidth, 5, White);
  canvas.PutPixel(INT32_MIN, INT32_MAX, White);
  EXPECT_EQ(canvas.GetPixel(0, 0), White);
  EXPECT_EQ(canvas.GetPixel(MaxX, MaxY), Yellow);
  EXPECT_EQ(canvas.GetPixel(-1, 0), 0);
  EXPECT_EQ(canvas.GetPixel(INT32_MAX, INT32_MIN), 0);
  EXPECT_EQ(CountLit(canvas), 2);
}

TEST(Canvas, LinePatternsRepeatEverySixteenPixels) {
  struct Case {
    LineStyle style;
    std::string row;
  } cases[] = {
      {LineStyle::Solid, "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"},
      {LineStyle::Dotted, "FF..FF..FF..FF..FF..FF..FF..FF.."},  // CCCCh
      {LineStyle::Dashed, "FFFFF...FFFFF...FFFFF...FFFFF..."},  // F8F8h
  };
  for (const auto& c : cases) {
    Canvas canvas;
    canvas.SetLineStyle(c.style, 1);
    // Both ends are drawn, so 10 to 41 is 32 pixels, two full periods. The pattern is used from
    // its highest bit down: F8F8h is 1111100011111000, which gives five lit pixels and three gaps.
    canvas.Line(10, 5, 41, 5);
    EXPECT_EQ(Picture(canvas, 10, 5, 32, 1)[0], c.row);
    EXPECT_EQ(CountLit(canvas), static_cast<int>(std::count(c.row.begin(), c.row.end(), 'F')));
    // Vertically and backwards the pattern starts at the first point given.
    Canvas vertical;
    vertical.SetLineStyle(c.style, 1);
    vertical.Line(3, 41, 3, 10);
    std::string column;
    // Read from 41 up to 10, the direction of drawing, so that the first character is the line's
    // start point.
    for (int y = 41; y >= 10; --y) column += vertical.GetPixel(3, y) ? 'F' : '.';
    EXPECT_EQ(column, c.row);
  }
}

TEST(Canvas, DiagonalAndSteepLinesHaveOnePixelPerMajorStep) {
  Canvas canvas;
  canvas.SetColor(Green);
  canvas.Line(0, 0, 4, 4);
  // Five rows down for two columns across makes y the major axis, with one pixel in each row. The
  // exact x is 8, 8.4, 8.8, 9.2, 9.6 and 10, which rounds to 8, 8, 9, 9, 10, 10.
  canvas.Line(8, 0, 10, 5);
  EXPECT_EQ(Picture(canvas, 0, 0, 12, 6), (std::vector<std::string>{
                                               "2.......2...",
                                               ".2......2...",
                                               "..2......2..",
                                               "...2.....2..",
                                               "....2.....2.",
                                               "..........2.",
                                           }));
}

TEST(Canvas, ThickLinesWidenAcrossTheirMajorAxis) {
  Canvas canvas;
  canvas.SetLineStyle(LineStyle::Solid, 3);
  // The width grows by one pixel on either side of the line and not past its ends: rows 1 to 3,
  // but still columns 2 to 6.
  canvas.Line(2, 2, 6, 2);  // horizontal: three rows
  canvas.Line(10, 1, 10, 3);  // vertical: three columns
  canvas.SetLineStyle(LineStyle::Dashed, 3);
  // Ten pixels show one period of eight and the first two of the next: five lit, three gaps, two
  // lit.
  canvas.Line(14, 2, 23, 2);  // the pattern applies to all three rows
  EXPECT_EQ(Picture(canvas, 0, 0, 25, 5), (std::vector<std::string>{
                                              ".........................",
                                              "..FFFFF..FFF..FFFFF...FF.",
                                              "..FFFFF..FFF..FFFFF...FF.",
                                              "..FFFFF..FFF..FFFFF...FF.",
                                              ".........................",
                                          }));
  // The check-box tick: both diagonals, three pixels thick, stay inside a 7 x 9 area.
  Canvas tick;
  tick.SetLineStyle(LineStyle::Solid, 3);
  // At exactly 45 degrees the line widens vertically, as one with x as its major axis. Column 486
  // is lit in rows 153 to 155, so the area is two rows taller than the end points but no wider.
  tick.Line(486, 154, 492, 160);
  tick.Line(486, 160, 492, 154);
  EXPECT_EQ(Picture(tick, 486, 153, 7, 9), (std::vector<std::string>{
                                               "F.....F",
                                               "FF...FF",
                                               "FFF.FFF",
                                               ".FFFFF.",
                                               "..FFF..",
                                               ".FFFFF.",
                                               "FFF.FFF",
                                               "FF...FF",
                                               "F.....F",
                                           }));
  // Each stroke has 7 columns of 3 pixels, 21 in all. The strokes share 1, 3 and 1 pixels in the
  // three middle columns, so 42 - 5 = 37 are lit.
  EXPECT_EQ(CountLit(tick), 37);
}

TEST(Canvas, XorDrawingTwiceRestoresTheScreen) {
  for (const int thickness : {1, 3}) {
    for (const LineStyle style : {LineStyle::Solid, LineStyle::Dotted, LineStyle::Dashed}) {
      Canvas canvas;
      Checker(canvas);
      const auto before = canvas.Pixels();
      canvas.SetColor(Green);
      canvas.SetLineStyle(style, thickness);
      canvas.SetWriteMode(WriteMode::Xor);
      // Drawing the same colour twice with XOR cancels out, provided both passes touch the same
      // pixels equally often. The MoveTo is part of the lambda because LineTo leaves the position
      // at its end point; the second pass must start from the same place as the first.
      auto drawAll = [&canvas] {
        canvas.Line(5, 5, 300, 177);
        canvas.MoveTo(600, 10);
        canvas.LineTo(-50, 470);
        canvas.Rectangle(20, 20, 40, 30);
        canvas.Rectangle(100, 100, 100, 100);  // a single point
        canvas.Rectangle(630, 470, 700, 500);  // partly off screen
      };
      drawAll();
      // Guards the test against passing because nothing was drawn.
      EXPECT_NE(canvas.Pixels(), before);
      drawAll();
      EXPECT_EQ(canvas.Pixels(), before) << "thickness " << thickness;
    }
  }
}

// Drawing twice cannot reveal a corner toggled by two sides, since it is restored all the same. A
// single pass on black can: a corner hit twice would turn black again, and fewer than the 10
// outline pixels would be lit.
TEST(Canvas, XorRectangleTogglesEachOutlinePixelOnce) {
  Canvas canvas;
  canvas.SetColor(White);
  canvas.SetWriteMode(WriteMode::Xor);
  canvas.Rectangle(1, 1, 4, 3);
  EXPECT_EQ(Picture(canvas, 0, 0, 6, 5), (std::vector<std::string>{
                                             "......",
                                             ".FFFF.",
                                             ".F..F.",
                                             ".FFFF.",
                                             "......",
                                         }));
  // Only lines and rectangles XOR; bars, circles, pixels and text always copy.
  canvas.SetFillColor(Red);
  // The write mode is still Xor and the pixel is a white corner of the rectangle. Two XOR bars
  // would cancel and leave it white; copying leaves it red.
  canvas.Bar(1, 1, 1, 1);
  canvas.Bar(1, 1, 1, 1);
  EXPECT_EQ(canvas.GetPixel(1, 1), Red);
}

TEST(Canvas, LinesFarOutsideTheScreenClipExactly) {
  {
    Canvas canvas;
    // The distance between the ends is 4294967295, more than a signed 32-bit integer holds, so the
    // clipping has to compute in a wider type.
    canvas.Line(INT32_MIN, 10, INT32_MAX, 10);
    EXPECT_EQ(CountLit(canvas), ScreenWidth);
    EXPECT_EQ(Picture(canvas, 0, 10, ScreenWidth, 1)[0], std::string(ScreenWidth, 'F'));
  }
  {
    Canvas canvas;
    // The line passes through (0, 0) and leaves at the bottom edge, so it lights one pixel in each
    // of the 480 rows.
    canvas.Line(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);  // slope exactly 1
    EXPECT_EQ(CountLit(canvas), ScreenHeight);
    for (int i = 0; i < ScreenHeight; ++i) EXPECT_EQ(canvas.GetPixel(i, i), White) << i;
  }
  {
    // The dotted phase counts from the start point, even when it is off screen.
    Canvas canvas;
    canvas.SetLineStyle(LineStyle::Dotted, 1);
    // The 18 pixels left of the screen use up one period of 16 and two pixels more. Column 0 is
    // therefore the third pixel of the pattern, a gap; restarting at the screen edge would give
    // "FF..FF..".
    canvas.Line(-18, 0, 20, 0);
    EXPECT_EQ(Picture(canvas, 0, 0, 8, 1)[0], "..FF..FF");
  }
  {
    // A shallow line from far away: one pixel per column, within half a pixel of the ideal.
    Canvas canvas;
    // The slope is about 0.325. The ideal y is 103.5 at column 0 and about 311.2 at column 639, so
    // the line crosses the full width without meeting the top or bottom edge.
    const int64_t x1 = -2000000000, y1 = -649999900, x2 = 2000000000, y2 = 650000107;
    canvas.Line(static_cast<int32_t>(x1), static_cast<int32_t>(y1), static_cast<int32_t>(x2),
                static_cast<int32_t>(y2));
    EXPECT_EQ(CountLit(canvas), ScreenWidth);
    for (int x = 0; x < ScreenWidth; ++x) {
      const double ideal = y1 + static_cast<double>(y2 - y1) * static_cast<double>(x - x1) / static_cast<double>(x2 - x1);
      // With as many lit pixels as columns in total, finding one in each column proves that none
      // has two.
      int found = -1;
      for (int y = 0; y < ScreenHeight; ++y)
        if (canvas.GetPixel(x, y)) found = y;
      ASSERT_NE(found, -1) << x;
      // Column 0 lies exactly between two rows, so a distance of 0.5 must pass. The small extra
      // covers the rounding of the double product, which is too large to be held exactly.
      EXPECT_LE(std::abs(found - ideal), 0.5 + 1e-6) << x;
    }
  }
  {
    // Lines that miss the screen, thick ones included, draw nothing.
    Canvas canvas;
    canvas.SetLineStyle(LineStyle::Solid, 3);
    // Three pixels of width around INT32_MAX reach one past the 32-bit range, and must not wrap
    // round to the other side.
    canvas.Line(INT32_MAX, INT32_MIN, INT32_MAX, INT32_MAX);
    // The closest miss: thickness 3 around row -2 covers rows -3 to -1.
    canvas.Line(INT32_MIN, -2, INT32_MAX, -2);
    canvas.Line(-1, 1000, 100000, 1000);
    // The right side, widened to columns -3 to -1, just misses the screen as well.
    canvas.Rectangle(INT32_MIN, INT32_MIN, -2, INT32_MAX);
    canvas.Circle(INT32_MIN, INT32_MIN, 5);
    canvas.OutTextXY(INT32_MIN, 0, "far");
    canvas.OutTextXY(INT32_MAX, 0, "far");
    canvas.OutTextXY(0, INT32_MIN, "far");
    EXPECT_EQ(CountLit(canvas), 0);
    // ...but one pixel above the top edge, the thick line's lower row shows.
    canvas.Line(INT32_MIN, -1, INT32_MAX, -1);
    // Around row -1 the line covers rows -2 to 0, and row 0 is lit over its full width.
    EXPECT_EQ(CountLit(canvas), ScreenWidth);
  }
}

TEST(Canvas, BarFillsInclusiveCornersInAnyOrderAndClips) {
  Canvas canvas;
  canvas.SetFillColor(Blue);
  // The corners are given in reverse; both belong to the bar, which makes it 4 by 3 pixels.
  canvas.Bar(4, 3, 1, 1);
  EXPECT_EQ(Picture(canvas, 0, 0, 6, 5), (std::vector<std::string>{
                                             "......",
                                             ".1111.",
                                             ".1111.",
                                             ".1111.",
                                             "......",
                                         }));
  Canvas full;
  full.SetFillColor(Cyan);
  full.Bar(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
  EXPECT_EQ(CountLit(full), ScreenWidth * ScreenHeight);
  // On a screen full of cyan, black is the colour that lowers the count. Clamping both x values to
  // the edge, in place of dropping the bar, would blacken the last column.
  full.SetFillColor(Black);
  full.Bar(ScreenWidth, 0, INT32_MAX, MaxY);  // entirely right of the screen
  EXPECT_EQ(CountLit(full), ScreenWidth * ScreenHeight);
}

TEST(Canvas, RectangleOutlinesWithTheLineStyle) {
  Canvas canvas;
  canvas.SetColor(LightGrey);
  canvas.Rectangle(5, 4, 1, 1);
  EXPECT_EQ(Picture(canvas, 0, 0, 7, 6), (std::vector<std::string>{
                                             ".......",
                                             ".77777.",
                                             ".7...7.",
                                             ".7...7.",
                                             ".77777.",
                                             ".......",
                                         }));
  Canvas framed;
  framed.SetColor(Blue);
  framed.Rectangle(0, 0, MaxX + 100, MaxY);  // right edge off screen
  // The top and bottom rows are full and the left side adds the 478 rows between them: 1280 + 478
  // = 1758. The side beyond the edge must not be drawn at MaxX.
  EXPECT_EQ(CountLit(framed), ScreenWidth * 2 + (ScreenHeight - 2));
}

TEST(Canvas, CircleOfRadiusTwoIsARingWithoutCorners) {
  Canvas canvas;
  canvas.SetColor(Cyan);
  canvas.Circle(3, 3, 2);
  // Radius 0 is a valid circle: its centre pixel.
  canvas.Circle(9, 3, 0);
  EXPECT_EQ(Picture(canvas, 0, 0, 11, 7), (std::vector<std::string>{
                                              "...........",
                                              "..333......",
                                              ".3...3.....",
                                              ".3...3...3.",
                                              ".3...3.....",
                                              "..333......",
                                              "...........",
                                          }));
  // Clipped at the corner of the screen, nothing spills into other rows.
  Canvas corner;
  // Just the quarter with x and y of 0 or more is visible. A point such as (-2, 1) must be
  // dropped, since its plain index would land at the end of row 0.
  corner.Circle(0, 0, 2);
  EXPECT_EQ(Picture(corner, 0, 0, 4, 4), (std::vector<std::string>{
                                             "..F.",
                                             "..F.",
                                             "FF..",
                                             "....",
                                         }));
}

TEST(Canvas, HugeCirclesDrawOnlyTheirVisibleArc) {
  Canvas canvas;
  // Centre a million pixels below, radius reaching row 240 exactly.
  canvas.Circle(320, 240 + 1000000, 1000000);
  EXPECT_EQ(canvas.GetPixel(320, 240), White);
  EXPECT_EQ(CountLit(canvas), ScreenWidth);  // a gentle arc: one pixel per column
  Canvas none;
  // Three ways to draw nothing: a centre so far off that even the largest radius does not reach
  // the screen, a ring that passes far outside it, and a negative radius.
  none.Circle(INT32_MIN, INT32_MIN, INT32_MAX);
  none.Circle(320, 240, INT32_MAX);
  none.Circle(320, 240, -1);
  EXPECT_EQ(CountLit(none), 0);
}

TEST(Canvas, TextUsesTheCodePage437FontLeftOrCentred) {
  Canvas canvas;
  canvas.SetColor(Yellow);
  // With left alignment the point is the top left corner of the first 8 by 8 cell, so the
  // triangle's cell starts at column 9.
  canvas.OutTextXY(1, 1, "A\x10");  // a letter and the right-pointing triangle
  EXPECT_EQ(Picture(canvas, 0, 0, 18, 10), (std::vector<std::string>{
                                               "..................",
                                               "...EEE...E........",
                                               "..EE.EE..EEE......",
                                               ".EE...EE.EEEEE....",
                                               ".EEEEEEE.EEEEEEE..",
                                               ".EE...EE.EEEEE....",
                                               ".EE...EE.EEE......",
                                               ".EE...EE.E........",
                                               "..................",
                                               "..................",
                                           }));
  // Centred: the top centre is the given point, so a 10-character text starts 40 to the left.
  Canvas centred;
  centred.SetTextAlign(TextAlign::Centre);
  // Full blocks light their whole cell, so the edges can be tested exactly: 560 - 40 = 520 is the
  // first column and 599 the last.
  centred.OutTextXY(560, 300, "\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB");  // full blocks
  EXPECT_EQ(CountLit(centred), 80 * 8);
  EXPECT_EQ(centred.GetPixel(520, 300), White);
  EXPECT_EQ(centred.GetPixel(599, 307), White);
  EXPECT_EQ(centred.GetPixel(519, 300), 0);
  EXPECT_EQ(centred.GetPixel(600, 300), 0);
  EXPECT_EQ(centred.TextWidth("LOAD -  F3"), 80);
  EXPECT_EQ(centred.TextHeight("x"), 8);
  // Characters across the screen edge are cut at the pixel.
  Canvas edge;
  // Of the first block, the right 4 columns and upper 4 rows remain, 16 pixels. The pair at column
  // 637 keeps 3 columns of 8 rows, 24 pixels, and its second block lies wholly outside.
  edge.OutTextXY(-4, MaxY - 3, "\xDB");
  edge.OutTextXY(MaxX - 2, 0, "\xDB\xDB");
  EXPECT_EQ(CountLit(edge), 4 * 4 + 3 * 8);
}

TEST(Canvas, SavedRectangleRestoresExactly) {
  Canvas canvas;
  Checker(canvas);
  const auto before = canvas.Pixels();
  const SavedRect strip = canvas.SaveRect(484, 180, 639, 200);
  // Corners in reverse order and beyond the edge: the saved rectangle holds the sorted and clipped
  // ones, so it can be restored as it is.
  const SavedRect corner = canvas.SaveRect(MaxX + 50, MaxY + 50, 630, 470);  // clipped
  EXPECT_EQ(corner.X1, 630);
  EXPECT_EQ(corner.X2, MaxX);
  EXPECT_EQ(corner.Y2, MaxY);
  canvas.SetFillColor(Black);
  // Blackens the screen, so that what differs from black afterwards must come from the two
  // restores.
  canvas.Bar(0, 0, MaxX, MaxY);
  canvas.RestoreRect(strip);
  canvas.RestoreRect(corner);
  EXPECT_EQ(canvas.GetPixel(484, 180), before[180 * ScreenWidth + 484]);
  for (int y = 0; y <= MaxY; ++y)
    for (int x = 0; x <= MaxX; ++x) {
      // The strip needs no right bound here because it ends at column 639, the last one.
      const bool saved = (x >= 484 && y >= 180 && y <= 200) || (x >= 630 && y >= 470);
      ASSERT_EQ(canvas.GetPixel(x, y), saved ? before[static_cast<size_t>(y * ScreenWidth + x)] : 0) << x << "," << y;
    }
  // A rectangle entirely off screen saves nothing; a forged one is refused.
  EXPECT_TRUE(canvas.SaveRect(-10, -10, -1, -1).Pixels.empty());
  // Each copy breaks one rule. The first reaches past the right edge; the second has one pixel
  // fewer than the 156 * 21 = 3276 that its corners call for.
  SavedRect forged = strip;
  forged.X2 = MaxX + 1;
  canvas.RestoreRect(forged);
  forged = strip;
  forged.Pixels.pop_back();
  canvas.RestoreRect(forged);
  EXPECT_EQ(canvas.GetPixel(0, 0), 0);
}

TEST(Canvas, PositionAndRevisionFollowTheDrawing) {
  Canvas canvas;
  // Later values are compared with this one, so no particular starting number is assumed.
  const uint64_t start = canvas.Revision();
  canvas.SetColor(Red);  // state alone changes no pixel
  EXPECT_EQ(canvas.Revision(), start);
  canvas.MoveTo(10, 10);
  canvas.LineTo(20, 10);
  EXPECT_EQ(canvas.CurrentX(), 20);
  EXPECT_EQ(canvas.CurrentY(), 10);
  // Starts where the previous LineTo ended, at (20, 10), and goes down two rows.
  canvas.LineTo(20, 12);
  EXPECT_EQ(canvas.GetPixel(15, 10), Red);
  EXPECT_EQ(canvas.GetPixel(20, 12), Red);
  EXPECT_GT(canvas.Revision(), start);
  // Clearing also puts the current position back to (0, 0), so code that goes on with LineTo
  // afterwards needs its own MoveTo to start elsewhere.
  canvas.ClearScreen();
  EXPECT_EQ(CountLit(canvas), 0);
  EXPECT_EQ(canvas.CurrentX(), 0);
  EXPECT_EQ(canvas.CurrentY(), 0);
}

}  // namespace
}  // namespace zv::gfx
