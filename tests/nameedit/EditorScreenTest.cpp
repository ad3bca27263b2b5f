// The list screen driven by scripted keys: moving and scrolling, editing a name, the
// duplicate check, the stock names and saving, looked at through the pages shown.
#include <gtest/gtest.h>

#include <string>

#include "nameedit/EditorScreen.h"
#include "nameedit/LineEditor.h"
#include "common/StockNames.h"
#include "platform/console/MemoryBackend.h"
#include "tests/common/TempDir.h"

namespace zv::nameedit {
namespace {

using con::ScanDel;
using con::ScanDown;
using con::ScanEnd;
using con::ScanHome;
using con::ScanIns;
using con::ScanLeft;
using con::ScanPgDn;
using con::ScanPgUp;
using con::ScanRight;
using con::ScanUp;

std::string Padded(std::string name, std::size_t width = NameLength) {
  name.resize(width, ' ');
  return name;
}

// Names that are all different: "Name 1" .. "Name 500".
NameTable DistinctNames() {
  // Replaces the stock names where the duplicate check is tested, so that the pairs reported are
  // those the test set up itself.
  NameTable table;
  for (int planet = 1; planet <= NameCount; ++planet) SetName(table, planet, "Name " + std::to_string(planet));
  return table;
}

// Tests queue their keys first and call Run last. The backend keeps one page per key waited for,
// so Shown(0) is the list before the first key, Shown(n) the page after n keys, and LastShown the
// page on which the final q was read. An extended key counts as one.
class EditorScreenTest : public ::testing::Test {
 protected:
  EditorScreenTest() { state.names = StockNames(); state.dir = dir.path(); }

  // Runs the list screen on the queued keys, then q.
  void Run() {
    // This q makes BrowseNames return. The empty queue checked afterwards shows that no earlier
    // key ended the list.
    keys.Key('q');
    con::Console console(keys);
    BrowseNames(state, console);
    ASSERT_TRUE(keys.Empty());
  }
  // The page shown while the program waited for the n-th key (0-based).
  const con::TextScreen& Shown(std::size_t n) const { return keys.Frames().at(n); }
  const con::TextScreen& LastShown() const { return keys.LastFrame(); }
  // The 40-character entry at column half (0 left, 1 right) of a row.
  static std::string Entry(const con::TextScreen& page, int row, int half) {
    return page.RowText(row).substr(static_cast<std::size_t>(half) * 40, 40);
  }
  // Looks at the whole width of the entry: half 0 covers columns 1 to 40 and half 1 columns 41 to
  // 80, since columns count from 1.
  static bool Highlighted(const con::TextScreen& page, int row, int half) {
    for (int c = 1; c <= 40; ++c)
      if (page.At(half * 40 + c, row).background != con::Blue) return false;
    return true;
  }

  test::TempDir dir;
  EditorState state;
  con::MemoryBackend keys;
};

TEST_F(EditorScreenTest, ListShowsFortyEntriesTheCurrentOnBlueAndTheHelpPanel) {
  Run();
  const con::TextScreen& page = Shown(0);
  // An entry is 40 columns wide: the number right-aligned in 4, a colon and a space, 20 for the
  // name and 14 blanks. Odd numbers stand left and even ones right, so 20 rows hold 40 entries.
  EXPECT_EQ(Entry(page, 1, 0), "   1: " + Padded("Ceti Alpha one") + std::string(14, ' '));
  EXPECT_EQ(Entry(page, 1, 1), "   2: " + Padded("Orionis I") + std::string(14, ' '));
  EXPECT_EQ(Entry(page, 20, 1), "  40: " + Padded(TrimName(NameOf(StockNames(), 40))) + std::string(14, ' '));
  EXPECT_TRUE(Highlighted(page, 1, 0));
  EXPECT_EQ(page.At(41, 1).background, con::Black);
  EXPECT_EQ(page.RowText(21), std::string(80, ' '));
  // The divider sits in column 45. In row 22 the first four columns belong to the prompt, so
  // substr(4) takes as many blanks away to keep the divider in line, and the cursor waits behind
  // the prompt in column 5.
  const std::string bar = std::string(44, ' ') + "\xB3 ";
  EXPECT_EQ(page.RowText(22), Padded(" -> " + bar.substr(4) + "[\x11\xC4\xD9] change name", 80));
  EXPECT_EQ(page.RowText(23), Padded(bar + "[C] check for dup names", 80));
  EXPECT_EQ(page.RowText(24), Padded(bar + "[O] use original names", 80));
  EXPECT_EQ(page.RowText(25), Padded(bar + "[S] save - [Q] quit", 80));
  EXPECT_EQ(page.At(1, 25).background, con::Black);
  EXPECT_EQ(page.WhereX(), 5);
  EXPECT_EQ(page.WhereY(), 22);
}

TEST_F(EditorScreenTest, EndFromTheFirstShowsTheLastFortyWithFiveHundredAtTheRightOfRowTwenty) {
  keys.ExtendedKey(ScanEnd);
  Run();
  const con::TextScreen& page = LastShown();
  // With 40 entries on a page, 500 is the last one when the page starts at 500 - 39 = 461.
  EXPECT_EQ(Entry(page, 1, 0).substr(0, 6), " 461: ");
  EXPECT_EQ(Entry(page, 20, 0).substr(0, 6), " 499: ");
  EXPECT_EQ(Entry(page, 20, 1), " 500: " + Padded("Fantasia") + std::string(14, ' '));
  EXPECT_TRUE(Highlighted(page, 20, 1));
  EXPECT_FALSE(Highlighted(page, 20, 0));
  EXPECT_EQ(state.cur, 500);
  EXPECT_EQ(state.top, 461);
}

TEST_F(EditorScreenTest, MovesStopAtTheirLimits) {
  // Up and Down move by a row, which is 2 entries, and do nothing when the target does not exist:
  // 2 - 2 = 0 keeps 2, and 499 + 2 = 501 keeps 499. The page keys move by 40 and stop at the ends
  // instead: 30 - 40 gives 1 and 480 + 40 gives 500.
  const struct {
    int from;
    uint8_t scanCode;
    int to;
  } cases[] = {
      {3, ScanUp, 1},     {2, ScanUp, 2},       {499, ScanDown, 499}, {498, ScanDown, 500},
      {30, ScanPgUp, 1},  {480, ScanPgDn, 500}, {100, ScanPgUp, 60},  {100, ScanPgDn, 140},
      {1, ScanLeft, 1},   {500, ScanRight, 500}, {7, ScanLeft, 6},    {250, ScanHome, 1},
  };
  for (const auto& c : cases) {
    EditorState moved;
    moved.names = StockNames();
    moved.cur = c.from;
    con::MemoryBackend script;
    script.ExtendedKey(c.scanCode).Key('q');
    con::Console console(script);
    BrowseNames(moved, console);
    EXPECT_EQ(moved.cur, c.to) << c.from << " key " << int(c.scanCode);
  }
}

TEST_F(EditorScreenTest, RightFromFortyScrollsToShowThreeToFortyTwo) {
  // 40 is the last entry of the first page. 41 needs one more row, so the top moves by a whole
  // row, from 1 to 3, and the page ends at 3 + 39 = 42. Numbers keep their side of the screen that
  // way.
  state.cur = 40;
  keys.ExtendedKey(ScanRight);
  Run();
  EXPECT_EQ(Entry(Shown(0), 1, 0).substr(0, 6), "   1: ");
  const con::TextScreen& page = LastShown();
  EXPECT_EQ(Entry(page, 1, 0).substr(0, 6), "   3: ");
  EXPECT_EQ(Entry(page, 20, 1).substr(0, 6), "  42: ");
  EXPECT_TRUE(Highlighted(page, 20, 0));  // 41, odd, in the left half
  EXPECT_EQ(state.top, 3);
}

TEST_F(EditorScreenTest, EditingShowsTheFieldAndItsHelpOverThePanel) {
  SetName(state.names, 1, "Orion");
  // Enter opens the field, Ins switches to overwrite and the second Enter accepts, so pages 1 and
  // 2 show the field in its two modes and the last page is the list again.
  keys.Key(13).ExtendedKey(ScanIns).Key(13);
  Run();
  const con::TextScreen& editing = Shown(1);
  const std::string bar = std::string(44, ' ') + "\xB3 ";
  // The field is 20 wide, here 5 letters and 15 dots. With the 4 columns of the prompt that makes
  // 24, which is where the rest of the bar takes over.
  EXPECT_EQ(editing.RowText(22), Padded(" -> Orion" + std::string(15, '.') + bar.substr(24) +
                                            "[\x1B][\x1A][Pos1][End] move cursor", 80));
  EXPECT_EQ(editing.RowText(23), Padded(bar + "[Ins] toggle insert mode", 80));
  EXPECT_EQ(editing.RowText(24), Padded(bar + "[Esc] clear input", 80));
  EXPECT_EQ(editing.RowText(25), Padded(bar + "[\x11\xC4\xD9] accept input", 80));
  EXPECT_EQ(editing.WhereX(), 10);  // after the text
  EXPECT_EQ(editing.WhereY(), 22);
  EXPECT_EQ(editing.GetCursorShape(), con::CursorShape::Underline);
  EXPECT_EQ(Shown(2).GetCursorShape(), con::CursorShape::Block);  // overwrite mode
  EXPECT_EQ(LastShown().GetCursorShape(), con::CursorShape::Underline);
  EXPECT_EQ(LastShown().RowText(22).substr(0, 4), " -> ");
}

TEST_F(EditorScreenTest, OrionBecomesOrionPrime) {
  SetName(state.names, 1, "Orion");
  // The field opens with the cursor behind the text, so typing appends: 5 + 6 = 11 characters,
  // which the table fills up with 9 spaces.
  keys.Key(13).Text(" Prime").Key(13);
  Run();
  EXPECT_EQ(NameOf(state.names, 1), "Orion Prime" + std::string(9, ' '));
  EXPECT_EQ(Entry(LastShown(), 1, 0).substr(0, 17), "   1: Orion Prime");
}

TEST_F(EditorScreenTest, AnEmptiedFieldLeavesTheNameAsItWas) {
  // Accepting an empty field or one with nothing but spaces means no change, not a blank name.
  // Each round opens with the stored name again, "Orionis I", which is why the last one needs nine
  // backspaces.
  const std::string before = NameOf(state.names, 2);
  state.cur = 2;
  keys.Key(13).Key(27).Key(13);                  // Esc empties the field
  keys.Key(13).Key(27).Text("   ").Key(13);      // only spaces
  keys.Key(13).Text("\b\b\b\b\b\b\b\b\b").Key(13);  // all of it backspaced away
  Run();
  EXPECT_EQ(NameOf(state.names, 2), before);
}

TEST_F(EditorScreenTest, AFullFieldTakesNoMoreCharactersInEitherMode) {
  // These 20 letters fill the field exactly. In the third round the x is typed over the T and
  // would not lengthen the text, yet a full field refuses it as well.
  const std::string full = "ABCDEFGHIJKLMNOPQRST";
  SetName(state.names, 1, full);
  keys.Key(13).Text("xy").Key(13);                                        // insert mode, at the end
  keys.Key(13).ExtendedKey(ScanHome).Text("x").Key(13);                   // insert mode, at the start
  keys.Key(13).ExtendedKey(ScanIns).ExtendedKey(ScanLeft).Text("x").Key(13);  // overwrite, in the middle
  Run();
  EXPECT_EQ(NameOf(state.names, 1), full);
}

TEST_F(EditorScreenTest, ShiftedCommandLettersDoNothing) {
  keys.Text("SCOQ");
  // A name that differs from the stock one; otherwise an unwanted reset would leave the table
  // equal and go unnoticed.
  SetName(state.names, 5, "Changed");
  const NameTable before = state.names;
  Run();
  EXPECT_TRUE(dir.Entries().empty());  // Shift+S does not save
  EXPECT_EQ(state.names, before);      // Shift+O does not reset
  EXPECT_EQ(keys.Frames().size(), 5u); // Shift+C showed no check, Shift+Q did not quit
  EXPECT_EQ(LastShown().RowText(22).substr(0, 4), " -> ");
}

TEST_F(EditorScreenTest, OriginalNamesComeBackAndCurAndTopStay) {
  state.cur = 100;
  keys.Key(13).Text("Mine").Key(13).Key('o');
  Run();
  EXPECT_EQ(state.names, StockNames());
  EXPECT_EQ(state.cur, 100);
  // The page that ends with 100 starts at 100 - 39 = 61, and going back to the stock names does
  // not scroll it.
  EXPECT_EQ(state.top, 61);
}

TEST_F(EditorScreenTest, SaveWritesTheTableAndReportsOk) {
  SetName(state.names, 1, "Orion");
  // 10000 bytes are 500 names of 20 characters with nothing between them. The save must go into
  // this file instead of adding a PLANET.NM beside it.
  dir.Write("planet.nm", std::string(10000, 'o'));  // the existing file, in its own letter case
  keys.Key('s').Key(' ');
  Run();
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"planet.nm"});
  EXPECT_EQ(dir.Read("planet.nm"), std::string(state.names.begin(), state.names.end()));
  const con::TextScreen& message = Shown(1);
  EXPECT_EQ(message.RowText(22).substr(0, 26), "Saving PLANET.NM...ok.    ");
  EXPECT_EQ(message.RowText(23).substr(0, 17), "Press any key... ");
  EXPECT_EQ(LastShown().RowText(22).substr(0, 4), " -> ");  // the list again
}

TEST_F(EditorScreenTest, FailedSaveSaysSoAndKeepsTheTable) {
  // The directory does not exist, so the write fails. The editor reports that and goes on to the
  // list, with the edited table still in memory.
  state.dir = dir.path() / "missing";
  SetName(state.names, 3, "Kept");
  const NameTable before = state.names;
  keys.Key('s').Key(' ');
  Run();
  EXPECT_EQ(Shown(1).RowText(22).substr(0, 27), "Saving PLANET.NM...failed. ");
  EXPECT_EQ(state.names, before);
}

TEST_F(EditorScreenTest, ThreeEqualNamesGiveThreePairsInOrder) {
  state.names = DistinctNames();
  // Three equal names make 3 * 2 / 2 = 3 pairs, each listed once with the smaller number first.
  // The list starts in row 2, and "Done." takes the row after the last pair.
  for (int planet : {10, 20, 30}) SetName(state.names, planet, "Vega");
  keys.Key('c').Key(' ');
  Run();
  const con::TextScreen& report = Shown(1);
  EXPECT_EQ(report.RowText(2).substr(0, 29), " 10= 20: " + Padded("Vega"));
  EXPECT_EQ(report.RowText(3).substr(0, 29), " 10= 30: " + Padded("Vega"));
  EXPECT_EQ(report.RowText(4).substr(0, 29), " 20= 30: " + Padded("Vega"));
  EXPECT_EQ(TrimName(report.RowText(5)), "Done.");
  EXPECT_EQ(report.GetCursorShape(), con::CursorShape::Underline);
  // The cursor is hidden as the check starts, on its cleared page, and comes back for the wait.
  ASSERT_EQ(keys.ShapeChanges().size(), 2u);
  EXPECT_EQ(keys.ShapeChanges()[0].GetCursorShape(), con::CursorShape::Hidden);
  EXPECT_EQ(TrimName(keys.ShapeChanges()[0].RowText(1)), "");
  EXPECT_EQ(keys.ShapeChanges()[1].GetCursorShape(), con::CursorShape::Underline);
}

TEST_F(EditorScreenTest, LetterCaseAndZeroBytesMakeNamesDifferent) {
  state.names = DistinctNames();
  SetName(state.names, 1, "Vega");
  SetName(state.names, 2, "VEGA");
  // The length 5 is needed: a string built from the literal alone would end at the zero byte and
  // equal planet 1's name. With no pair found, "Done." moves up to row 2.
  SetName(state.names, 3, std::string("Vega\0", 5));  // what other tools write
  keys.Key('c').Key(' ');
  Run();
  EXPECT_EQ(TrimName(Shown(1).RowText(2)), "Done.");
}

TEST_F(EditorScreenTest, AnExtendedKeyEndsTheWaitWithItsSecondCode) {
  state.cur = 50;
  // An extended key arrives as two codes. If the wait took just the first, the second would reach
  // the list as a key of its own and add a fourth page.
  keys.Key('c').ExtendedKey(ScanDown);
  Run();
  EXPECT_EQ(state.cur, 50);  // the Down did not reach the list
  EXPECT_EQ(keys.Frames().size(), 3u);
}

TEST(EditLine, KeysMoveInsertAndDelete) {
  // Editing starts in insert mode behind the initial text. The zero byte needs a string with an
  // explicit length of 1, since a plain literal would end there, and "\x1b" stands apart from
  // "Deneb" because the hex escape would otherwise swallow the D and the e.
  const struct {
    const char* initial;
    std::string keys;  // "\0" + scan code for an extended key
    const char* result;
  } cases[] = {
      {"Vega", "\b", "Veg"},
      {"Vega", std::string("\0", 1) + char(ScanHome) + "\b" + "X", "XVega"},   // Backspace at 1 does nothing
      {"Vega", std::string("\0", 1) + char(ScanDel), "Vega"},                   // Del past the end
      {"Vega", std::string("\0", 1) + char(ScanHome) + std::string("\0", 1) + char(ScanDel), "ega"},
      {"Vega", std::string("\0", 1) + char(ScanRight) + "!", "Vega!"},          // Right stops after the end
      {"Vega", std::string("\0", 1) + char(ScanLeft) + std::string("\0", 1) + char(ScanIns) + "X", "VegX"},
      {"Vega", std::string("\0", 1) + char(ScanIns) + "ns", "Vegans"},          // overwrite appends at the end
      {"Vega", std::string("\0", 1) + char(ScanHome) + std::string("\0", 1) + char(ScanEnd) + "s", "Vegas"},
      {"Vega", "\x1b" "Deneb", "Deneb"},
      {"Vega", "\x01\t", "Vega\x01\t"},  // control codes other than 8, 13 and 27 are characters
      {"", std::string("\0", 1) + char(0x3B) + "a", "a"},  // other extended keys do nothing
  };
  for (const auto& c : cases) {
    con::MemoryBackend script;
    // Turns the string into key presses: a zero byte is not sent itself but makes the byte after
    // it an extended key.
    bool extended = false;
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
      if (c.keys[i] == '\0') {
        extended = true;
        continue;
      }
      if (extended) {
        script.ExtendedKey(static_cast<uint8_t>(c.keys[i]));
        extended = false;
      } else {
        script.Key(static_cast<uint8_t>(c.keys[i]));
      }
    }
    script.Key(13);
    con::Console console(script);
    // EditLine draws its field from the cursor position, so column 5 is index 4 of the row text
    // read back below.
    console.GotoXY(5, 22);
    EXPECT_EQ(EditLine(console, 20, c.initial), c.result) << c.initial << " / " << c.keys.size();
    const std::string result = c.result;
    EXPECT_EQ(console.Screen().RowText(22).substr(4, 20), result + std::string(20 - result.size(), '.'));
  }
}

}  // namespace
}  // namespace zv::nameedit
