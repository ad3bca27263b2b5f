// The console's write rules over the 80x25 page.
#include "platform/console/TextScreen.h"

#include <algorithm>

namespace zv::con {

namespace {
// Applies console output to a grid of 80 x 25 cells with a cursor that stays on the page. Write
// acts on the control bytes and passes the rest to PutChar, while WriteGlyphs sends every byte
// there. PutChar wraps at the right edge and leaves moving down or scrolling to LineFeed, so the
// cursor is valid for the next character.
constexpr uint8_t Bell = 7;
constexpr uint8_t Backspace = 8;
constexpr uint8_t LineFeedByte = 10;
constexpr uint8_t CarriageReturn = 13;
}  // namespace

TextScreen::TextScreen() { Clear(); }

void TextScreen::Clear() {
  cells_.fill(Cell{' ', foreground_, background_});
  column_ = 1;
  row_ = 1;
}

void TextScreen::GotoXY(int column, int row) {
  column_ = std::clamp(column, 1, Columns);
  row_ = std::clamp(row, 1, Rows);
}

void TextScreen::Write(std::string_view bytes) {
  for (char c : bytes) {
    const auto ch = static_cast<uint8_t>(c);
    switch (ch) {
      case Bell:
        break;
      case Backspace:
        if (column_ > 1) --column_;
        break;
      case LineFeedByte:
        LineFeed();
        break;
      case CarriageReturn:
        column_ = 1;
        break;
      default:
        PutChar(ch);
    }
  }
}

void TextScreen::WriteLine(std::string_view bytes) {
  Write(bytes);
  // Text ending in column 80 has already wrapped, so 80 characters written from column 1 leave an
  // empty row below.
  Write("\r\n");
}

void TextScreen::WriteGlyphs(std::string_view bytes) {
  for (char c : bytes) PutChar(static_cast<uint8_t>(c));
}

const Cell& TextScreen::At(int column, int row) const {
  return cells_[static_cast<size_t>((std::clamp(row, 1, Rows) - 1) * Columns + std::clamp(column, 1, Columns) - 1)];
}

std::string TextScreen::RowText(int row) const {
  std::string text(Columns, ' ');
  for (int c = 1; c <= Columns; ++c) text[static_cast<size_t>(c - 1)] = static_cast<char>(At(c, row).ch);
  return text;
}

void TextScreen::PutChar(uint8_t ch) {
  // Cells are stored row by row: row 2, column 1 is index 80.
  cells_[static_cast<size_t>((row_ - 1) * Columns + column_ - 1)] = Cell{ch, foreground_, background_};
  // Like the old console, the cursor moves on at once: past column 80 to the next row,
  // past the last row by scrolling the page up.
  if (++column_ > Columns) {
    column_ = 1;
    LineFeed();
  }
}

void TextScreen::LineFeed() {
  if (row_ < Rows) {
    ++row_;
    return;
  }
  std::copy(cells_.begin() + Columns, cells_.end(), cells_.begin());
  // The new bottom row takes the current colours, not those of the row above.
  std::fill(cells_.end() - Columns, cells_.end(), Cell{' ', foreground_, background_});
}

}  // namespace zv::con
