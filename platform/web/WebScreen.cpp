// The web backend: the picture goes to the page's canvas through the page's screen object
// (platform/web/screen.js) and input comes from it. Blocking waits sleep in the browser's
// event loop through Asyncify until input or their timeout, and polls and presents give the
// browser a turn at most once a frame, so painting and input keep up during long loops
// without slowing them, and an idle page uses no CPU.
#include "platform/web/WebScreen.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <deque>
#include <sstream>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Palette.h"
#include "platform/web/WebInput.h"

namespace {

// The page's side, in screen.js; these only hand over.
// clang-format off
EM_JS(int, zv_page_open, (const uint8_t* rgb, int colours), {
  if (!Module.zvScreen) return 0;
  Module.zvScreen.setPalette(HEAPU8.slice(rgb, rgb + 3 * colours));
  return 1;
});
EM_JS(void, zv_page_draw, (const uint8_t* pixels, int x, int y, int w, int h), {
  Module.zvScreen.draw(HEAPU8, pixels, x, y, w, h);
});
EM_JS(void, zv_page_show, (), {
  Module.zvScreen.show();
});
// Fills fields (kind, shift, ctrl, leftAlt, x, y, canvasW, canvasH, button) and text with the
// oldest waiting event; 0 when none waits.
EM_JS(int, zv_page_take, (int* fields, char* text, int textSize), {
  const e = Module.zvScreen.take();
  if (!e) return 0;
  const at = fields >> 2;
  HEAP32.set([e.kind, e.shift ? 1 : 0, e.ctrl ? 1 : 0, e.leftAlt ? 1 : 0, e.x | 0, e.y | 0,
              e.canvasW | 0, e.canvasH | 0, e.button | 0], at);
  stringToUTF8(e.text || "", text, textSize);
  return 1;
});
EM_ASYNC_JS(void, zv_page_wait, (int ms), {
  await Module.zvScreen.wait(ms);
});
EM_ASYNC_JS(void, zv_page_yield, (), {
  await Module.zvScreen.giveTurn();
});
EM_JS(void, zv_page_waiting, (), {
  Module.zvScreen.waiting();
});
EM_JS(void, zv_page_run_line, (const char* line), {
  if (Module.zvPage) Module.zvPage.runLine(UTF8ToString(line));
});
EM_JS(void, zv_page_ended, (int code), {
  if (Module.zvPage) Module.zvPage.ended(code);
});
// clang-format on

// How often a display shows a new frame, about: the browser gets a turn no more often.
constexpr double TurnMs = 16;

class WebScreen final : public zv::gfx::ScreenBackend {
 public:
  void Present(const uint8_t* pixels) override {
    const zv::gfx::PictureRect whole{0, 0, zv::gfx::ScreenWidth, zv::gfx::ScreenHeight};
    PresentChanged(pixels, &whole, 1);
  }

  void PresentChanged(const uint8_t* pixels, const zv::gfx::PictureRect* changed, int count) override {
    for (int i = 0; i < count; ++i) {
      const zv::gfx::PictureRect& r = changed[i];
      if (r.W > 0 && r.H > 0) zv_page_draw(pixels, r.X, r.Y, r.W, r.H);
    }
    zv_page_show();
    // The canvas shows what was drawn only once the browser has had a turn.
    GiveTurnIfDue();
  }

  bool NextEvent(zv::gfx::InputEvent& event, int timeoutMs) override {
    const double deadline = emscripten_get_now() + std::max(timeoutMs, 0);
    if (timeoutMs < 0) zv_page_waiting();
    for (;;) {
      if (TakeEvent(event)) return true;
      if (timeoutMs == 0) {
        // A poll lets the browser deliver input once a frame, no more.
        if (!GiveTurnIfDue()) return false;
        return TakeEvent(event);
      }
      int wait = -1;
      if (timeoutMs > 0) {
        const double left = deadline - emscripten_get_now();
        if (left <= 0) return false;
        wait = static_cast<int>(left + 0.999);
      }
      zv_page_wait(wait);
      lastTurnMs_ = emscripten_get_now();
    }
  }

  uint64_t TicksMs() override { return static_cast<uint64_t>(emscripten_get_now()); }

  void SleepMs(int ms) override {
    emscripten_sleep(static_cast<unsigned>(std::max(ms, 0)));
    lastTurnMs_ = emscripten_get_now();
  }

 private:
  bool GiveTurnIfDue() {
    const double now = emscripten_get_now();
    if (now - lastTurnMs_ < TurnMs) return false;
    zv_page_yield();
    lastTurnMs_ = emscripten_get_now();
    return true;
  }

  bool TakeEvent(zv::gfx::InputEvent& event) {
    while (pending_.empty()) {
      std::array<int, 9> f{};
      std::array<char, 256> text{};
      if (!zv_page_take(f.data(), text.data(), static_cast<int>(text.size()))) return false;
      zv::web::PageEvent page;
      page.kind = static_cast<zv::web::PageEvent::Kind>(f[0]);
      page.shift = f[1] != 0;
      page.ctrl = f[2] != 0;
      page.leftAlt = f[3] != 0;
      page.x = f[4];
      page.y = f[5];
      page.canvasW = f[6];
      page.canvasH = f[7];
      page.button = f[8];
      page.text = text.data();
      input_.Translate(page, pending_);
    }
    event = pending_.front();
    pending_.pop_front();
    return true;
  }

  zv::web::WebInput input_;
  std::deque<zv::gfx::InputEvent> pending_;
  double lastTurnMs_ = 0;
};

// Whole lines to the page; the program writes each run's line with its newline.
class RunLogBuffer final : public std::stringbuf {
 protected:
  int sync() override {
    std::string text = str();
    std::size_t start = 0;
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
      zv_page_run_line(text.substr(start, nl - start).c_str());
    str(text.substr(start));
    return 0;
  }
};

}  // namespace

namespace zv::web {

std::unique_ptr<gfx::ScreenBackend> OpenWebScreen(const std::string& title, std::string& error) {
  (void)title;  // the page has its own
  std::array<uint8_t, 3 * gfx::PaletteSize> rgb{};
  for (std::size_t i = 0; i < gfx::FullPalette.size(); ++i) {
    rgb[3 * i] = gfx::FullPalette[i].r;
    rgb[3 * i + 1] = gfx::FullPalette[i].g;
    rgb[3 * i + 2] = gfx::FullPalette[i].b;
  }
  if (!zv_page_open(rgb.data(), gfx::PaletteSize)) {
    error = "the page has no canvas";
    return nullptr;
  }
  return std::make_unique<WebScreen>();
}

std::ostream& PageRunLog() {
  static RunLogBuffer buffer;
  static std::ostream stream(&buffer);
  return stream;
}

void TellPageProgramEnded(int exitCode) { zv_page_ended(exitCode); }

}  // namespace zv::web
