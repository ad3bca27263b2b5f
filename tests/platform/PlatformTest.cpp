// The mouse-driver and keyboard semantics and the presenting rules, driven through the
// scripted backend.
#include "platform/graphics/Platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/ScriptedBackend.h"

namespace zv::gfx {
namespace {

// The program's two pointer shapes (their home is the map generator; copied here to pin the
// driver's drawing of masks against the pictures they must give).
PointerShapeRec Crosshair() {
  // Bit 15 of a mask word is the leftmost of the 16 columns. A cleared screen bit blacks out the
  // pixel, a set one keeps it, and the pointer bit is then XORed on top as white.
  PointerShapeRec shape;
  for (int row = 0; row < 16; ++row) {
    const bool arm = row <= 5 || (row >= 9 && row <= 14);
    // The arm value 0xFEFF clears only bit 8, which is column 7, and 0x0100 turns that column
    // white. In row 7, 0xFC7E sets columns 0 to 5 and 9 to 14. That leaves a gap of three pixels
    // around the hot spot.
    shape.ScreenMask[row] = row == 7 ? 0x0381 : arm ? 0xFEFF : 0xFFFF;
    shape.PointerMask[row] = row == 7 ? 0xFC7E : arm ? 0x0100 : 0x0000;
  }
  shape.HotX = shape.HotY = 7;
  return shape;
}

PointerShapeRec Arrow() {
  PointerShapeRec shape;
  // The screen mask clears a wider area than the pointer mask fills, and the difference becomes
  // the black outline. In row 1, 0x1FFF clears columns 0 to 2 and 0x4000 whitens column 1, which
  // gives "BWB".
  shape.ScreenMask = {0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F,
                      0x003F, 0x001F, 0x00FF, 0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFC3F};
  shape.PointerMask = {0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00,
                       0x7F80, 0x7FC0, 0x7C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0180};
  // The hot spot is the white tip inside the outline, so the picture starts one pixel left of and
  // above the pointer position.
  shape.HotX = shape.HotY = 1;
  return shape;
}

// The 16 x 16 cell of a frame over a background of one colour: '.' untouched, 'W' white,
// 'B' black, 'I' the background inverted.
std::vector<std::string> Cell(const std::array<uint8_t, ScreenWidth * ScreenHeight>& frame, int left, int top,
                              uint8_t background) {
  std::vector<std::string> rows;
  for (int y = top; y < top + 16; ++y) {
    std::string row;
    for (int x = left; x < left + 16; ++x) {
      const uint8_t p = frame[static_cast<size_t>(y * ScreenWidth + x)];
      // The background is tested first, so a pixel equal to it counts as untouched even if the
      // background is white or black. A '?' marks a colour that no mask combination can give and
      // makes the comparison fail.
      row += p == background ? '.' : p == White ? 'W' : p == Black ? 'B' : p == (background ^ 0x0F) ? 'I' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

// The test framework builds a new fixture for each test, so no counters, pointer state or script
// carry over. The script is declared before the platform because the platform is constructed from
// it.
struct PlatformTest : ::testing::Test {
  ScriptedBackend script;
  Platform platform{script};

  // The scripted user acts while the program waits; each WaitForInput takes one event.
  void DeliverAll() {
    while (!script.Empty()) platform.WaitForInput();
  }
  // Gives the canvas one known colour, so that whatever differs in a composed frame comes from the
  // pointer.
  void Paint(uint8_t colour) {
    platform.canvas().SetFillColor(colour);
    platform.canvas().Bar(0, 0, MaxX, MaxY);
  }
};

TEST_F(PlatformTest, PressesAreCountedPerButtonUntilReadOrFlushed) {
  // The third argument is the button: 1 is the right one, and without it the click is a left one.
  script.Click(10, 10).Click(20, 20).Click(30, 30, 1);
  EXPECT_EQ(platform.LeftPresses(), 0) << "polls take nothing from the script";
  DeliverAll();
  EXPECT_EQ(platform.LeftPresses(), 2);
  EXPECT_EQ(platform.LeftPresses(), 0);
  EXPECT_EQ(platform.RightPresses(), 1);
  // Two quick clicks during a long action are gone after FlushInput.
  script.Click(10, 10).Click(10, 10).Key('x');
  // Flushing can only drop what has reached the platform, so the events are taken from the script
  // first.
  DeliverAll();
  platform.FlushInput();
  EXPECT_EQ(platform.LeftPresses(), 0);
  EXPECT_FALSE(platform.KeyPressed());
}

TEST_F(PlatformTest, AnyChangeOfPositionCountsAsMotion) {
  script.MoveTo(100, 100);
  DeliverAll();
  EXPECT_TRUE(platform.MouseMoved());
  EXPECT_FALSE(platform.MouseMoved()) << "reading clears the counters";
  script.MoveTo(101, 100);  // purely horizontal
  DeliverAll();
  EXPECT_TRUE(platform.MouseMoved());
  script.MoveTo(101, 100);  // reported again without moving
  DeliverAll();
  EXPECT_FALSE(platform.MouseMoved());
  // Motion is judged by the net distance since the last read. From 101 to 150 and back to 101 adds
  // up to 0, so nothing is reported.
  script.MoveTo(150, 100).MoveTo(101, 100);  // there and back before the program looks
  DeliverAll();
  EXPECT_FALSE(platform.MouseMoved());
}

TEST_F(PlatformTest, XRangeKeepsThePointerOutOfThePanelUntilWidenedAgain) {
  platform.MouseReset();
  platform.SetPointerXRange(0, 479);
  script.MoveTo(600, 100);
  // The move to 600 is held at the upper limit 479, while y is not touched by the horizontal
  // range.
  DeliverAll();
  EXPECT_EQ(platform.PointerX(), 479);
  EXPECT_EQ(platform.PointerY(), 100);
  EXPECT_TRUE(platform.MouseMoved()) << "moving in the panel still moves the mouse";
  platform.SetPointerXRange(0, 639);
  EXPECT_EQ(platform.PointerX(), 479) << "the pointer stays where it was until the mouse moves";
  EXPECT_FALSE(platform.MouseMoved());
  script.MoveTo(601, 100);
  DeliverAll();
  EXPECT_EQ(platform.PointerX(), 601);
  EXPECT_TRUE(platform.MouseMoved());
  // The limits are put in order as 100 to 200. The pointer stood at 601, so it is pulled to 200 at
  // once, without waiting for a mouse move.
  platform.SetPointerXRange(200, 100);  // given the wrong way round
  EXPECT_EQ(platform.PointerX(), 200);
  // Outside the picture (the window's black borders) the pointer stays on the screen's edge.
  platform.SetPointerXRange(0, 639);
  script.MoveTo(-40, 700);
  DeliverAll();
  EXPECT_EQ(platform.PointerX(), 0);
  EXPECT_EQ(platform.PointerY(), MaxY);
}

TEST_F(PlatformTest, PointerIsVisibleOnlyWhenEveryHideWasFollowedByAShow) {
  Paint(Blue);
  platform.SetPointerShape(Crosshair());
  script.MoveTo(100, 100);
  DeliverAll();
  // A copy of the bare canvas. Nothing is drawn after this, so a composed frame differs from it
  // exactly when the pointer is in it.
  const auto canvasOnly = platform.canvas().Pixels();
  auto visible = [&] { return platform.ComposeFrame() != canvasOnly; };

  platform.MouseReset();
  platform.SetPointerShape(Crosshair());
  EXPECT_FALSE(visible()) << "reset leaves the pointer hidden";
  platform.ShowPointer();
  EXPECT_TRUE(visible());
  platform.HidePointer();
  // Hides are counted: after two of them the first show still leaves the pointer hidden, and only
  // the second brings it back.
  platform.HidePointer();
  platform.ShowPointer();
  EXPECT_FALSE(visible());
  platform.ShowPointer();
  EXPECT_TRUE(visible());
  // The count stops at visible. If this extra show were stored, the single hide below would only
  // use it up and the pointer would stay on the screen.
  platform.ShowPointer();  // one show too many does not outlast the next hide
  platform.HidePointer();
  EXPECT_FALSE(visible());
}

TEST_F(PlatformTest, PointerShapesAreDrawnFromTheirMasksAroundTheHotSpot) {
  Paint(Red);
  platform.ShowPointer();
  platform.SetPointerShape(Crosshair());
  script.MoveTo(100, 100);
  DeliverAll();
  // The cell starts at 93 because the hot spot, 7 pixels into the shape, lies at 100.
  EXPECT_EQ(Cell(platform.ComposeFrame(), 93, 93, Red), (std::vector<std::string>{
                                                            ".......W........",
                                                            ".......W........",
                                                            ".......W........",
                                                            ".......W........",
                                                            ".......W........",
                                                            ".......W........",
                                                            "................",
                                                            "WWWWWW...WWWWWW.",
                                                            "................",
                                                            ".......W........",
                                                            ".......W........",
                                                            ".......W........",
                                                            ".......W........",
                                                            ".......W........",
                                                            ".......W........",
                                                            "................",
                                                        }));
  platform.SetPointerShape(Arrow());
  // The mouse has not moved, but the arrow's hot spot is at 1, so its cell starts at 99.
  EXPECT_EQ(Cell(platform.ComposeFrame(), 99, 99, Red), (std::vector<std::string>{
                                                            "BB..............",
                                                            "BWB.............",
                                                            "BWWB............",
                                                            "BWWWB...........",
                                                            "BWWWWB..........",
                                                            "BWWWWWB.........",
                                                            "BWWWWWWB........",
                                                            "BWWWWWWWB.......",
                                                            "BWWWWWWWWB......",
                                                            "BWWWWWWWWWB.....",
                                                            "BWWWWWBB........",
                                                            "BWB.BWWB........",
                                                            "BB..BWWB........",
                                                            ".....BWWB.......",
                                                            ".....BWWB.......",
                                                            "......BWWB......",
                                                        }));
  // Both mask bits set invert the pixel under them; the canvas itself never changes.
  PointerShapeRec inverting;
  inverting.ScreenMask.fill(0xFFFF);
  inverting.ScreenMask[0] = 0xFFFF;
  // 0xC000 sets the two leftmost columns, and the screen mask keeps the pixels there. Red, 4,
  // XORed with 15 gives 11, which is light cyan.
  inverting.PointerMask[0] = 0xC000;
  platform.SetPointerShape(inverting);
  const auto frame = platform.ComposeFrame();
  EXPECT_EQ(Cell(frame, 100, 100, Red)[0], "II..............");
  EXPECT_EQ(frame[100 * ScreenWidth + 100], LightCyan);
  EXPECT_EQ(platform.canvas().GetPixel(100, 100), Red);
}

TEST_F(PlatformTest, PointerIsCutAtTheScreenEdge) {
  platform.ShowPointer();
  platform.SetPointerShape(Crosshair());
  // With the hot spot in the bottom left corner the shape starts at x -7. Its column 9 then falls
  // on x 2, and its row 5 on the line two above the last. The parts outside must be left out, not
  // wrapped to the other side of the frame.
  script.MoveTo(0, MaxY);
  DeliverAll();
  const auto frame = platform.ComposeFrame();
  EXPECT_EQ(frame[static_cast<size_t>(MaxY * ScreenWidth + 2)], White);  // the right arm
  EXPECT_EQ(frame[static_cast<size_t>((MaxY - 2) * ScreenWidth)], White);  // the upper arm
}

TEST_F(PlatformTest, PresentsOnlyWhatChangedAndAtMostOncePerFrame) {
  platform.KeyPressed();
  EXPECT_EQ(script.PresentCount(), 1) << "the first look presents";
  platform.KeyPressed();
  // Far more than a frame's time passes, so only the lack of a change can hold back the next
  // frame.
  script.SleepMs(100);
  platform.KeyPressed();
  EXPECT_EQ(script.PresentCount(), 1) << "nothing changed";

  platform.canvas().PutPixel(1, 1, White);
  platform.KeyPressed();
  EXPECT_EQ(script.PresentCount(), 2);
  platform.canvas().PutPixel(2, 2, White);
  platform.KeyPressed();  // a frame was just shown
  EXPECT_EQ(script.PresentCount(), 2);
  // The second pixel was drawn too soon after a frame and stayed pending. Once 16 ms have passed
  // the next poll shows it, and a poll of the mouse does so as well as one of the keyboard.
  script.SleepMs(16);
  platform.MouseMoved();
  EXPECT_EQ(script.PresentCount(), 3);
  EXPECT_EQ(script.LastFrame()[2 * ScreenWidth + 2], White);

  // Moving a visible pointer is a change; moving a hidden one is not.
  script.MoveTo(50, 50);
  platform.WaitForInput();
  script.SleepMs(16);
  platform.KeyPressed();
  EXPECT_EQ(script.PresentCount(), 3);
  // Showing the pointer counts as a change by itself, although neither the canvas nor the mouse
  // position changed.
  platform.ShowPointer();
  platform.KeyPressed();
  EXPECT_EQ(script.PresentCount(), 4);
  script.SleepMs(16);
  script.MoveTo(60, 50);
  platform.WaitForInput();
  script.SleepMs(16);
  platform.LeftPresses();
  EXPECT_EQ(script.PresentCount(), 5);
}

TEST_F(PlatformTest, LongWorkIsShownWhileItDrawsButAQuickRedrawOnlyWhenDone) {
  platform.KeyPressed();  // the first frame is shown
  script.SleepMs(100);
  // This look at the input restarts the time after which drawing presents by itself. Without it,
  // the 100 ms since the last frame could make the quick redraw below appear half done.
  platform.KeyPressed();  // the program looks at the input, then redraws
  for (int i = 0; i < 10; ++i) platform.canvas().PutPixel(i, 0, White);  // a quick redraw
  EXPECT_EQ(script.PresentCount(), 1);
  script.SleepMs(50);  // ...that turns out to be long work, a progress bar say
  // No input call follows before the count is checked, so the frame comes from the drawing call
  // itself. It already contains the pixel just drawn.
  platform.canvas().PutPixel(20, 0, White);
  EXPECT_EQ(script.PresentCount(), 2);
  EXPECT_EQ(script.LastFrame()[20], White);
  platform.canvas().PutPixel(21, 0, White);
  EXPECT_EQ(script.PresentCount(), 2) << "at most one frame per 16 ms";
  script.SleepMs(16);
  platform.canvas().PutPixel(22, 0, White);
  EXPECT_EQ(script.PresentCount(), 3);
}

TEST_F(PlatformTest, BlockingReadShowsTheLatestPictureThenFailsOnAnEmptyScript) {
  platform.KeyPressed();
  platform.canvas().PutPixel(5, 5, Yellow);  // drawn right after a frame
  // The pending picture must be out before the program blocks, or the user would be asked for a
  // key in front of an old screen. Only then does the empty script end the wait.
  EXPECT_THROW(platform.ReadKey(), ScriptExhausted);
  EXPECT_EQ(script.PresentCount(), 2);
  EXPECT_EQ(script.LastFrame()[5 * ScreenWidth + 5], Yellow);
  EXPECT_THROW(platform.WaitForInput(), ScriptExhausted);
}

TEST_F(PlatformTest, KeysArriveAsDosCodes) {
  script.Key('7').ExtendedKey(0x3C).Key(27);
  // A blocking read takes events from the script by itself, so no delivery is needed first. The
  // extended key is one event but two reads, 0 and then its scan code.
  EXPECT_EQ(platform.ReadKey(), '7');
  EXPECT_EQ(platform.ReadKey(), 0);
  EXPECT_EQ(platform.ReadKey(), 0x3C);
  EXPECT_FALSE(platform.KeyPressed()) << "the Esc is still with the scripted user";
  DeliverAll();
  EXPECT_TRUE(platform.KeyPressed());
  platform.FlushKeys();
  EXPECT_FALSE(platform.KeyPressed());
  // A blocking read lets mouse events by while it waits for the key.
  script.MoveTo(5, 6).Press().Key('a');
  EXPECT_EQ(platform.ReadKey(), 'a');
  EXPECT_EQ(platform.PointerX(), 5);
  EXPECT_EQ(platform.LeftPresses(), 1);
}

TEST_F(PlatformTest, DelayPassesTimeAndTakesOnlyTypedAheadKeys) {
  // The click separates the keys: the delay takes 27 and 'x', stops taking events at the click,
  // and so never reaches 'y'.
  script.Key(27).Key('x').Click(10, 10).Key('y');
  const uint64_t start = script.TicksMs();
  platform.Delay(250);
  EXPECT_GE(script.TicksMs(), start + 250);
  // The delay may overshoot, but by less than 16 ms.
  EXPECT_LT(script.TicksMs(), start + 250 + 16);
  ASSERT_TRUE(platform.KeyPressed());
  EXPECT_EQ(platform.ReadKey(), 27);
  EXPECT_EQ(platform.ReadKey(), 'x');
  EXPECT_FALSE(platform.KeyPressed());
  EXPECT_FALSE(script.Empty()) << "the click waits for the program to wait for it";
  // A delay keeps the window presenting.
  const int before = script.PresentCount();
  platform.canvas().PutPixel(0, 0, White);
  platform.Delay(50);
  EXPECT_EQ(script.PresentCount(), before + 1);
}

TEST_F(PlatformTest, WaitForInputReturnsAtOnceOnlyForInputNotYetSeen) {
  // The key read below consumes only the first event. It still counts as news for the next wait,
  // which therefore returns without touching the move.
  script.Key('x').MoveTo(3, 3);
  EXPECT_EQ(platform.ReadKey(), 'x');
  platform.WaitForInput();  // the key came in since the last return: no waiting
  EXPECT_FALSE(script.Empty());
  platform.WaitForInput();  // takes the move
  EXPECT_TRUE(script.Empty());
  EXPECT_EQ(platform.PointerX(), 3);
  // A right click that the loop never reads does not keep it spinning.
  script.Press(1);
  platform.WaitForInput();
  // The press was news for one wait only. Its count is still unread, yet this wait blocks again
  // and so runs into the empty script.
  EXPECT_THROW(platform.WaitForInput(), ScriptExhausted);
}

TEST_F(PlatformTest, ClosingTheWindowEndsEveryWait) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing and get the platform
    // as an argument.
    void (*wait)(Platform&);
  } cases[] = {
      {"ReadKey", [](Platform& p) { p.ReadKey(); }},
      {"WaitForInput", [](Platform& p) { p.WaitForInput(); }},
      {"Delay", [](Platform& p) { p.Delay(250); }},
  };
  // Closing is permanent, so each kind of wait gets a backend and platform of its own instead of
  // the fixture's.
  for (const auto& c : cases) {
    ScriptedBackend backend;
    Platform p(backend);
    backend.Close();
    EXPECT_THROW(c.wait(p), WindowClosed) << c.name;
    EXPECT_THROW(p.KeyPressed(), WindowClosed) << c.name << ": closed stays closed";
  }
}

TEST_F(PlatformTest, AProgramThatOnlyPollsFailsInsteadOfHanging) {
  // The key is in the script, but polling does not take it, so the loop below could never see it.
  // The scripted backend has to break the loop with its exception.
  script.Key('x');
  EXPECT_THROW(
      {
        while (!platform.KeyPressed()) {
        }
      },
      ScriptExhausted);
}

}  // namespace
}  // namespace zv::gfx
