// The old mouse driver's and keyboard's behaviour over a ScreenBackend: counters that remember
// presses and motion until read, a nesting hide counter, a clamped pointer drawn from masks
// into the presented frame, a DOS key buffer, and presenting only when the picture changed.
#include "platform/graphics/Platform.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace zv::gfx {

namespace {

// Presenting more often than a display refreshes only costs CPU.
constexpr uint64_t FrameIntervalMs = 16;
// Drawing that goes on this long without a look at the input is shown while it happens (a
// progress bar); shorter redraws appear only when complete.
constexpr uint64_t ShowWorkAfterMs = 50;
// Asking the window system for events costs microseconds, and some loops poll for every
// step of their work: a poll asks it at most once per millisecond, or every so many polls
// while the clock stands still.
constexpr int PollsPerPump = 256;
// A key buffer that nobody reads must not grow without end.
constexpr size_t MaxBufferedKeyBytes = 4096;

bool Empty(const PictureRect& r) { return r.W <= 0 || r.H <= 0; }

bool Touch(const PictureRect& a, const PictureRect& b) {
  return a.X <= b.X + b.W && b.X <= a.X + a.W && a.Y <= b.Y + b.H && b.Y <= a.Y + a.H;
}

PictureRect Union(const PictureRect& a, const PictureRect& b) {
  const int x = std::min(a.X, b.X), y = std::min(a.Y, b.Y);
  return {x, y, std::max(a.X + a.W, b.X + b.W) - x, std::max(a.Y + a.H, b.Y + b.H) - y};
}

void CopyRect(const uint8_t* from, uint8_t* to, const PictureRect& r) {
  for (int y = r.Y; y < r.Y + r.H; ++y) {
    const size_t at = static_cast<size_t>(y) * ScreenWidth + static_cast<size_t>(r.X);
    std::memcpy(to + at, from + at, static_cast<size_t>(r.W));
  }
}

// Eight pixels at once, for finding where two rows differ.
uint64_t Word(const uint8_t* at) {
  uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

}  // namespace

Platform::Platform(ScreenBackend& backend) : backend_(backend), shape_(ArrowPointerShape) {
  canvas_.hook_.notify = &Platform::CanvasChanged;
  canvas_.hook_.context = this;
  lastLookMs_ = backend_.TicksMs();
}

Platform::~Platform() { canvas_.hook_.notify = nullptr; }

void Platform::CanvasChanged(void* self) {
  auto& platform = *static_cast<Platform*>(self);
  const uint64_t now = platform.backend_.TicksMs();
  if (now - platform.lastLookMs_ >= ShowWorkAfterMs && now - platform.lastPresentMs_ >= FrameIntervalMs)
    platform.Present();
}

// ---- mouse driver ----

bool Platform::MouseReset() {
  hideCount_ = 1;
  xMin_ = 0;
  xMax_ = MaxX;
  motionX_ = motionY_ = 0;
  presses_ = {};
  shape_ = ArrowPointerShape;
  ++shapeSerial_;
  return true;
}

void Platform::ShowPointer() {
  if (hideCount_ > 0) --hideCount_;
}

void Platform::HidePointer() { ++hideCount_; }

int Platform::ClampedX() const {
  // The system pointer moves freely; the program's pointer stays within the x range.
  const int lo = std::clamp<int>(xMin_, 0, MaxX), hi = std::clamp<int>(xMax_, lo, MaxX);
  return std::clamp(rawX_, lo, hi);
}

int Platform::ClampedY() const { return std::clamp(rawY_, 0, MaxY); }

int16_t Platform::PointerX() { return static_cast<int16_t>(ClampedX()); }

int16_t Platform::PointerY() { return static_cast<int16_t>(ClampedY()); }

bool Platform::MouseMoved() {
  Pump();
  const bool moved = motionX_ != 0 || motionY_ != 0;
  motionX_ = motionY_ = 0;
  return moved;
}

uint16_t Platform::LeftPresses() {
  Pump();
  return std::exchange(presses_[0], 0);
}

uint16_t Platform::RightPresses() {
  Pump();
  return std::exchange(presses_[1], 0);
}

void Platform::SetPointerXRange(int16_t min, int16_t max) {
  if (min > max) std::swap(min, max);
  // As with the old driver, the pointer is put inside the range and stays where it was
  // until the mouse moves: widening the range does not make it jump to wherever the system
  // pointer went meanwhile (an editor ended with it over the panel would leave the crosshair
  // there, as the menu sets the shape only when the pointer crosses x = 479/480).
  rawX_ = ClampedX();
  xMin_ = min;
  xMax_ = max;
}

void Platform::SetPointerShape(const PointerShapeRec& shape) {
  shape_ = shape;
  ++shapeSerial_;
}

// ---- keyboard ----

bool Platform::KeyPressed() {
  Pump();
  return !keys_.empty();
}

uint8_t Platform::ReadKey() {
  Pump();
  while (keys_.empty()) {
    WaitForEvent();
    Pump(true);
  }
  const uint8_t key = keys_.front();
  keys_.pop_front();
  return key;
}

void Platform::FlushKeys() {
  Pump(true);  // what came in just now is discarded too
  keys_.clear();
}

void Platform::FlushLeftPresses() {
  Pump(true);  // what came in just now is discarded too
  presses_[0] = 0;
}

void Platform::FlushRightPresses() {
  Pump(true);  // what came in just now is discarded too
  presses_[1] = 0;
}

void Platform::FlushInput() {
  FlushKeys();
  FlushLeftPresses();
  FlushRightPresses();
}

// ---- waiting ----

void Platform::Delay(int ms) {
  Pump();
  const uint64_t deadline = backend_.TicksMs() + static_cast<uint64_t>(std::max(ms, 0));
  for (;;) {
    PresentIfDue();
    const uint64_t now = backend_.TicksMs();
    if (now >= deadline) break;
    uint64_t wait = deadline - now;
    if (FrameChanged()) {
      const uint64_t sinceFrame = now - lastPresentMs_;
      wait = std::min(wait, sinceFrame < FrameIntervalMs ? FrameIntervalMs - sinceFrame : 1);
    }
    InputEvent event;
    const bool got = backend_.NextEvent(event, static_cast<int>(std::max<uint64_t>(wait, 1)));
    lastLookMs_ = backend_.TicksMs();
    if (got) Apply(event);
  }
}

void Platform::WaitForInput() {
  Pump();
  if (eventSerial_ == seenSerial_) {
    WaitForEvent();
    Pump(true);  // the caller then sees all that came with it
  }
  seenSerial_ = eventSerial_;
}

void Platform::Pump(bool everything) {
  ThrowIfClosed();
  const uint64_t now = backend_.TicksMs();
  if (everything || now != lastPumpMs_ || ++pollsSincePump_ >= PollsPerPump) {
    pollsSincePump_ = 0;
    lastPumpMs_ = now;
    InputEvent event;
    while (backend_.NextEvent(event, 0)) Apply(event);
  }
  lastLookMs_ = now;
  PresentIfDue();
}

void Platform::WaitForEvent() {
  ThrowIfClosed();
  InputEvent event;
  if (FrameChanged()) {
    // Before blocking, the user must see the latest picture; a frame just shown defers it to
    // the end of the frame interval, unless input comes first.
    const uint64_t sinceFrame = backend_.TicksMs() - lastPresentMs_;
    if (presentedAny_ && sinceFrame < FrameIntervalMs &&
        backend_.NextEvent(event, static_cast<int>(FrameIntervalMs - sinceFrame))) {
      lastLookMs_ = backend_.TicksMs();
      Apply(event);
      return;
    }
    Present();
  }
  const bool got = backend_.NextEvent(event, -1);
  lastLookMs_ = backend_.TicksMs();
  if (got) Apply(event);
}

void Platform::Apply(const InputEvent& event) {
  ++eventSerial_;
  switch (event.type) {
    case InputEvent::Type::Key: {
      const int length = std::clamp(event.keyLength, 0, 2);
      if (keys_.size() + static_cast<size_t>(length) <= MaxBufferedKeyBytes)
        keys_.insert(keys_.end(), event.keyBytes.begin(), event.keyBytes.begin() + length);
      break;
    }
    case InputEvent::Type::PointerMoved:
      motionX_ += event.x - rawX_;
      motionY_ += event.y - rawY_;
      rawX_ = event.x;
      rawY_ = event.y;
      break;
    case InputEvent::Type::ButtonDown:
      if (event.button == 0 || event.button == 1) {
        uint16_t& count = presses_[static_cast<size_t>(event.button)];
        if (count < UINT16_MAX) ++count;
      }
      break;
    case InputEvent::Type::Quit:
      closed_ = true;
      break;
  }
  ThrowIfClosed();
}

void Platform::ThrowIfClosed() const {
  if (closed_) throw WindowClosed();
}

// ---- presenting ----

bool Platform::FrameChanged() const {
  if (!presentedAny_ || canvas_.Revision() != presentedRevision_) return true;
  const bool visible = hideCount_ == 0;
  if (visible != presentedVisible_) return true;
  if (!visible) return false;
  return shapeSerial_ != presentedShapeSerial_ || presentedX_ != ClampedX() || presentedY_ != ClampedY();
}

void Platform::DrawPointer(uint8_t* frame) const {
  if (hideCount_ != 0) return;
  const int px = ClampedX(), py = ClampedY();
  for (int row = 0; row < 16; ++row) {
    const int y = py - shape_.HotY + row;
    if (y < 0 || y > MaxY) continue;
    for (int col = 0; col < 16; ++col) {
      const int x = px - shape_.HotX + col;
      if (x < 0 || x > MaxX) continue;
      const uint16_t bit = static_cast<uint16_t>(0x8000u >> col);
      uint8_t& pixel = frame[static_cast<size_t>(y) * ScreenWidth + static_cast<size_t>(x)];
      pixel = static_cast<uint8_t>((pixel & ((shape_.ScreenMask[row] & bit) ? ColourMask : 0x00)) ^
                                   ((shape_.PointerMask[row] & bit) ? 0x0F : 0x00));
    }
  }
}

PictureRect Platform::PointerRect() const {
  if (hideCount_ != 0) return {};
  const int x = ClampedX() - shape_.HotX, y = ClampedY() - shape_.HotY;
  const int x1 = std::max(x, 0), y1 = std::max(y, 0);
  const int x2 = std::min(x + 16, ScreenWidth), y2 = std::min(y + 16, ScreenHeight);
  if (x2 <= x1 || y2 <= y1) return {};
  return {x1, y1, x2 - x1, y2 - y1};
}

std::array<uint8_t, ScreenWidth * ScreenHeight> Platform::ComposeFrame() const {
  std::array<uint8_t, ScreenWidth * ScreenHeight> frame = canvas_.Pixels();
  DrawPointer(frame.data());
  return frame;
}

// Comparing the canvas with what was shown costs a few microseconds and, unlike tracking
// every drawing call, cannot miss a change.
PictureRect Platform::TakeCanvasChanges() {
  const uint8_t* now = canvas_.Pixels().data();
  int top = -1, bottom = -1, left = ScreenWidth, right = -1;
  for (int y = 0; y < ScreenHeight; ++y) {
    const size_t row = static_cast<size_t>(y) * ScreenWidth;
    if (std::memcmp(now + row, shown_.data() + row, ScreenWidth) == 0) continue;
    const uint8_t* a = now + row;
    const uint8_t* b = shown_.data() + row;
    int first = 0, last = MaxX;
    while (first + 8 <= ScreenWidth && Word(a + first) == Word(b + first)) first += 8;
    while (a[first] == b[first]) ++first;
    while (last >= 7 && Word(a + last - 7) == Word(b + last - 7)) last -= 8;
    while (a[last] == b[last]) --last;
    std::memcpy(shown_.data() + row, now + row, ScreenWidth);
    if (top < 0) top = y;
    bottom = y;
    left = std::min(left, first);
    right = std::max(right, last);
  }
  if (top < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

void Platform::Present() {
  const PictureRect pointer = PointerRect();
  if (!presentedAny_) {
    shown_.assign(canvas_.Pixels().begin(), canvas_.Pixels().end());
    frame_ = shown_;
    DrawPointer(frame_.data());
    backend_.Present(frame_.data());
  } else {
    std::array<PictureRect, 3> changed;
    int count = 0;
    if (canvas_.Revision() != presentedRevision_) {
      const PictureRect drawn = TakeCanvasChanges();
      if (!Empty(drawn)) {
        CopyRect(shown_.data(), frame_.data(), drawn);
        changed[count++] = drawn;
      }
    }
    // The pointer is drawn afresh on the canvas under it, as its inverting pixels must be.
    CopyRect(shown_.data(), frame_.data(), presentedPointer_);
    DrawPointer(frame_.data());
    const bool pointerChanged = presentedVisible_ != (hideCount_ == 0) || presentedX_ != ClampedX() ||
                                presentedY_ != ClampedY() || presentedShapeSerial_ != shapeSerial_;
    if (pointerChanged) {
      if (!Empty(presentedPointer_)) changed[count++] = presentedPointer_;
      if (!Empty(pointer)) changed[count++] = pointer;
    }
    // Parts that touch are sent as one: a pointer moved a few pixels is one square.
    for (bool merged = true; merged;) {
      merged = false;
      for (size_t i = 0; i < static_cast<size_t>(count) && !merged; ++i)
        for (size_t j = i + 1; j < static_cast<size_t>(count) && !merged; ++j)
          if (Touch(changed[i], changed[j])) {
            changed[i] = Union(changed[i], changed[j]);
            changed[j] = changed[static_cast<size_t>(--count)];
            merged = true;
          }
    }
    backend_.PresentChanged(frame_.data(), changed.data(), count);
  }
  presentedPointer_ = pointer;
  presentedAny_ = true;
  presentedRevision_ = canvas_.Revision();
  presentedVisible_ = hideCount_ == 0;
  presentedShapeSerial_ = shapeSerial_;
  presentedX_ = ClampedX();
  presentedY_ = ClampedY();
  lastPresentMs_ = backend_.TicksMs();
}

void Platform::PresentIfDue() {
  if (!FrameChanged()) return;
  if (presentedAny_ && backend_.TicksMs() - lastPresentMs_ < FrameIntervalMs) return;
  Present();
}

}  // namespace zv::gfx
