// The 80x25 text console the programs write to: the text page with its write rules and a
// blocking key read in DOS codes. The page reaches the backend whenever the program waits
// for a key, so a run of writes shows as one picture, and when the cursor shape changes,
// which the old adapter showed at once.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/console/ConsoleBackend.h"
#include "platform/console/KeyCodes.h"
#include "platform/console/TextScreen.h"

namespace zv::con {

class Console {
 public:
  explicit Console(ConsoleBackend& backend) : backend_(backend) {}

  void Clear() { screen_.Clear(); }
  void GotoXY(int column, int row) { screen_.GotoXY(column, row); }
  int WhereX() const { return screen_.WhereX(); }
  int WhereY() const { return screen_.WhereY(); }
  void SetBackground(int8_t colour) { screen_.SetBackground(colour); }
  void SetForeground(int8_t colour) { screen_.SetForeground(colour); }
  void Write(std::string_view bytes) { screen_.Write(bytes); }
  void WriteLine(std::string_view bytes = {}) { screen_.WriteLine(bytes); }
  void WriteGlyphs(std::string_view bytes) { screen_.WriteGlyphs(bytes); }

  // The three cursor shapes of the old display adapter: none, the underline, the block.
  void CursorHidden() { SetCursorShape(CursorShape::Hidden); }
  void CursorUnderline() { SetCursorShape(CursorShape::Underline); }
  void CursorBlock() { SetCursorShape(CursorShape::Block); }

  // One byte per call, as DOS delivered keys: a character, or 0 and then, on the next
  // call, the scan code of an extended key. Shows the page before it waits.
  uint8_t ReadKey();

  const TextScreen& Screen() const { return screen_; }

 private:
  void SetCursorShape(CursorShape shape);

  ConsoleBackend& backend_;
  TextScreen screen_;
  std::optional<uint8_t> pendingScanCode_;
};

}  // namespace zv::con
