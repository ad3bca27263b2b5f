// The line editor.
#include "nameedit/LineEditor.h"

#include <cstddef>

#include "platform/console/KeyCodes.h"

namespace zv::nameedit {

// Edits the text in a loop that redraws the field, places the cursor and applies one key, until
// Enter returns the result. Two rules hold throughout: the text never grows beyond max, so the
// count of dots cannot go below zero, and p stays between 1 and one past the text's end.
std::string EditLine(con::Console& console, int maxLength, std::string text) {
  const auto max = static_cast<std::size_t>(maxLength > 0 ? maxLength : 0);
  if (text.size() > max) text.resize(max);
  const int x0 = console.WhereX();
  const int y0 = console.WhereY();
  std::size_t p = text.size() + 1;  // 1-based position of the cursor in the text
  bool insert = true;
  for (;;) {
    console.GotoXY(x0, y0);
    console.WriteGlyphs(text);
    console.WriteGlyphs(std::string(max - text.size(), '.'));
    // "Mars" opens with p = 5, so the cursor stands at x0 + 4, on the first dot.
    console.GotoXY(x0 + static_cast<int>(p) - 1, y0);
    if (insert) {
      console.CursorUnderline();
    } else {
      console.CursorBlock();
    }
    const uint8_t key = console.ReadKey();
    if (key == 0) {
      switch (console.ReadKey()) {
        case con::ScanHome: p = 1; break;
        case con::ScanEnd: p = text.size() + 1; break;
        case con::ScanLeft: if (p > 1) --p; break;
        case con::ScanRight: if (p <= text.size()) ++p; break;
        case con::ScanIns: insert = !insert; break;
        case con::ScanDel: if (p <= text.size()) text.erase(p - 1, 1); break;
        default: break;  // other extended keys do nothing
      }
      continue;
    }
    switch (key) {
      case con::KeyBackspace:
        // p moves left first, then the character now under it goes: from p = 4, p becomes 3 and
        // the third character is erased.
        if (p > 1) text.erase(--p - 1, 1);
        break;
      case con::KeyEsc:
        text.clear();
        p = 1;
        break;
      case con::KeyEnter:
        console.CursorUnderline();
        return text;
      default:
        // A full field takes nothing more, in overwrite mode not even over its own characters.
        if (text.size() >= max) break;
        // Behind the last character there is nothing to overwrite, so overwrite mode appends
        // there.
        if (insert || p > text.size()) {
          text.insert(p - 1, 1, static_cast<char>(key));
        } else {
          text[p - 1] = static_cast<char>(key);
        }
        ++p;
    }
  }
}

}  // namespace zv::nameedit
