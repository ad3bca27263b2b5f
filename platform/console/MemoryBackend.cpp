// The in-memory test backend of the text console.
#include "platform/console/MemoryBackend.h"

namespace zv::con {

// Plays queued keys back in order and hands out recorded pages, so a console program can run
// without a terminal. The builders append at the back and ReadKey takes from the front.
MemoryBackend& MemoryBackend::Key(uint8_t code) {
  keys_.push_back(KeyPress{{code, 0}, 1});
  return *this;
}

MemoryBackend& MemoryBackend::ExtendedKey(uint8_t scanCode) {
  keys_.push_back(KeyPress{{0, scanCode}, 2});
  return *this;
}

MemoryBackend& MemoryBackend::Text(const std::string& bytes) {
  for (char c : bytes) Key(static_cast<uint8_t>(c));
  return *this;
}

KeyPress MemoryBackend::ReadKey() {
  if (keys_.empty()) throw ScriptExhausted();
  const KeyPress key = keys_.front();
  keys_.pop_front();
  return key;
}

const TextScreen& MemoryBackend::LastFrame() const {
  static const TextScreen blank;
  // The next Present may move the stored pages and invalidate this reference.
  return frames_.empty() ? blank : frames_.back();
}

}  // namespace zv::con
