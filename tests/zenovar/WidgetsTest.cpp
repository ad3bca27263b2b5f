// The prompt-strip widgets driven by scripted keys: what the fields show, how they edit and
// clamp, the choice field, the progress bar and the message box.
#include <gtest/gtest.h>

#include <functional>

#include "tests/zenovar/ScreenFixture.h"
#include "zenovar/Widgets.h"

namespace zv::test {
namespace {

// Keys are queued before the widget is called, since the widget runs until its closing key. If the
// script runs dry first, ScriptExhausted is thrown and the canvas keeps the unfinished state,
// which the tests use to look at a field in the middle of editing.
class WidgetsTest : public ScreenTest {
 protected:
  // Types the keys into a number field of a fresh dialog and returns the stored value.
  uint16_t EnterNumber(int32_t min, int32_t max, int32_t initial) {
    OpenDialog(app, "title");
    // 9999 is not the expected result of any case in the table, so a field that stored nothing
    // would be noticed.
    uint16_t value = 9999;
    DialogNumber(app, value, min, max, initial);
    CloseDialog(app);
    return value;
  }
};

TEST_F(WidgetsTest, NumberFieldShowsRangeValueDotsAndCursor) {
  OpenDialog(app, "#planets");
  uint16_t value = 0;
  EXPECT_THROW(DialogNumber(app, value, 100, 500, 500), gfx::ScriptExhausted);  // waits for a key
  EXPECT_TRUE(ShowsText(484, 180, "#planets", gfx::White, 484, 180, 639, 189));
  // "[100-500] " is ten characters of 8 pixels, so the field begins at 484 + 80 = 564. The
  // compared area ends at row 198 because the cursor line lies on row 199.
  EXPECT_TRUE(ShowsText(484, 190, "[100-500] 500..", gfx::White, 484, 190, 639, 198));
  // The cursor stands under the free place after "500": field at 564, position 4.
  EXPECT_EQ(Count(gfx::White, 484, 199, 639, 199), 9);
  // The fourth place begins at 564 + 3 * 8 = 588; the cursor runs from there to 596 inclusive,
  // which makes the nine pixels.
  EXPECT_EQ(At(588, 199), gfx::White);
  EXPECT_EQ(At(596, 199), gfx::White);
}

TEST_F(WidgetsTest, NumberFieldKeepsTheAcceptedValueVisible) {
  script.Key(Enter);
  OpenDialog(app, "#planets");
  uint16_t value = 0;
  DialogNumber(app, value, 100, 500, 500);
  EXPECT_EQ(value, 500);
  // This area includes row 199, so both the dots and the cursor must be gone once the value is
  // accepted.
  EXPECT_TRUE(ShowsText(484, 190, "[100-500] 500", gfx::White, 484, 190, 639, 199));
  // The drawing position returns to the start of the field, not to the end of the number.
  EXPECT_EQ(canvas().CurrentX(), 564);
  EXPECT_EQ(canvas().CurrentY(), 190);
}

struct NumberCase {
  const char* what;
  int32_t min, max, initial;
  std::vector<int> keys;  // a negative entry is an extended key by its scan code
  uint16_t expected;
};

TEST_F(WidgetsTest, NumberFieldEditsAndClamps) {
  // Each list of keys ends with Enter, which closes the field. Where max lies below min, max wins:
  // 300 is raised to 500 by the lower limit and then cut to 100 by the upper one. In the insertion
  // case, Left puts the position between the digits of 15, so typing 2 gives 125. An emptied field
  // counts as 0, which is then raised to min.
  const std::vector<NumberCase> cases = {
      {"Enter takes the initial value", 100, 500, 500, {Enter}, 500},
      {"a sixth digit does nothing", 0, 65535, 12345, {'6', Enter}, 12345},
      {"Esc empties the field, so Enter gives min", 100, 500, 300, {Esc, Enter}, 100},
      {"max below min gives max", 500, 100, 300, {Enter}, 100},
      {"max below min gives max whatever is typed", 500, 100, 300, {Esc, '7', Enter}, 100},
      {"an initial value above max comes back as max", 0, 100, 300, {Enter}, 100},
      {"digits go in at the position", 0, 1000, 15, {-ScanLeft, '2', Enter}, 125},
      {"Home then a digit inserts at the front", 0, 1000, 5, {-ScanHome, '1', Enter}, 15},
      {"Backspace at position 1 does nothing", 0, 1000, 42, {-ScanHome, Backspace, Enter}, 42},
      {"Delete at the end does nothing", 0, 1000, 42, {-ScanDelete, Enter}, 42},
      {"Delete removes the character at the position", 0, 1000, 42, {-ScanHome, -ScanDelete, Enter}, 2},
      {"Backspace removes the character before", 0, 1000, 42, {Backspace, '7', Enter}, 47},
      {"End after Home goes back to the end", 0, 1000, 4, {-ScanHome, -ScanEnd, '1', Enter}, 41},
      {"Right stops at the end", 0, 1000, 4, {-ScanHome, -ScanRight, -ScanRight, '1', Enter}, 41},
      {"Left stops at the start", 0, 1000, 4, {-ScanLeft, -ScanLeft, '1', Enter}, 14},
      {"letters and other extended keys are ignored", 0, 1000, 4, {'a', ' ', -0x48, '2', Enter}, 42},
      {"a typed value above max is clamped", 0, 500, 0, {Esc, '9', '9', '9', Enter}, 500},
  };
  for (const NumberCase& c : cases) {
    for (int k : c.keys) {
      if (k < 0) script.ExtendedKey(static_cast<uint8_t>(-k));
      else script.Key(static_cast<uint8_t>(k));
    }
    EXPECT_EQ(EnterNumber(c.min, c.max, c.initial), c.expected) << c.what;
    // Enter is the last key, so anything left here means the field closed too early.
    EXPECT_TRUE(script.Empty()) << c.what;
  }
}

// Control character 1 is stored like a letter and takes a place: a, b, it and c to g fill all
// eight, so h, i and j are dropped. The old content of the variable does not appear, since the
// field starts from the empty text passed in.
TEST_F(WidgetsTest, TextFieldTakesControlCharactersAndStopsAtItsWidth) {
  script.Text("ab").Key(1).Text("cdefghij").Key(Enter);
  OpenDialog(app, "file name");
  std::string text = "old";
  DialogText(app, text, 8, "");
  // The literal is split because a hex escape takes in every hex digit that follows, and c, d, e
  // and f are all hex digits.
  EXPECT_EQ(text, std::string("ab\x01" "cdefg"));
  // The field is cleared and the position left at its start.
  EXPECT_EQ(Count(gfx::White, 484, 190, 639, 200), 0);
  EXPECT_EQ(canvas().CurrentX(), 484);
  EXPECT_EQ(canvas().CurrentY(), 190);
}

TEST_F(WidgetsTest, TextFieldShowsDotsForFreePlaces) {
  OpenDialog(app, "file name");
  std::string text;
  EXPECT_THROW(DialogText(app, text, 8, ""), gfx::ScriptExhausted);
  EXPECT_TRUE(ShowsText(484, 190, "........", gfx::White, 484, 190, 639, 198));
  EXPECT_EQ(Count(gfx::White, 484, 199, 639, 199), 9);
  EXPECT_EQ(At(484, 199), gfx::White);
}

TEST_F(WidgetsTest, TextFieldEscClearsAndBackspaceEdits) {
  // Esc drops "abc", Backspace turns "xyz" into "xy", and Home puts the dash in front.
  script.Text("abc").Key(Esc).Text("xyz").Key(Backspace).ExtendedKey(ScanHome).Text("-").Key(Enter);
  OpenDialog(app, "file name");
  std::string text;
  DialogText(app, text, 8, "");
  EXPECT_EQ(text, "-xy");
}

// Padding brings "random" to the 11 characters of the other two, so the right triangle falls in
// the same column for each option.
const std::vector<std::string> Placements = {"in a circle", "random     ", "symmetrical"};

TEST_F(WidgetsTest, ChoiceStartsAtOneAndShowsTheTriangles) {
  OpenDialog(app, "homeworlds");
  // The variable comes in as 2, yet option 1 is shown: the incoming value does not preselect
  // anything.
  uint16_t choice = 2;
  EXPECT_THROW(DialogChoice(app, choice, Placements), gfx::ScriptExhausted);
  EXPECT_TRUE(ShowsText(484, 190, " \x11  in a circle  \x10", gfx::White, 484, 190, 639, 200));
}

TEST_F(WidgetsTest, ChoiceWrapsRoundBothWays) {
  struct Case { std::vector<uint8_t> scans; uint16_t expected; };
  // Left from 1 wraps to 3, and Right from 3 wraps to 1. Left, Left, Right goes 3, 2, 3. Home and
  // Delete, like the 9 typed afterwards, leave the choice alone.
  const std::vector<Case> cases = {
      {{}, 1}, {{ScanLeft}, 3}, {{ScanRight}, 2}, {{ScanRight, ScanRight, ScanRight}, 1},
      {{ScanLeft, ScanLeft, ScanRight}, 3}, {{ScanHome, ScanDelete}, 1},
  };
  for (const Case& c : cases) {
    for (uint8_t scan : c.scans) script.ExtendedKey(scan);
    script.Text("9").Key(Enter);  // other keys change nothing
    OpenDialog(app, "homeworlds");
    uint16_t choice = 2;
    DialogChoice(app, choice, Placements);
    EXPECT_EQ(choice, c.expected);
    // The whole strip, label line included, is black again.
    EXPECT_EQ(Count(gfx::Black, 484, 180, 639, 200), 156 * 21);
    CloseDialog(app);
  }
}

TEST_F(WidgetsTest, ChoiceShowsOptionThreeAfterLeft) {
  script.ExtendedKey(ScanLeft);
  OpenDialog(app, "homeworlds");
  uint16_t choice = 0;
  EXPECT_THROW(DialogChoice(app, choice, Placements), gfx::ScriptExhausted);
  EXPECT_TRUE(ShowsText(484, 190, " \x11  symmetrical  \x10", gfx::White, 484, 190, 639, 200));
}

TEST_F(WidgetsTest, ProgressOpensWithTitleFrameAndAQuarterSecondWait) {
  // Time is read from the scripted backend's clock, the one behind the platform under test, and
  // only the difference counts.
  const uint64_t before = script.TicksMs();
  OpenProgress(app, "placing planets");
  EXPECT_GE(script.TicksMs() - before, 250u);
  EXPECT_TRUE(ShowsText(484, 180, "placing planets", gfx::White, 484, 180, 639, 189));
  // The top and bottom edges span all 156 columns including the corners, so the sides are counted
  // only on the nine rows between them. That leaves columns 485 to 638 and rows 191 to 199 for the
  // bar.
  EXPECT_EQ(Count(gfx::White, 484, 190, 639, 190), 156);
  EXPECT_EQ(Count(gfx::White, 484, 200, 639, 200), 156);
  EXPECT_EQ(Count(gfx::White, 484, 191, 484, 199), 9);
  EXPECT_EQ(Count(gfx::White, 639, 191, 639, 199), 9);
  CloseProgress(app);
  EXPECT_EQ(Count(gfx::Black, 484, 180, 639, 200), 156 * 21);
}

TEST_F(WidgetsTest, ProgressBarFollowsTheFormulaAndIsClamped) {
  struct Case { int32_t current, total; int lastBlue; };  // lastBlue 484: none
  // The ends fit 484 plus 153 * current / total, rounded: 250 of 500 gives 76.5, so 77 columns and
  // an end at 561. A complete bar stops at 637, leaving column 638 black. A total of zero or less
  // counts as complete, even for -3 of -7, whose quotient would be under a half. The INT32 limits
  // would overflow if scaled in 32 bits.
  const std::vector<Case> cases = {
      {1, 500, 484},   {500, 500, 637}, {250, 500, 561}, {1, 2, 561},
      {-5, 10, 484},   {20, 10, 637},   {0, 0, 637},     {-3, -7, 637},
      {INT32_MIN, INT32_MAX, 484}, {INT32_MAX, 1, 637},
  };
  OpenProgress(app, "working");
  // All cases share one box and the ends go down as well as up, so a step must also blacken
  // columns that an earlier, longer bar had filled.
  for (const Case& c : cases) {
    StepProgress(app, c.current, c.total);
    for (int x = 485; x <= 638; ++x) {
      const uint8_t expected = x <= c.lastBlue ? gfx::Blue : gfx::Black;
      ASSERT_EQ(At(x, 195), expected) << c.current << "/" << c.total << " at x " << x;
    }
    // Counts the whole inside of the frame, so a blue pixel left over in a row other than 195 is
    // caught too.
    EXPECT_EQ(Count(gfx::Blue, 485, 191, 638, 199), 9 * (c.lastBlue - 484));
    EXPECT_EQ(At(484, 195), gfx::White);  // the frame stays
    EXPECT_EQ(At(639, 195), gfx::White);
  }
  CloseProgress(app);
}

// A step draws only what changed since the last one, as long as nothing else drew.
TEST_F(WidgetsTest, ProgressBarIsWholeAgainAfterOtherDrawingAndInANewBox) {
  // Blue up to the end and black after it must together fill the nine rows completely; a pixel of
  // a third colour, such as leftover yellow, makes one of the counts fall short.
  auto barIs = [&](int lastBlue) {
    return Count(gfx::Blue, 485, 191, lastBlue, 199) == 9 * (lastBlue - 484) &&
           Count(gfx::Black, lastBlue + 1, 191, 638, 199) == 9 * (638 - lastBlue);
  };
  OpenProgress(app, "working");
  StepProgress(app, 250, 500);
  canvas().SetFillColor(gfx::Yellow);
  canvas().Bar(480, 185, 639, 195);  // over the bar and its frame
  // The same values as before, so the bar's end has not moved. Comparing ends alone would find
  // nothing to draw and leave the yellow in place.
  StepProgress(app, 250, 500);
  EXPECT_TRUE(barIs(561));
  // Three fifths of 153 is 91.8, rounded to 92, which puts the end at 576.
  StepProgress(app, 300, 500);
  EXPECT_TRUE(barIs(576));
  CloseProgress(app);

  OpenProgress(app, "again");
  StepProgress(app, 300, 500);  // the same end as the last bar, in a cleared strip
  EXPECT_TRUE(barIs(576));
  CloseProgress(app);
}

TEST_F(WidgetsTest, MessageShowsTwoLightRedLinesOnBlack) {
  canvas().SetColor(gfx::Yellow);
  // Text already in the strip shows that the message clears its background first; the comparison
  // below is against black and would fail on any yellow left behind.
  canvas().OutTextXY(484, 180, "before");
  EXPECT_THROW(ShowMessage(app, "Save failed!", "-> XYPLAN.DAT"), gfx::ScriptExhausted);
  EXPECT_TRUE(ShowsText(484, 180, "Save failed!", gfx::LightRed, 484, 180, 639, 189));
  EXPECT_TRUE(ShowsText(484, 190, "-> XYPLAN.DAT", gfx::LightRed, 484, 190, 639, 200));
}

TEST_F(WidgetsTest, MessageWaitsForOneKeyAndPutsBackWhatWasThere) {
  canvas().SetColor(gfx::Yellow);
  canvas().OutTextXY(484, 180, "before");
  canvas().SetColor(gfx::Cyan);
  // The frame crosses both message lines and touches row 200, the last row of the strip, so
  // restoring only the text lines would leave a difference.
  canvas().Rectangle(500, 188, 620, 200);
  const auto before = canvas().Pixels();

  script.ExtendedKey(ScanF2);  // an extended key is one press
  ShowMessage(app, "User Break!", "-> loading defaults");
  EXPECT_TRUE(script.Empty());
  EXPECT_TRUE(canvas().Pixels() == before);
}

TEST_F(WidgetsTest, MessageAlsoEndsOnAClickMadeWhileItShows) {
  const struct {
    const char* what;
    bool pressBefore;                        // a press counted before the message appears
    std::function<void(gfx::ScriptedBackend&)> answer;
    bool endsOnTheFirstEvent;                // else a key scripted after it ends the message
  } cases[] = {
      {"a left click", false, [](gfx::ScriptedBackend& s) { s.Press(0); }, true},
      {"a right click", false, [](gfx::ScriptedBackend& s) { s.Press(1); }, true},
      {"a pointer move is no click", false, [](gfx::ScriptedBackend& s) { s.MoveTo(10, 10); }, false},
      {"a press from before does not count", true, [](gfx::ScriptedBackend&) {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto before = canvas().Pixels();
    if (c.pressBefore) {
      // The wait moves the press from the script into the platform before the message opens. The
      // message must therefore look for presses newer than its own start, not for any press still
      // unread.
      script.Press(0);
      app.platform.WaitForInput();  // the driver has counted it; nobody has read it
    }
    c.answer(script);
    // If a move or the old press wrongly ended the message, this key would stay in the script and
    // the check for an empty script would fail.
    if (!c.endsOnTheFirstEvent) script.Key(' ');
    ShowMessage(app, "Save failed!", "-> XYPLAN.DAT");
    EXPECT_TRUE(script.Empty());  // the key after a move or an old press was what ended it
    EXPECT_TRUE(canvas().Pixels() == before);
    // Drops input nobody has read, so it cannot influence the next case, which uses the same
    // platform.
    app.platform.FlushInput();
  }
}

}  // namespace
}  // namespace zv::test
