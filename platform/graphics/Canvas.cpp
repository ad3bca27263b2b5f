// The drawing operations of the 640x480 palette framebuffer. Coordinates may be any 32-bit
// values (map files can hold anything), so every primitive works out which of its pixels can
// be on screen before it loops, and its cost stays bounded by the screen size.
#include "platform/graphics/Canvas.h"

#include <SDL2/SDL2_gfxPrimitives_font.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>

namespace zv::gfx {

namespace {

// Products of two 32-bit spans overflow 64 bits.
__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

constexpr uint16_t PatternOf(LineStyle style) {
  switch (style) {
    case LineStyle::Dotted: return 0xCCCC;
    case LineStyle::Dashed: return 0xF8F8;
    case LineStyle::Solid: break;
  }
  return 0xFFFF;
}

bool OnScreen(int64_t x, int64_t y) { return x >= 0 && x <= MaxX && y >= 0 && y <= MaxY; }

size_t IndexOf(int64_t x, int64_t y) { return static_cast<size_t>(y) * ScreenWidth + static_cast<size_t>(x); }

// Calls plot(x, y) for each on-screen pixel of the line. Steps run along the major axis; the
// minor coordinate at step i is round(i * minor / major), halves away from the start, so the
// pixels and the pattern phase are the same whether or not the line leaves the screen. Only
// steps whose major coordinate is within a pixel of the screen are visited.
template <typename Plot>
void TraceLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint16_t pattern, int thickness,
               Plot&& plot) {
  const int64_t dx = std::llabs(x2 - x1), dy = std::llabs(y2 - y1);
  const int64_t sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
  const bool xMajor = dx >= dy;
  const int64_t major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
  const int64_t majorStart = xMajor ? x1 : y1, majorSign = xMajor ? sx : sy;
  const int64_t minorStart = xMajor ? y1 : x1, minorSign = xMajor ? sy : sx;
  const int64_t majorLimit = xMajor ? MaxX : MaxY;
  const int margin = thickness > 1 ? 1 : 0;

  // Steps i in [0, major] with majorStart + majorSign * i in [0, majorLimit].
  int64_t first, last;
  if (majorSign > 0) {
    first = std::max<int64_t>(0, -majorStart);
    last = std::min<int64_t>(major, majorLimit - majorStart);
  } else {
    first = std::max<int64_t>(0, majorStart - majorLimit);
    last = std::min<int64_t>(major, majorStart);
  }
  if (first > last) return;

  // Minor offset at step i is q with 2*i*minor + major = q * 2*major + r; kept incrementally.
  const int64_t twoMajor = 2 * std::max<int64_t>(major, 1), twoMinor = 2 * minor;
  const Int128 start = static_cast<Int128>(2) * first * minor + major;
  int64_t q = static_cast<int64_t>(start / twoMajor);
  int64_t r = static_cast<int64_t>(start % twoMajor);

  for (int64_t i = first; i <= last; ++i) {
    if (pattern & (0x8000u >> (i & 15))) {
      const int64_t a = majorStart + majorSign * i;
      const int64_t b = minorStart + minorSign * q;
      for (int k = -margin; k <= margin; ++k) {
        const int64_t x = xMajor ? a : b + k;
        const int64_t y = xMajor ? b + k : a;
        if (OnScreen(x, y)) plot(x, y);
      }
    }
    r += twoMinor;
    if (r >= twoMajor) {
      r -= twoMajor;
      ++q;
    }
  }
}

int64_t ISqrt(uint64_t n) {
  uint64_t root = static_cast<uint64_t>(std::sqrt(static_cast<long double>(n)));
  while (static_cast<UInt128>(root) * root > n) --root;
  while (static_cast<UInt128>(root + 1) * (root + 1) <= n) ++root;
  return static_cast<int64_t>(root);
}

}  // namespace

Canvas::Canvas() = default;

void Canvas::SetColor(uint8_t colour) { colour_ = colour & ColourMask; }
void Canvas::SetFillColor(uint8_t colour) { fillColour_ = colour & ColourMask; }
void Canvas::SetLineStyle(LineStyle style, int thickness) {
  lineStyle_ = style;
  thickness_ = thickness >= 3 ? 3 : 1;
}
void Canvas::SetWriteMode(WriteMode mode) { writeMode_ = mode; }
void Canvas::SetTextAlign(TextAlign align) { textAlign_ = align; }

void Canvas::ClearScreen() {
  pixels_.fill(Black);
  curX_ = curY_ = 0;
  const Change change{*this};
}

void Canvas::PutPixel(int32_t x, int32_t y, uint8_t colour) {
  const Change change{*this};
  if (OnScreen(x, y)) pixels_[IndexOf(x, y)] = colour & ColourMask;
}

uint8_t Canvas::GetPixel(int32_t x, int32_t y) const { return OnScreen(x, y) ? pixels_[IndexOf(x, y)] : 0; }

void Canvas::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const Change change{*this};
  const uint16_t pattern = PatternOf(lineStyle_);
  if (writeMode_ == WriteMode::Copy) {
    TraceLine(x1, y1, x2, y2, pattern, thickness_,
              [this](int64_t x, int64_t y) { pixels_[IndexOf(x, y)] = colour_; });
  } else {
    // Within one line (thick or not) no pixel comes twice, so XOR can go straight on.
    TraceLine(x1, y1, x2, y2, pattern, thickness_,
              [this](int64_t x, int64_t y) { pixels_[IndexOf(x, y)] ^= colour_; });
  }
}

void Canvas::MoveTo(int32_t x, int32_t y) {
  curX_ = x;
  curY_ = y;
}

void Canvas::LineTo(int32_t x, int32_t y) {
  Line(curX_, curY_, x, y);
  MoveTo(x, y);
}

void Canvas::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const Change change{*this};
  const uint16_t pattern = PatternOf(lineStyle_);
  const int64_t edges[4][4] = {{x1, y1, x2, y1}, {x2, y1, x2, y2}, {x2, y2, x1, y2}, {x1, y2, x1, y1}};
  if (writeMode_ == WriteMode::Copy) {
    for (const auto& e : edges)
      TraceLine(e[0], e[1], e[2], e[3], pattern, thickness_,
                [this](int64_t x, int64_t y) { pixels_[IndexOf(x, y)] = colour_; });
    return;
  }
  // The edges share corners; XOR each pixel once, so drawing the rectangle twice restores.
  std::vector<uint32_t> touched;
  for (const auto& e : edges)
    TraceLine(e[0], e[1], e[2], e[3], pattern, thickness_,
              [&touched](int64_t x, int64_t y) { touched.push_back(static_cast<uint32_t>(IndexOf(x, y))); });
  std::sort(touched.begin(), touched.end());
  touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
  for (uint32_t index : touched) pixels_[index] ^= colour_;
}

void Canvas::Bar(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const Change change{*this};
  const int64_t left = std::max<int64_t>(std::min(x1, x2), 0), right = std::min<int64_t>(std::max(x1, x2), MaxX);
  const int64_t top = std::max<int64_t>(std::min(y1, y2), 0), bottom = std::min<int64_t>(std::max(y1, y2), MaxY);
  if (left > right || top > bottom) return;
  for (int64_t y = top; y <= bottom; ++y)
    std::fill_n(pixels_.begin() + static_cast<std::ptrdiff_t>(IndexOf(left, y)), right - left + 1, fillColour_);
}

void Canvas::Circle(int32_t cx, int32_t cy, int32_t radius) {
  const Change change{*this};
  if (radius < 0) return;
  const int64_t r = radius;
  const uint64_t r2 = static_cast<uint64_t>(r * r);
  // One octant, u from 0 to r/sqrt(2), mirrored eight ways. Only the offsets u that put one
  // of the mirrored points on a screen row or column are visited.
  const int64_t uMax = ISqrt(r2 / 2);
  auto plot = [this](int64_t x, int64_t y) {
    if (OnScreen(x, y)) pixels_[IndexOf(x, y)] = colour_;
  };
  auto visit = [&](int64_t u) {
    const uint64_t rest = r2 - static_cast<uint64_t>(u * u);
    int64_t v = ISqrt(rest);
    // round half up: v + 1 when (v + 1/2)^2 <= rest
    if (static_cast<UInt128>(2 * v + 1) * static_cast<UInt128>(2 * v + 1) <=
        static_cast<UInt128>(4) * rest)
      ++v;
    for (const int64_t a : {u, -u})
      for (const int64_t b : {v, -v}) {
        plot(cx + a, cy + b);
        plot(cx + b, cy + a);
      }
  };
  // u ranges where cx +- u lies in 0..MaxX or cy +- u lies in 0..MaxY
  const int64_t ranges[4][2] = {{-int64_t{cx}, MaxX - int64_t{cx}},
                                {int64_t{cx} - MaxX, int64_t{cx}},
                                {-int64_t{cy}, MaxY - int64_t{cy}},
                                {int64_t{cy} - MaxY, int64_t{cy}}};
  std::vector<std::pair<int64_t, int64_t>> spans;
  for (const auto& range : ranges) {
    const int64_t lo = std::max<int64_t>(range[0], 0), hi = std::min(range[1], uMax);
    if (lo <= hi) spans.emplace_back(lo, hi);
  }
  std::sort(spans.begin(), spans.end());
  int64_t next = 0;
  for (const auto& [lo, hi] : spans)
    for (int64_t u = std::max(lo, next); u <= hi; ++u, next = u) visit(u);
}

void Canvas::OutTextXY(int32_t x, int32_t y, std::string_view text) {
  const Change change{*this};
  int64_t left = x;
  if (textAlign_ == TextAlign::Centre) left -= TextWidth(text) / 2;
  if (y > MaxY || int64_t{y} + 7 < 0) return;
  for (size_t i = 0; i < text.size(); ++i) {
    const int64_t charLeft = left + 8 * static_cast<int64_t>(i);
    if (charLeft > MaxX) break;
    if (charLeft + 7 < 0) continue;
    const unsigned char* glyph = &gfxPrimitivesFontdata[8 * static_cast<unsigned char>(text[i])];
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col < 8; ++col)
        if ((glyph[row] & (0x80 >> col)) && OnScreen(charLeft + col, int64_t{y} + row))
          pixels_[IndexOf(charLeft + col, int64_t{y} + row)] = colour_;
  }
}

SavedRect Canvas::SaveRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
  SavedRect saved;
  saved.X1 = std::max(std::min(x1, x2), 0);
  saved.X2 = std::min(std::max(x1, x2), MaxX);
  saved.Y1 = std::max(std::min(y1, y2), 0);
  saved.Y2 = std::min(std::max(y1, y2), MaxY);
  if (saved.X1 > saved.X2 || saved.Y1 > saved.Y2) return SavedRect{};
  const size_t width = static_cast<size_t>(saved.X2 - saved.X1 + 1);
  saved.Pixels.reserve(width * static_cast<size_t>(saved.Y2 - saved.Y1 + 1));
  for (int y = saved.Y1; y <= saved.Y2; ++y) {
    const auto rowStart = pixels_.begin() + static_cast<std::ptrdiff_t>(IndexOf(saved.X1, y));
    saved.Pixels.insert(saved.Pixels.end(), rowStart, rowStart + static_cast<std::ptrdiff_t>(width));
  }
  return saved;
}

void Canvas::RestoreRect(const SavedRect& saved) {
  const Change change{*this};
  // Only a rectangle that SaveRect could have produced is put back.
  if (saved.X1 < 0 || saved.Y1 < 0 || saved.X2 > MaxX || saved.Y2 > MaxY || saved.X1 > saved.X2 ||
      saved.Y1 > saved.Y2)
    return;
  const size_t width = static_cast<size_t>(saved.X2 - saved.X1 + 1);
  if (saved.Pixels.size() != width * static_cast<size_t>(saved.Y2 - saved.Y1 + 1)) return;
  for (int y = saved.Y1; y <= saved.Y2; ++y)
    std::copy_n(saved.Pixels.begin() + static_cast<std::ptrdiff_t>((y - saved.Y1) * width), width,
                pixels_.begin() + static_cast<std::ptrdiff_t>(IndexOf(saved.X1, y)));
}

}  // namespace zv::gfx
