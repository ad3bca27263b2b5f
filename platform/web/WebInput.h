// The page's input as the program's own: key names, typed text and chords from the browser
// become DOS key codes through the shared key table, and pointer positions on the canvas
// (in device pixels) become logical 640x480 positions, mapped as the window maps them.
#pragma once

#include <deque>
#include <string>

#include "platform/graphics/PictureScaler.h"
#include "platform/graphics/ScreenBackend.h"

namespace zv::web {

// One input event as the page reports it.
struct PageEvent {
  enum class Kind { NamedKey = 1, Text = 2, Chord = 3, PointerMoved = 4, ButtonDown = 5 };
  Kind kind = Kind::Text;
  std::string text;  // NamedKey: the key table's name; Text: UTF-8; Chord: the character
  bool shift = false, ctrl = false, leftAlt = false;
  int x = 0, y = 0;                  // on the canvas, in device pixels from its top left
  int canvasW = 640, canvasH = 480;  // the canvas's size on the page, in device pixels
  int button = 0;                    // 0 left, 1 right
};

class WebInput {
 public:
  // Appends what the event means to the program; an event that means nothing adds nothing.
  void Translate(const PageEvent& page, std::deque<gfx::InputEvent>& out);

 private:
  void ReportPointer(const PageEvent& page, std::deque<gfx::InputEvent>& out);

  gfx::PictureScaler scaler_;
  bool reported_ = false;
  int lastX_ = 0, lastY_ = 0;
};

}  // namespace zv::web
