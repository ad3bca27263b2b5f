// The list screen and editing a name.
#include "nameedit/EditorScreen.h"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "common/TextUtil.h"
#include "nameedit/LineEditor.h"
#include "nameedit/NameCommands.h"
#include "platform/console/KeyCodes.h"

namespace zv::nameedit {

namespace {

// Runs the name list as a loop that redraws the page, reads one key and acts on it, with
// EditorState carrying the names, the current planet and the scroll position from one round to the
// next. Move changes only cur; Scroll then has to run before WriteList so that top follows it.
// Commands that write over the page clear it when they finish, and the next round draws it again.
constexpr int ShownNames = 40;
// Forty cells of 40 columns fill rows 1 to 20 of an 80-column page; the line end after the list
// then leads to row 22, where the help starts.
constexpr int PanelRow = 22;
constexpr std::string_view Prompt = " -> ";

// Each line: 44 spaces, a vertical line, a space and the text.
constexpr std::array<std::string_view, 4> BrowseHelp = {
    "[\x11\xC4\xD9] change name", "[C] check for dup names", "[O] use original names", "[S] save - [Q] quit"};
// The padding hides the browse help underneath, as the page is not cleared before editing: without
// it, "[Esc] clear input" would leave "names" of the third line visible.
constexpr std::array<std::string_view, 4> EditHelp = {
    "[\x1B][\x1A][Pos1][End] move cursor", "[Ins] toggle insert mode", "[Esc] clear input         ",
    "[\x11\xC4\xD9] accept input        "};

void WriteHelp(con::Console& console, const std::array<std::string_view, 4>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    console.WriteGlyphs(std::string(44, ' ') + "\xB3 ");
    console.WriteGlyphs(lines[i]);
    // No line end after the last line: it would scroll the page.
    if (i + 1 < lines.size()) console.WriteLine();
  }
}

// Keeps the row of Cur (its odd and even planet) on the screen.
void Scroll(EditorState& state) {
  // Rounds cur down to the odd planet of its row, which keeps top odd. For cur = 42, r1 is 41 and
  // r2 is 42; with top = 1 the last name shown is 40, so top becomes 3.
  const int r1 = ((state.cur + 1) / 2) * 2 - 1;
  const int r2 = r1 + 1;
  if (state.top > r1) state.top = r1;
  if (state.top + ShownNames - 1 < r2) state.top = r2 - ShownNames + 1;
}

void WriteList(const EditorState& state, con::Console& console) {
  for (int i = state.top; i < state.top + ShownNames; ++i) {
    console.SetBackground(i == state.cur ? con::Blue : con::Black);
    char number[8];
    std::snprintf(number, sizeof number, "%4d: ", i);
    console.Write(number);
    console.WriteGlyphs(NameOf(state.names, i));
    console.Write(std::string(14, ' '));
  }
}

void EditName(EditorState& state, con::Console& console) {
  console.GotoXY(1, PanelRow);
  WriteHelp(console, EditHelp);
  console.GotoXY(1, PanelRow);
  console.Write(Prompt);
  // Trimmed so that the cursor starts right behind the name and the padding does not fill the
  // field.
  const std::string edited = EditLine(console, NameLength, TrimName(NameOf(state.names, state.cur)));
  // A name cannot be made blank: an empty field leaves it as it was.
  if (!TrimName(edited).empty()) SetName(state.names, state.cur, edited);
  // Removes the longer edit help, which the browse help would not fully cover.
  console.Clear();
}

void Move(EditorState& state, uint8_t scanCode) {
  int& cur = state.cur;
  switch (scanCode) {
    case con::ScanHome: cur = 1; break;
    case con::ScanEnd: cur = NameCount; break;
    case con::ScanLeft: if (cur > 1) --cur; break;
    case con::ScanRight: if (cur < NameCount) ++cur; break;
    // Steps of two stay in the same column; in the first row the key does nothing.
    case con::ScanUp: if (cur > 2) cur -= 2; break;
    case con::ScanDown: if (cur < NameCount - 1) cur += 2; break;
    case con::ScanPgUp: cur = MaxLong(cur - ShownNames, 1); break;
    case con::ScanPgDn: cur = MinLong(cur + ShownNames, NameCount); break;
    default: break;
  }
}

}  // namespace

void BrowseNames(EditorState& state, con::Console& console) {
  console.Clear();
  for (;;) {
    console.GotoXY(1, 1);
    Scroll(state);
    WriteList(state, console);
    // If the last cell shown is the current one, the background is still blue here and would
    // colour the help.
    console.SetBackground(con::Black);
    console.WriteLine();
    WriteHelp(console, BrowseHelp);
    console.GotoXY(1, PanelRow);
    console.Write(Prompt);
    const uint8_t key = console.ReadKey();
    // A zero announces an extended key, whose scan code must be fetched by a second read.
    if (key == 0) {
      Move(state, console.ReadKey());
      continue;
    }
    // Only the lower-case letters are commands.
    switch (key) {
      case con::KeyEnter: EditName(state, console); break;
      case 'c': CheckDuplicateNames(state.names, console); break;
      case 'o': UseStockNames(state.names); break;
      case 's': SaveNames(state.names, state.dir, console); break;
      case 'q': return;
      default: break;
    }
  }
}

}  // namespace zv::nameedit
