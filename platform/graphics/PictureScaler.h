// The 640x480 picture fitted into a window of any size: kept in shape and centred between
// black borders, each window pixel showing the picture pixel under its centre. It maps
// window pixels back to picture pixels, and scales any part of the picture on its own, so
// that a small change costs the same in a small window as in a large one.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics/ScreenBackend.h"

namespace zv::gfx {

struct WindowRect {
  int X = 0, Y = 0, W = 0, H = 0;
};

class PictureScaler {
 public:
  PictureScaler() { Resize(640, 480); }

  // Fits the picture to a window of that many pixels (at least 1 x 1).
  void Resize(int windowWidth, int windowHeight);
  int WindowWidth() const { return windowW_; }
  int WindowHeight() const { return windowH_; }
  // The part of the window the picture fills; the rest is border.
  const WindowRect& Viewport() const { return viewport_; }

  // The picture pixel a window pixel shows, outside 0..639 / 0..479 over a border.
  void WindowToPicture(int wx, int wy, int& x, int& y) const;
  // The window pixels that show a part of the picture.
  WindowRect Scaled(const PictureRect& part) const;
  // Writes a part of the picture (palette indices) into a window buffer whose pixels are
  // bytesPerPixel (1 to 4) wide, each index turned into the pixel value
  // colours[index & ColourMask], so colours holds PaletteSize values.
  void Draw(const uint8_t* picture, const PictureRect& part, const uint32_t* colours, uint8_t* target, int pitch,
            int bytesPerPixel) const;

 private:
  int windowW_ = 0, windowH_ = 0;
  WindowRect viewport_;
  // For each window column / row of the viewport the picture column / row it shows, and for
  // each picture column / row (and the end) the first window column / row showing it.
  std::vector<int> sourceX_, sourceY_, firstX_, firstY_;
};

}  // namespace zv::gfx
