// An in-memory console backend for tests: a queue of keys given by the test, and every page
// shown, one per key read, and at every cursor shape change, to look at. A read on an empty queue throws ScriptExhausted
// instead of hanging.
#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/console/ConsoleBackend.h"

namespace zv::con {

struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("scripted keys ran out while the program waited") {}
};

class MemoryBackend : public ConsoleBackend {
 public:
  // Queue builders; chainable.
  MemoryBackend& Key(uint8_t code);              // one byte: character, Enter 13, Esc 27, ...
  MemoryBackend& ExtendedKey(uint8_t scanCode);  // 0, then the scan code
  MemoryBackend& Text(const std::string& bytes); // one Key per byte
  bool Empty() const { return keys_.empty(); }

  void Present(const TextScreen& screen) override { frames_.push_back(screen); }
  void CursorShapeChanged(const TextScreen& screen) override { shapeChanges_.push_back(screen); }
  KeyPress ReadKey() override;

  // The pages shown so far, oldest first; the last is what the terminal would show now.
  const std::vector<TextScreen>& Frames() const { return frames_; }
  const TextScreen& LastFrame() const;
  // The page at each change of the cursor shape, apart from the frames above.
  const std::vector<TextScreen>& ShapeChanges() const { return shapeChanges_; }

 private:
  std::deque<KeyPress> keys_;
  std::vector<TextScreen> frames_;
  std::vector<TextScreen> shapeChanges_;
};

}  // namespace zv::con
