// Fitting the picture to the window the way SDL's logical size does (the same viewport and
// the same window-to-picture mapping), so that the window looks and answers alike on every
// drawing path.
#include "platform/graphics/PictureScaler.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/graphics/Canvas.h"

namespace zv::gfx {

namespace {

// The picture row or column each of `span` window pixels shows: the one under its centre.
void Sample(int span, int size, std::vector<int>& source, std::vector<int>& first) {
  source.resize(static_cast<size_t>(span));
  for (int d = 0; d < span; ++d)
    source[static_cast<size_t>(d)] =
        std::min(size - 1, static_cast<int>((2 * static_cast<int64_t>(d) + 1) * size / (2 * static_cast<int64_t>(span))));
  first.assign(static_cast<size_t>(size) + 1, span);
  for (int d = span - 1; d >= 0; --d) first[static_cast<size_t>(source[static_cast<size_t>(d)])] = d;
  for (int s = size - 1; s >= 0; --s)  // a picture pixel no window pixel shows (scaled down)
    first[static_cast<size_t>(s)] = std::min(first[static_cast<size_t>(s)], first[static_cast<size_t>(s) + 1]);
}

void Store(uint8_t* at, uint32_t value, int bytesPerPixel) {
  switch (bytesPerPixel) {
    case 4: std::memcpy(at, &value, 4); break;
    case 2: {
      const auto v = static_cast<uint16_t>(value);
      std::memcpy(at, &v, 2);
      break;
    }
    case 3:
      at[0] = static_cast<uint8_t>(value);
      at[1] = static_cast<uint8_t>(value >> 8);
      at[2] = static_cast<uint8_t>(value >> 16);
      break;
    default: at[0] = static_cast<uint8_t>(value); break;
  }
}

}  // namespace

void PictureScaler::Resize(int windowWidth, int windowHeight) {
  windowW_ = std::max(windowWidth, 1);
  windowH_ = std::max(windowHeight, 1);
  const float want = static_cast<float>(ScreenWidth) / ScreenHeight;
  const float real = static_cast<float>(windowW_) / static_cast<float>(windowH_);
  float scale = 1;
  if (std::fabs(want - real) < 0.0001f) {
    scale = static_cast<float>(windowW_) / ScreenWidth;
    viewport_ = {0, 0, windowW_, windowH_};
  } else if (want > real) {  // taller than 4:3: borders above and below
    scale = static_cast<float>(windowW_) / ScreenWidth;
    const int h = static_cast<int>(std::floor(ScreenHeight * scale));
    viewport_ = {0, (windowH_ - h) / 2, windowW_, h};
  } else {  // wider: borders left and right
    scale = static_cast<float>(windowH_) / ScreenHeight;
    const int w = static_cast<int>(std::floor(ScreenWidth * scale));
    viewport_ = {(windowW_ - w) / 2, 0, w, windowH_};
  }
  viewport_.W = std::max(viewport_.W, 1);
  viewport_.H = std::max(viewport_.H, 1);
  Sample(viewport_.W, ScreenWidth, sourceX_, firstX_);
  Sample(viewport_.H, ScreenHeight, sourceY_, firstY_);
}

// The same rule as the drawing (the picture pixel under the window pixel's centre), carried
// on over the borders: a click lands on the pixel it is seen on, whatever the scale.
void PictureScaler::WindowToPicture(int wx, int wy, int& x, int& y) const {
  auto under = [](int d, int span, int size) {
    const int64_t num = (2 * static_cast<int64_t>(d) + 1) * size, den = 2 * static_cast<int64_t>(span);
    return static_cast<int>(num >= 0 ? num / den : -((-num + den - 1) / den));
  };
  x = under(wx - viewport_.X, viewport_.W, ScreenWidth);
  y = under(wy - viewport_.Y, viewport_.H, ScreenHeight);
}

WindowRect PictureScaler::Scaled(const PictureRect& part) const {
  const int x1 = std::clamp(part.X, 0, ScreenWidth), x2 = std::clamp(part.X + part.W, x1, ScreenWidth);
  const int y1 = std::clamp(part.Y, 0, ScreenHeight), y2 = std::clamp(part.Y + part.H, y1, ScreenHeight);
  const int left = firstX_[static_cast<size_t>(x1)], top = firstY_[static_cast<size_t>(y1)];
  return {viewport_.X + left, viewport_.Y + top, firstX_[static_cast<size_t>(x2)] - left,
          firstY_[static_cast<size_t>(y2)] - top};
}

void PictureScaler::Draw(const uint8_t* picture, const PictureRect& part, const uint32_t* colours, uint8_t* target,
                         int pitch, int bytesPerPixel) const {
  const WindowRect out = Scaled(part);
  const auto rowBytes = static_cast<size_t>(out.W) * static_cast<size_t>(bytesPerPixel);
  uint8_t* previous = nullptr;
  for (int d = out.Y - viewport_.Y; d < out.Y - viewport_.Y + out.H; ++d) {
    uint8_t* row = target + static_cast<ptrdiff_t>(viewport_.Y + d) * pitch +
                   static_cast<ptrdiff_t>(out.X) * bytesPerPixel;
    const int sy = sourceY_[static_cast<size_t>(d)];
    if (previous && sy == sourceY_[static_cast<size_t>(d) - 1]) {
      std::memcpy(row, previous, rowBytes);  // the same picture row again, scaled up
    } else {
      const uint8_t* source = picture + static_cast<size_t>(sy) * ScreenWidth;
      uint8_t* at = row;
      for (int c = out.X - viewport_.X; c < out.X - viewport_.X + out.W; ++c, at += bytesPerPixel)
        Store(at, colours[source[static_cast<size_t>(sourceX_[static_cast<size_t>(c)])] & ColourMask], bytesPerPixel);
    }
    previous = row;
  }
}

}  // namespace zv::gfx
