// A backend for tests: a queue of keys, clicks and moves given by the test, a clock that
// does not really sleep, and the presented frames to look at. A blocking wait on an empty
// queue throws ScriptExhausted instead of hanging.
//
// The scripted user acts when the program waits, as a person reacts to what the screen shows:
// each blocking wait (ReadKey, WaitForInput, ...) takes the next event of the queue; a timed
// wait (Delay) takes the keys and the close at the head of the queue, typed ahead during the
// pause, and stops at the first mouse event; a poll (KeyPressed, LeftPresses, ...) takes
// nothing. So a click scripted after a dialog's answers is not swallowed by the dialog, and an
// Esc scripted after them still reaches a loop that polls for it behind a progress box.
#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/graphics/ScreenBackend.h"

namespace zv::gfx {

struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("scripted input ran out while the program waited") {}
  explicit ScriptExhausted(const std::string& what) : std::runtime_error(what) {}
};

class ScriptedBackend : public ScreenBackend {
 public:
  // Queue builders; chainable.
  ScriptedBackend& Key(uint8_t code);                 // one byte: character, Enter 13, Esc 27, ...
  ScriptedBackend& ExtendedKey(uint8_t scanCode);     // 0, then the scan code (F2 3Ch, Left 4Bh, ...)
  ScriptedBackend& Text(const std::string& bytes);    // one Key per byte
  ScriptedBackend& MoveTo(int x, int y);
  ScriptedBackend& Click(int x, int y, int button = 0);  // move there, then press
  ScriptedBackend& Press(int button = 0);
  ScriptedBackend& Close();                            // the window's close button
  bool Empty() const;

  void Present(const uint8_t* pixels) override;
  bool NextEvent(InputEvent& event, int timeoutMs) override;
  uint64_t TicksMs() override { return now_; }
  void SleepMs(int ms) override { now_ += ms > 0 ? static_cast<uint64_t>(ms) : 0; }

  int PresentCount() const { return presents_; }
  const std::vector<uint8_t>& LastFrame() const { return lastFrame_; }

 private:
  ScriptedBackend& Push(const InputEvent& event);

  std::deque<InputEvent> queue_;
  uint64_t pollsInARow_ = 0;  // a program that only polls would never see the script
  uint64_t now_ = 0;
  int presents_ = 0;
  std::vector<uint8_t> lastFrame_;
};

}  // namespace zv::gfx
