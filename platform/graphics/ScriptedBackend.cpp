// The scripted test backend: hands the queued events to the program's waits and keeps the
// presented frames, with a clock that only moves when the program waits for time.
#include "platform/graphics/ScriptedBackend.h"

#include <algorithm>

#include "platform/graphics/Canvas.h"

namespace zv::gfx {

namespace {

// Far more polls than any real loop makes between two waits: the program is stuck.
constexpr uint64_t MaxPollsInARow = 200'000;  // the platform asks once per 256 polls

}  // namespace

ScriptedBackend& ScriptedBackend::Push(const InputEvent& event) {
  queue_.push_back(event);
  return *this;
}

ScriptedBackend& ScriptedBackend::Key(uint8_t code) {
  InputEvent event;
  event.type = InputEvent::Type::Key;
  event.keyBytes = {code, 0};
  event.keyLength = 1;
  return Push(event);
}

ScriptedBackend& ScriptedBackend::ExtendedKey(uint8_t scanCode) {
  InputEvent event;
  event.type = InputEvent::Type::Key;
  event.keyBytes = {0, scanCode};
  event.keyLength = 2;
  return Push(event);
}

ScriptedBackend& ScriptedBackend::Text(const std::string& bytes) {
  for (const char c : bytes) Key(static_cast<uint8_t>(c));
  return *this;
}

ScriptedBackend& ScriptedBackend::MoveTo(int x, int y) {
  InputEvent event;
  event.type = InputEvent::Type::PointerMoved;
  event.x = x;
  event.y = y;
  return Push(event);
}

ScriptedBackend& ScriptedBackend::Click(int x, int y, int button) {
  MoveTo(x, y);
  return Press(button);
}

ScriptedBackend& ScriptedBackend::Press(int button) {
  InputEvent event;
  event.type = InputEvent::Type::ButtonDown;
  event.button = button;
  return Push(event);
}

ScriptedBackend& ScriptedBackend::Close() {
  InputEvent event;
  event.type = InputEvent::Type::Quit;
  return Push(event);
}

bool ScriptedBackend::Empty() const { return queue_.empty(); }

void ScriptedBackend::Present(const uint8_t* pixels) {
  ++presents_;
  lastFrame_.assign(pixels, pixels + ScreenWidth * ScreenHeight);
}

bool ScriptedBackend::NextEvent(InputEvent& event, int timeoutMs) {
  if (timeoutMs == 0) {
    if (++pollsInARow_ > MaxPollsInARow)
      throw ScriptExhausted("the program polled for input without ever waiting for it");
    return false;
  }
  pollsInARow_ = 0;
  if (timeoutMs > 0) {
    const bool typedAhead = !queue_.empty() && (queue_.front().type == InputEvent::Type::Key ||
                                                queue_.front().type == InputEvent::Type::Quit);
    if (!typedAhead) {
      now_ += static_cast<uint64_t>(timeoutMs);
      return false;
    }
  } else if (queue_.empty()) {
    throw ScriptExhausted();
  }
  event = queue_.front();
  queue_.pop_front();
  return true;
}

}  // namespace zv::gfx
