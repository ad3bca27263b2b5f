// The 80x25 text page as the old console kept it: a character byte and colours per cell,
// the cursor, the current colours and the cursor shape, with the console's write rules
// (wrap at column 80, scroll at the bottom, BS, LF and CR as controls).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zv::con {

inline constexpr int Columns = 80;
inline constexpr int Rows = 25;

// Colours are the 16 text-mode colours by index (0 black, 1 blue, ... 7 light grey,
// 8..15 the bright ones); DefaultColour is whatever the terminal itself uses.
inline constexpr int8_t DefaultColour = -1;
inline constexpr int8_t Black = 0;
inline constexpr int8_t Blue = 1;

enum class CursorShape { Hidden, Underline, Block };

struct Cell {
  uint8_t ch = ' ';  // a code-page-437 byte, shown as its glyph whatever its value
  int8_t foreground = DefaultColour;
  int8_t background = Black;
  bool operator==(const Cell&) const = default;
};

class TextScreen {
 public:
  TextScreen();

  // Fills the page with spaces in the current colours and homes the cursor.
  void Clear();
  // 1-based, clamped to the page.
  void GotoXY(int column, int row);
  int WhereX() const { return column_; }
  int WhereY() const { return row_; }

  void SetForeground(int8_t colour) { foreground_ = colour; }
  void SetBackground(int8_t colour) { background_ = colour; }
  int8_t Foreground() const { return foreground_; }
  int8_t Background() const { return background_; }

  // Writes at the cursor in the current colours. Backspace (8) moves left without erasing
  // and stops at column 1, line feed (10) moves down, carriage return (13) goes to column 1,
  // bell (7) is ignored; every other byte is a character.
  void Write(std::string_view bytes);
  // Write, then carriage return and line feed.
  void WriteLine(std::string_view bytes = {});
  // Every byte a character, control bytes included (names are shown as they are stored).
  void WriteGlyphs(std::string_view bytes);

  void SetCursorShape(CursorShape shape) { cursorShape_ = shape; }
  CursorShape GetCursorShape() const { return cursorShape_; }

  const Cell& At(int column, int row) const;  // 1-based
  // The character bytes of a row (1-based), all 80 of them.
  std::string RowText(int row) const;

 private:
  void PutChar(uint8_t ch);
  void LineFeed();

  std::array<Cell, Columns * Rows> cells_{};
  int column_ = 1;
  int row_ = 1;
  int8_t foreground_ = DefaultColour;
  int8_t background_ = Black;
  CursorShape cursorShape_ = CursorShape::Underline;
};

}  // namespace zv::con
