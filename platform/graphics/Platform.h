// The mouse-driver, keyboard and screen services the map generator is written against,
// implemented by us over a ScreenBackend: press counters, motion counters, hide/show
// nesting, the x range, software pointer shapes from AND/XOR masks, DOS key codes, and
// rate-limited presenting of the canvas.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <vector>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/ScreenBackend.h"

namespace zv::gfx {

// Rows top to bottom, bit 15 the leftmost column. A pixel becomes
// (pixel AND screen bit) XOR pointer bit: (1,0) transparent, (0,0) black, (0,1) white,
// (1,1) inverted.
struct PointerShapeRec {
  std::array<uint16_t, 16> ScreenMask{};
  std::array<uint16_t, 16> PointerMask{};
  int16_t HotX = 0;
  int16_t HotY = 0;
};

// A white arrow with a black outline, pointing up and left: the driver's own pointer until
// the program sets one, and the map generator's pointer over its side panel.
inline constexpr PointerShapeRec ArrowPointerShape = {
    {0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F,
     0x003F, 0x001F, 0x00FF, 0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFC3F},
    {0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00,
     0x7F80, 0x7FC0, 0x7C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0180},
    1, 1};

// A white cross with 6-pixel arms and a 3x3 gap round the hot spot: the map generator's
// pointer over its map area.
inline constexpr PointerShapeRec CrosshairPointerShape = {
    {0xFEFF, 0xFEFF, 0xFEFF, 0xFEFF, 0xFEFF, 0xFEFF, 0xFFFF, 0x0381,
     0xFFFF, 0xFEFF, 0xFEFF, 0xFEFF, 0xFEFF, 0xFEFF, 0xFEFF, 0xFFFF},
    {0x0100, 0x0100, 0x0100, 0x0100, 0x0100, 0x0100, 0x0000, 0xFC7E,
     0x0000, 0x0100, 0x0100, 0x0100, 0x0100, 0x0100, 0x0100, 0x0000},
    7, 7};

// Thrown from any wait when the user closes the window; main catches it and ends with 0.
struct WindowClosed : std::runtime_error {
  WindowClosed() : std::runtime_error("window closed") {}
};

class Platform {
 public:
  explicit Platform(ScreenBackend& backend);
  ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  Canvas& canvas() { return canvas_; }

  // Mouse driver
  bool MouseReset();  // leaves the pointer hidden
  void ShowPointer();
  void HidePointer();
  int16_t PointerX();
  int16_t PointerY();
  bool MouseMoved();  // reads and clears the motion counters
  uint16_t LeftPresses();
  uint16_t RightPresses();
  void SetPointerXRange(int16_t min, int16_t max);
  void SetPointerShape(const PointerShapeRec& shape);

  // Keyboard
  bool KeyPressed();   // a key is waiting
  uint8_t ReadKey();   // blocks; an extended key is 0, then its scan code

  void FlushKeys();
  void FlushLeftPresses();
  void FlushRightPresses();
  void FlushInput();

  // Waits while the window keeps presenting and answering.
  void Delay(int ms);
  // Blocks until new input arrives, so that loops that poll in the old way cost no CPU while
  // idle. Returns at once when input arrived since it last returned (the caller may not have
  // looked at it yet); input that is pending but already seen does not count, so a loop that
  // ignores, say, right clicks does not spin on them.
  void WaitForInput();

  // The canvas with the pointer drawn in, as the next frame would show it.
  std::array<uint8_t, ScreenWidth * ScreenHeight> ComposeFrame() const;

 private:
  int ClampedX() const;
  int ClampedY() const;
  // Takes the events already waiting (a poll asks the backend only now and then, unless
  // everything is asked for) and presents if a frame is due.
  void Pump(bool everything = false);
  void WaitForEvent();  // presents what changed, then blocks for one event
  void Apply(const InputEvent& event);
  void ThrowIfClosed() const;
  bool FrameChanged() const;
  void DrawPointer(uint8_t* frame) const;
  PictureRect PointerRect() const;  // the pointer's square as drawn now, cut at the edges
  PictureRect TakeCanvasChanges();  // what changed since the last frame; shown_ catches up
  void Present();
  void PresentIfDue();
  static void CanvasChanged(void* self);

  ScreenBackend& backend_;
  Canvas canvas_;

  // the mouse driver's state
  int rawX_ = ScreenWidth / 2, rawY_ = ScreenHeight / 2;  // last logical position reported
  int64_t motionX_ = 0, motionY_ = 0;
  std::array<uint16_t, 2> presses_{};
  int hideCount_ = 1;  // visible only at 0
  int16_t xMin_ = 0, xMax_ = MaxX;
  PointerShapeRec shape_;
  uint64_t shapeSerial_ = 0;

  std::deque<uint8_t> keys_;  // DOS key bytes, extended keys as 0 and the scan code
  uint64_t eventSerial_ = 0, seenSerial_ = 0;
  bool closed_ = false;

  // what the last presented frame showed: the canvas under it, the frame itself with the
  // pointer drawn in, and where the pointer was
  std::vector<uint8_t> shown_, frame_;
  PictureRect presentedPointer_;
  bool presentedAny_ = false;
  uint64_t presentedRevision_ = 0, presentedShapeSerial_ = 0;
  bool presentedVisible_ = false;
  int presentedX_ = 0, presentedY_ = 0;
  uint64_t lastPresentMs_ = 0;
  uint64_t lastLookMs_ = 0;  // when the program last polled or waited
  uint64_t lastPumpMs_ = 0;
  int pollsSincePump_ = 0;
};

}  // namespace zv::gfx
