// What a screen backend provides below the input semantics: present a picture, report
// input in the program's own terms (DOS key bytes, logical 640x480 pointer positions),
// tell the time and sleep. The SDL2 window, the browser page and the scripted test backend
// implement it.
#pragma once

#include <array>
#include <cstdint>

namespace zv::gfx {

struct InputEvent {
  enum class Type { Key, PointerMoved, ButtonDown, Quit };
  Type type = Type::Key;
  std::array<uint8_t, 2> keyBytes{};  // a character, or 0 and a scan code
  int keyLength = 0;                   // 1 or 2
  int x = 0, y = 0;                    // PointerMoved: logical position, may lie outside 0..639/0..479
  int button = 0;                      // ButtonDown: 0 left, 1 right
};

// A part of the 640x480 picture, in its own pixels.
struct PictureRect {
  int X = 0, Y = 0, W = 0, H = 0;
};

class ScreenBackend {
 public:
  virtual ~ScreenBackend() = default;
  // pixels: 640*480 palette indices, pointer already drawn in.
  virtual void Present(const uint8_t* pixels) = 0;
  // The same picture where only the given parts differ from the one presented last, so a
  // window can send just those (a moved pointer is two 16x16 squares, whatever the window's
  // size). A backend that keeps no picture presents it whole.
  virtual void PresentChanged(const uint8_t* pixels, const PictureRect* changed, int count) {
    (void)changed;
    (void)count;
    Present(pixels);
  }
  // timeoutMs 0: poll; > 0: wait at most that long; < 0: wait until an event arrives.
  virtual bool NextEvent(InputEvent& event, int timeoutMs) = 0;
  virtual uint64_t TicksMs() = 0;
  virtual void SleepMs(int ms) = 0;
};

}  // namespace zv::gfx
