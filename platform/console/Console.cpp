// The blocking key read of the text console, and cursor shapes shown as they change.
#include "platform/console/Console.h"

namespace zv::con {

void Console::SetCursorShape(CursorShape shape) {
  if (shape == screen_.GetCursorShape()) return;
  screen_.SetCursorShape(shape);
  backend_.CursorShapeChanged(screen_);
}

uint8_t Console::ReadKey() {
  if (pendingScanCode_) {
    const uint8_t scan = *pendingScanCode_;
    pendingScanCode_.reset();
    return scan;
  }
  backend_.Present(screen_);
  const KeyPress key = backend_.ReadKey();
  if (key.length == 2) pendingScanCode_ = key.bytes[1];
  return key.bytes[0];
}

}  // namespace zv::con
