// What a console backend provides below the text page: show a page and deliver one key at
// a time in DOS terms. The ncurses terminal and the in-memory test backend implement it.
#pragma once

#include <array>
#include <cstdint>

#include "platform/console/TextScreen.h"

namespace zv::con {

struct KeyPress {
  std::array<uint8_t, 2> bytes{};  // a character, or 0 and a scan code
  int length = 1;                  // 1 or 2
};

class ConsoleBackend {
 public:
  virtual ~ConsoleBackend() = default;
  // Shows the page with its cursor position and shape.
  virtual void Present(const TextScreen& screen) = 0;
  // The cursor shape changed: shown at once, with the page as it stands.
  virtual void CursorShapeChanged(const TextScreen& screen) { Present(screen); }
  // Blocks until a key arrives.
  virtual KeyPress ReadKey() = 0;
};

}  // namespace zv::con
