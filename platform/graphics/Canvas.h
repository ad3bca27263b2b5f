// The 640x480 framebuffer of palette indices with the drawing operations the programs use,
// modelled on the old graphics library: a current colour, fill colour, line style, write
// mode and position. Every operation clips at the screen edge, whatever the coordinates.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zv::gfx {

class Platform;

constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 480;
constexpr int MaxX = ScreenWidth - 1;   // 639
constexpr int MaxY = ScreenHeight - 1;  // 479

// The standard 16-colour palette by index.
enum Colour : uint8_t {
  Black, Blue, Green, Cyan, Red, Magenta, Brown, LightGrey,
  DarkGrey, LightBlue, LightGreen, LightCyan, LightRed, LightMagenta, Yellow, White
};

// Pixels hold the 16 colours and, from 16 on, their dim versions (see Palette.h); drawing
// takes a colour modulo 32.
constexpr uint8_t ColourMask = 0x1F;

// Patterns of 16 pixels, bit 15 first: solid FFFFh, dotted CCCCh, dashed F8F8h.
enum class LineStyle { Solid, Dotted, Dashed };
// Xor applies to Line, LineTo and Rectangle, as in the old library; the rest always copies.
enum class WriteMode { Copy, Xor };
enum class TextAlign { Left, Centre };

struct SavedRect {
  int X1 = 0, Y1 = 0, X2 = -1, Y2 = -1;  // the clipped rectangle actually saved
  std::vector<uint8_t> Pixels;
};

class Canvas {
 public:
  Canvas();

  void SetColor(uint8_t colour);
  uint8_t Color() const { return colour_; }
  void SetFillColor(uint8_t colour);  // solid fill
  void SetLineStyle(LineStyle style, int thickness);  // thickness 1 or 3
  void SetWriteMode(WriteMode mode);
  void SetTextAlign(TextAlign align);  // horizontal justification of OutTextXY

  void ClearScreen();  // all black, position (0, 0)
  void PutPixel(int32_t x, int32_t y, uint8_t colour);
  uint8_t GetPixel(int32_t x, int32_t y) const;  // 0 outside the screen

  void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  void MoveTo(int32_t x, int32_t y);
  void LineTo(int32_t x, int32_t y);
  int32_t CurrentX() const { return curX_; }
  int32_t CurrentY() const { return curY_; }
  void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2);  // outline, line style
  void Bar(int32_t x1, int32_t y1, int32_t x2, int32_t y2);        // filled, fill colour, no outline
  void Circle(int32_t x, int32_t y, int32_t radius);              // outline, current colour, solid

  // Text in the built-in 8x8 font at size 1, current colour; (x, y) is the top-left corner
  // (left-aligned) or the top centre (centred). Bytes are code page 437.
  void OutTextXY(int32_t x, int32_t y, std::string_view text);
  int TextWidth(std::string_view text) const { return 8 * static_cast<int>(text.size()); }
  int TextHeight(std::string_view) const { return 8; }

  SavedRect SaveRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
  void RestoreRect(const SavedRect& saved);

  const std::array<uint8_t, ScreenWidth * ScreenHeight>& Pixels() const { return pixels_; }
  // Grows with every drawing call, so a presenter can tell whether anything may have changed.
  uint64_t Revision() const { return revision_; }

 private:
  friend class Platform;  // watches the drawing, to show long-running work as it happens

  // Called after every drawing call; a copy of a canvas is not watched.
  struct ChangeHook {
    void (*notify)(void*) = nullptr;
    void* context = nullptr;
    ChangeHook() = default;
    ChangeHook(const ChangeHook&) {}
    ChangeHook& operator=(const ChangeHook&) { return *this; }
  };
  // Marks one drawing call: counts the revision and tells the watcher when the call is done.
  struct Change {
    Canvas& canvas;
    ~Change() {
      ++canvas.revision_;
      if (canvas.hook_.notify) canvas.hook_.notify(canvas.hook_.context);
    }
  };

  std::array<uint8_t, ScreenWidth * ScreenHeight> pixels_{};
  uint8_t colour_ = White;
  uint8_t fillColour_ = White;
  LineStyle lineStyle_ = LineStyle::Solid;
  int thickness_ = 1;
  WriteMode writeMode_ = WriteMode::Copy;
  TextAlign textAlign_ = TextAlign::Left;
  int32_t curX_ = 0;
  int32_t curY_ = 0;
  uint64_t revision_ = 0;
  ChangeHook hook_;
};

}  // namespace zv::gfx
