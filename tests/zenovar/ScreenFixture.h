// A zenovar session on the scripted backend: the platform, the program state and helpers to
// read the canvas and to compare a region with text drawn on a clean canvas.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Platform.h"
#include "platform/graphics/ScriptedBackend.h"
#include "zenovar/App.h"

namespace zv::test {

constexpr uint8_t Enter = 13;
constexpr uint8_t Esc = 27;
constexpr uint8_t Backspace = 8;
constexpr uint8_t ScanHome = 0x47, ScanLeft = 0x4B, ScanRight = 0x4D, ScanEnd = 0x4F, ScanDelete = 0x53;
constexpr uint8_t ScanF2 = 0x3C, ScanF3 = 0x3D, ScanF4 = 0x3E;

class ScreenTest : public ::testing::Test {
 protected:
  gfx::ScriptedBackend script;
  gfx::Platform platform{script};
  App app{platform};

  gfx::Canvas& canvas() { return platform.canvas(); }
  uint8_t At(int x, int y) { return canvas().GetPixel(x, y); }

  // Number of pixels of a colour in the inclusive rectangle.
  int Count(uint8_t colour, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += At(x, y) == colour ? 1 : 0;
    return n;
  }

  // True when the rectangle shows exactly the text in that colour at (x, y) on black (only
  // the rectangle is compared, so the text's cell must lie inside it).
  bool ShowsText(int x, int y, const std::string& text, uint8_t colour, int x1, int y1, int x2, int y2) {
    gfx::Canvas reference;
    reference.ClearScreen();
    reference.SetColor(colour);
    reference.OutTextXY(x, y, text);
    for (int py = y1; py <= y2; ++py)
      for (int px = x1; px <= x2; ++px)
        if (reference.GetPixel(px, py) != At(px, py)) return false;
    return true;
  }
};

}  // namespace zv::test
