// Presenting only what changed: a window that copies just the parts it is told about always
// ends up with the whole frame, a moved pointer is one small square, and the scaling of the
// picture to any window size covers the window exactly once.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/graphics/PictureScaler.h"
#include "platform/graphics/Platform.h"
#include "platform/graphics/ScriptedBackend.h"

namespace zv::gfx {
namespace {

// Keeps its own picture from the changed parts alone, as the window does.
class PartsOnly : public ScriptedBackend {
 public:
  std::vector<uint8_t> picture = std::vector<uint8_t>(ScreenWidth * ScreenHeight, 0xFF);
  std::vector<PictureRect> lastParts;
  bool lastWasWhole = false;

  void Present(const uint8_t* pixels) override {
    ScriptedBackend::Present(pixels);
    picture.assign(pixels, pixels + ScreenWidth * ScreenHeight);
    lastWasWhole = true;
  }
  void PresentChanged(const uint8_t* pixels, const PictureRect* changed, int count) override {
    lastWasWhole = false;
    lastParts.assign(changed, changed + count);
    for (const PictureRect& r : lastParts)
      for (int y = r.Y; y < r.Y + r.H; ++y)
        for (int x = r.X; x < r.X + r.W; ++x)
          picture[static_cast<size_t>(y * ScreenWidth + x)] = pixels[static_cast<size_t>(y * ScreenWidth + x)];
  }
};

PointerShapeRec Crosshair() {
  PointerShapeRec shape;
  for (int row = 0; row < 16; ++row) {
    const bool arm = row <= 5 || (row >= 9 && row <= 14);
    shape.ScreenMask[row] = row == 7 ? 0x0381 : arm ? 0xFEFF : 0xFFFF;
    shape.PointerMask[row] = row == 7 ? 0xFC7E : arm ? 0x0100 : 0x0000;
  }
  shape.HotX = shape.HotY = 7;
  return shape;
}

struct ChangedPartsTest : ::testing::Test {
  PartsOnly window;
  Platform platform{window};

  // Lets a frame be due, then presents whatever changed.
  void Frame() {
    window.SleepMs(20);
    platform.KeyPressed();
  }
  void MoveTo(int x, int y) {
    window.MoveTo(x, y);
    platform.WaitForInput();
    Frame();
  }
  bool ShowsTheFrame() const {
    const auto frame = platform.ComposeFrame();
    return std::vector<uint8_t>(frame.begin(), frame.end()) == window.picture;
  }
};

TEST_F(ChangedPartsTest, TheWindowBuiltFromChangedPartsIsAlwaysTheWholeFrame) {
  Canvas& canvas = platform.canvas();
  canvas.SetFillColor(Cyan);
  canvas.Bar(0, 0, 300, 300);
  platform.KeyPressed();
  EXPECT_TRUE(window.lastWasWhole) << "the first frame is sent whole";
  EXPECT_TRUE(ShowsTheFrame());

  platform.ShowPointer();
  platform.SetPointerShape(Crosshair());
  struct Step { int x, y; };
  // Small moves, a jump, the screen's corners and edges (the square cut there).
  for (const Step& s : std::vector<Step>{{100, 100}, {103, 101}, {400, 50}, {0, 0}, {MaxX, MaxY}, {300, 300}}) {
    MoveTo(s.x, s.y);
    EXPECT_TRUE(ShowsTheFrame()) << "pointer at " << s.x << ", " << s.y;
  }
  // Drawing under a pointer that stays (its inverted pixels are drawn on the new canvas).
  canvas.SetFillColor(Yellow);
  canvas.Bar(295, 295, 305, 310);
  Frame();
  EXPECT_TRUE(ShowsTheFrame());
  // Another shape, then hidden, then a drawing far away while hidden, then shown again.
  PointerShapeRec arrow = Crosshair();
  arrow.HotX = arrow.HotY = 0;
  platform.SetPointerShape(arrow);
  Frame();
  EXPECT_TRUE(ShowsTheFrame());
  platform.HidePointer();
  Frame();
  EXPECT_TRUE(ShowsTheFrame());
  canvas.PutPixel(600, 400, White);
  Frame();
  EXPECT_TRUE(ShowsTheFrame());
  platform.ShowPointer();
  Frame();
  EXPECT_TRUE(ShowsTheFrame());
}

TEST_F(ChangedPartsTest, AMovedPointerIsOneSmallSquareAndAStepOfTheBarASmallStrip) {
  platform.KeyPressed();
  platform.ShowPointer();
  platform.SetPointerShape(Crosshair());
  MoveTo(200, 200);
  MoveTo(203, 202);
  ASSERT_EQ(window.lastParts.size(), 1u);
  EXPECT_LE(window.lastParts[0].W, 19);
  EXPECT_LE(window.lastParts[0].H, 18);
  MoveTo(400, 100);
  EXPECT_EQ(window.lastParts.size(), 2u) << "where it was and where it is";

  platform.canvas().SetFillColor(Blue);
  platform.canvas().Bar(485, 191, 490, 199);
  Frame();
  ASSERT_EQ(window.lastParts.size(), 1u);
  EXPECT_EQ(window.lastParts[0].X, 485);
  EXPECT_EQ(window.lastParts[0].W, 6);
  EXPECT_EQ(window.lastParts[0].H, 9);
}

// Window sizes: the start scales, a fraction, wider and taller than 4:3, smaller than the
// picture. Every window pixel of the viewport shows one picture pixel, and the scaled parts
// of a split picture tile the viewport without gap or overlap.
TEST(PictureScaler, PartsTileTheViewportAndTheBordersKeepTheShape) {
  struct Case { int w, h; WindowRect viewport; };
  const std::vector<Case> cases = {
      {640, 480, {0, 0, 640, 480}},    {1280, 960, {0, 0, 1280, 960}}, {1600, 960, {160, 0, 1280, 960}},
      {1920, 1080, {240, 0, 1440, 1080}}, {800, 1000, {0, 200, 800, 600}}, {400, 300, {0, 0, 400, 300}},
      {333, 200, {0, 0, 0, 0}},
  };
  const std::array<uint32_t, 16> colours = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  std::vector<uint8_t> picture(ScreenWidth * ScreenHeight);
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint8_t>((i * 7 + i / ScreenWidth) % 16);
  for (const Case& c : cases) {
    PictureScaler scaler;
    scaler.Resize(c.w, c.h);
    const WindowRect& v = scaler.Viewport();
    if (c.viewport.W > 0) {
      EXPECT_EQ(v.X, c.viewport.X) << c.w << "x" << c.h;
      EXPECT_EQ(v.Y, c.viewport.Y) << c.w << "x" << c.h;
      EXPECT_EQ(v.W, c.viewport.W) << c.w << "x" << c.h;
      EXPECT_EQ(v.H, c.viewport.H) << c.w << "x" << c.h;
    }
    // Drawn whole, and drawn as a grid of parts: the same window, each viewport pixel written once.
    std::vector<uint32_t> whole(static_cast<size_t>(c.w * c.h), 99), parts(whole.size(), 99);
    std::vector<int> writes(whole.size(), 0);
    scaler.Draw(picture.data(), {0, 0, ScreenWidth, ScreenHeight}, colours.data(),
                reinterpret_cast<uint8_t*>(whole.data()), 4 * c.w, 4);
    for (int y = 0; y < ScreenHeight; y += 37)
      for (int x = 0; x < ScreenWidth; x += 53) {
        const PictureRect part{x, y, std::min(53, ScreenWidth - x), std::min(37, ScreenHeight - y)};
        scaler.Draw(picture.data(), part, colours.data(), reinterpret_cast<uint8_t*>(parts.data()), 4 * c.w, 4);
        const WindowRect r = scaler.Scaled(part);
        for (int wy = r.Y; wy < r.Y + r.H; ++wy)
          for (int wx = r.X; wx < r.X + r.W; ++wx) ++writes[static_cast<size_t>(wy * c.w + wx)];
      }
    EXPECT_EQ(parts, whole) << c.w << "x" << c.h;
    for (int wy = 0; wy < c.h; ++wy)
      for (int wx = 0; wx < c.w; ++wx) {
        const bool inside = wx >= v.X && wx < v.X + v.W && wy >= v.Y && wy < v.Y + v.H;
        ASSERT_EQ(writes[static_cast<size_t>(wy * c.w + wx)], inside ? 1 : 0) << c.w << "x" << c.h << " at " << wx
                                                                              << ", " << wy;
        if (!inside) continue;
        // The window pixel maps back to the picture pixel it shows.
        int px = 0, py = 0;
        scaler.WindowToPicture(wx, wy, px, py);
        ASSERT_EQ(whole[static_cast<size_t>(wy * c.w + wx)], picture[static_cast<size_t>(py * ScreenWidth + px)])
            << c.w << "x" << c.h << " at " << wx << ", " << wy;
      }
  }
}

}  // namespace
}  // namespace zv::gfx
