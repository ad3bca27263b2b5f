// The real window: SDL2 shows the 640x480 palette picture scaled to the window with black
// borders, and turns SDL's events into the program's own (DOS key codes, logical pointer
// positions, presses, close).
#include "platform/sdl/SdlWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <string_view>
#include <cerrno>
#include <poll.h>
#include <strings.h>
#include <vector>

#include "platform/graphics/Canvas.h"
#include "common/Cp437.h"
#include "platform/graphics/Palette.h"
#include "platform/graphics/PictureScaler.h"
#include "platform/sdl/SdlDesktop.h"
#include "platform/sdl/SdlKeys.h"

namespace zv::gfx {

namespace {

// How often a display shows a new frame, about.
constexpr uint64_t FrameMs = 16;

// How the picture reaches the screen. The window surface is SDL's plain framebuffer (shared
// memory on X11): no GPU, no threads, and only the changed parts are sent. A renderer goes
// through SDL's render drivers (OpenGL and the like), wanted where a GPU does the scaling.
enum class DrawingPath { Surface, Renderer };

class SdlWindow final : public ScreenBackend {
 public:
  SdlWindow(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture)
      : window_(window), renderer_(renderer), texture_(texture),
        picture_(static_cast<size_t>(ScreenWidth) * ScreenHeight, Black) {
    for (size_t i = 0; i < FullPalette.size(); ++i)
      argb_[i] = 0xFF000000u | (uint32_t{FullPalette[i].r} << 16) | (uint32_t{FullPalette[i].g} << 8) |
                 FullPalette[i].b;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    scaler_.Resize(w, h);
    xConnection_ = WindowSystemConnection(window_);
  }

  ~SdlWindow() override {
    SDL_StopTextInput();
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  void Present(const uint8_t* pixels) override {
    const PictureRect whole{0, 0, ScreenWidth, ScreenHeight};
    PresentChanged(pixels, &whole, 1);
  }

  void PresentChanged(const uint8_t* pixels, const PictureRect* changed, int count) override {
    for (int i = 0; i < count; ++i) Keep(pixels, changed[i]);
    if (renderer_)
      PresentWithRenderer(changed, count);
    else
      PresentOnSurface(changed, count);
    if (!framePresented_) {
      framePresented_ = true;
      FillUndrawnWithBlack(window_, false);  // from now on the window always has its picture
    }
    // Long work presents without reading input; the window system still gets its answers
    // (events wait in SDL's queue for the next read).
    SDL_PumpEvents();
    lastPresentMs_ = SDL_GetTicks64();
  }

  bool NextEvent(InputEvent& event, int timeoutMs) override {
    const bool got = TakeEvent(event, timeoutMs);
    // The window shown, exposed and restored at once (as at the start) is drawn once; before
    // the first frame there is nothing to show but the black the X server paints itself.
    if (redrawDue_) {
      redrawDue_ = false;
      if (framePresented_) Redraw();
    }
    return got;
  }

  uint64_t TicksMs() override { return SDL_GetTicks64(); }
  void SleepMs(int ms) override { SDL_Delay(static_cast<Uint32>(std::max(ms, 0))); }

 private:
  bool TakeEvent(InputEvent& event, int timeoutMs) {
    const uint64_t deadline = SDL_GetTicks64() + static_cast<uint64_t>(std::max(timeoutMs, 0));
    while (pending_.empty()) {
      SDL_Event sdl;
      int got;
      if (timeoutMs == 0) {
        // Asking the X server costs several system calls: a round of polls until one finds
        // nothing asks it once, then takes what SDL already holds.
        got = SDL_PeepEvents(&sdl, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        if (got == 0 && !pumped_) {
          SDL_PumpEvents();
          pumped_ = true;
          got = SDL_PeepEvents(&sdl, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        }
        if (got <= 0) {
          pumped_ = false;
          return false;
        }
      } else {
        int wait = -1;
        if (timeoutMs > 0) {
          const uint64_t now = SDL_GetTicks64();
          if (now >= deadline) return false;
          wait = static_cast<int>(deadline - now);
        }
        got = WaitForEvent(sdl, wait);
        if (got == 0) continue;  // woken for nothing of ours, or the deadline decides
        if (got < 0) {
          SDL_Delay(10);  // waiting failed: do not spin
          return false;
        }
      }
      Translate(sdl);
    }
    if (timeoutMs != 0) GatherMotion(timeoutMs < 0 ? UINT64_MAX : deadline);
    event = pending_.front();
    pending_.pop_front();
    return true;
  }

  // One event, waiting at most ms (-1: for ever): 1 an event, 0 none yet, -1 failure. On X11
  // the wait is a poll on the connection: SDL's own wait sends the window a wake-up message
  // for every event it takes while waiting, which costs a round of X traffic each time and,
  // when the window closes right after a key, can reach the server after the window is gone,
  // an X error that ends the program with exit code 1.
  int WaitForEvent(SDL_Event& sdl, int ms) {
    if (xConnection_ < 0) {
      if (ms < 0) return SDL_WaitEvent(&sdl) ? 1 : -1;
      return SDL_WaitEventTimeout(&sdl, ms) ? 1 : 0;
    }
    SDL_PumpEvents();
    if (SDL_PeepEvents(&sdl, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return 1;
    pollfd connection{xConnection_, POLLIN, 0};
    if (poll(&connection, 1, ms) < 0 && errno != EINTR) return -1;
    SDL_PumpEvents();  // a signal's quit comes this way too
    return SDL_PeepEvents(&sdl, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0 ? 1 : 0;
  }

  // A moving mouse reports a few hundred times a second, but a moved pointer shows only with
  // the next frame: after a frame just presented, a wait woken by motion alone sleeps until
  // the next frame is due and takes everything that came meanwhile at once, rather than
  // waking the program (and asking the X server) for every report. A key or click that comes
  // meanwhile waits at most that long.
  void GatherMotion(uint64_t deadline) {
    for (const InputEvent& e : pending_)
      if (e.type != InputEvent::Type::PointerMoved) return;
    const uint64_t due = std::min(lastPresentMs_ + FrameMs, deadline);
    const uint64_t now = SDL_GetTicks64();
    if (now >= due) return;
    SDL_Delay(static_cast<Uint32>(due - now));
    SDL_PumpEvents();
    SDL_Event sdl;
    while (SDL_PeepEvents(&sdl, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) Translate(sdl);
  }

  // Shows the last presented picture again (after a resize, an exposure, a mode switch).
  void Redraw() {
    if (renderer_) {
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderClear(renderer_);
      SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
      SDL_RenderPresent(renderer_);
      return;
    }
    SDL_Surface* surface = Surface();
    if (!surface) return;
    needsRedraw_ = false;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    FillBorders(surface);
    scaler_.Draw(picture_.data(), {0, 0, ScreenWidth, ScreenHeight}, colours_.data(),
                 static_cast<uint8_t*>(surface->pixels), surface->pitch, surface->format->BytesPerPixel);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(window_);
  }

  // Black around the picture; the picture itself is drawn over in full.
  void FillBorders(SDL_Surface* surface) const {
    const WindowRect& view = scaler_.Viewport();
    const int w = scaler_.WindowWidth(), h = scaler_.WindowHeight();
    const std::array<SDL_Rect, 4> borders{{{0, 0, w, view.Y},
                                           {0, view.Y + view.H, w, h - view.Y - view.H},
                                           {0, view.Y, view.X, view.H},
                                           {view.X + view.W, view.Y, w - view.X - view.W, view.H}}};
    const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
    for (const SDL_Rect& border : borders)
      if (border.w > 0 && border.h > 0) SDL_FillRect(surface, &border, black);
  }

  // The picture as last presented, kept for redrawing the window.
  void Keep(const uint8_t* pixels, const PictureRect& part) {
    for (int y = part.Y; y < part.Y + part.H; ++y) {
      const size_t at = static_cast<size_t>(y) * ScreenWidth + static_cast<size_t>(part.X);
      std::copy(pixels + at, pixels + at + part.W, picture_.begin() + static_cast<ptrdiff_t>(at));
    }
  }

  // The window's surface, the scaling fitted to it; a new one (after a resize) is drawn whole.
  SDL_Surface* Surface() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return nullptr;
    if (surface != surface_ || surface->w != scaler_.WindowWidth() || surface->h != scaler_.WindowHeight() ||
        surface->format->format != surfaceFormat_) {
      surface_ = surface;
      surfaceFormat_ = surface->format->format;
      scaler_.Resize(surface->w, surface->h);
      for (size_t i = 0; i < FullPalette.size(); ++i)
        colours_[i] = SDL_MapRGB(surface->format, FullPalette[i].r, FullPalette[i].g, FullPalette[i].b);
      needsRedraw_ = true;
    }
    return surface;
  }

  void PresentOnSurface(const PictureRect* changed, int count) {
    SDL_Surface* surface = Surface();
    if (!surface) return;
    if (needsRedraw_) {
      Redraw();
      return;
    }
    if (count <= 0) return;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    std::array<SDL_Rect, 8> rects{};
    int sent = 0;
    for (int i = 0; i < count && sent < static_cast<int>(rects.size()); ++i) {
      scaler_.Draw(picture_.data(), changed[i], colours_.data(), static_cast<uint8_t*>(surface->pixels),
                   surface->pitch, surface->format->BytesPerPixel);
      const WindowRect r = scaler_.Scaled(changed[i]);
      if (r.W > 0 && r.H > 0) rects[static_cast<size_t>(sent++)] = {r.X, r.Y, r.W, r.H};
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (sent > 0) SDL_UpdateWindowSurfaceRects(window_, rects.data(), sent);
  }

  void PresentWithRenderer(const PictureRect* changed, int count) {
    for (int i = 0; i < count; ++i) {
      const PictureRect& part = changed[i];
      if (part.W <= 0 || part.H <= 0) continue;
      const SDL_Rect area{part.X, part.Y, part.W, part.H};
      void* target = nullptr;
      int pitch = 0;
      if (SDL_LockTexture(texture_, &area, &target, &pitch) != 0) continue;
      for (int y = 0; y < part.H; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target) + static_cast<ptrdiff_t>(y) * pitch);
        const uint8_t* source = picture_.data() + static_cast<size_t>(part.Y + y) * ScreenWidth + part.X;
        for (int x = 0; x < part.W; ++x) row[x] = argb_[source[x] & ColourMask];
      }
      SDL_UnlockTexture(texture_);
    }
    Redraw();
  }

  // The pointer's current place in the 640x480 picture, if that changed. Mouse events carry
  // coordinates that SDL has already scaled with truncation; the mouse state keeps the
  // window's own, which SDL_RenderWindowToLogical maps exactly.
  void ReportPointer() {
    int wx = 0, wy = 0;
    SDL_GetMouseState(&wx, &wy);
    int x = 0, y = 0;
    if (renderer_) {
      float lx = 0, ly = 0;
      SDL_RenderWindowToLogical(renderer_, wx, wy, &lx, &ly);
      x = static_cast<int>(std::floor(lx));
      y = static_cast<int>(std::floor(ly));
    } else {
      scaler_.WindowToPicture(wx, wy, x, y);
    }
    if (reported_ && x == lastX_ && y == lastY_) return;
    reported_ = true;
    lastX_ = x;
    lastY_ = y;
    InputEvent event;
    event.type = InputEvent::Type::PointerMoved;
    event.x = x;
    event.y = y;
    pending_.push_back(event);
  }

  void Translate(const SDL_Event& sdl) {
    switch (sdl.type) {
      case SDL_QUIT: {
        InputEvent event;
        event.type = InputEvent::Type::Quit;
        pending_.push_back(event);
        break;
      }
      case SDL_KEYDOWN: {
        const SDL_Keysym& key = sdl.key.keysym;
        if ((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT)) {
          if (!sdl.key.repeat) ToggleFullscreen();
          break;
        }
        InputEvent event;
        if (keyboard_.KeyDown(key.sym, key.mod, event)) pending_.push_back(event);
        break;
      }
      case SDL_TEXTINPUT:
        for (const char byte : keyboard_.Text(sdl.text.text)) {
          InputEvent event;
          event.type = InputEvent::Type::Key;
          event.keyBytes = {static_cast<uint8_t>(byte), 0};
          event.keyLength = 1;
          pending_.push_back(event);
        }
        break;
      case SDL_MOUSEMOTION:
        ReportPointer();
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (sdl.button.button == SDL_BUTTON_LEFT || sdl.button.button == SDL_BUTTON_RIGHT) {
          ReportPointer();
          InputEvent event;
          event.type = InputEvent::Type::ButtonDown;
          event.button = sdl.button.button == SDL_BUTTON_LEFT ? 0 : 1;
          pending_.push_back(event);
        }
        break;
      case SDL_WINDOWEVENT:
        switch (sdl.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            Redraw();
            ReportPointer();  // a pointer at rest is now over another logical pixel
            WarpAfterModeSwitch();
            break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
            redrawDue_ = true;
            break;
          case SDL_WINDOWEVENT_ENTER:
            ReportPointer();
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
  }

  // SDL keeps the pointer's window coordinates from before the switch until the mouse moves,
  // so the pointer stays where it is on the desktop and is put there again afterwards, which
  // makes the window system report its new place in the window.
  void ToggleFullscreen() {
    const bool full = emulatedFullscreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_GetMouseFocus() == window_) {
      int wx = 0, wy = 0, left = 0, top = 0;
      SDL_GetMouseState(&wx, &wy);
      SDL_GetWindowPosition(window_, &left, &top);
      warpX_ = wx + left;
      warpY_ = wy + top;
      warpPending_ = true;
    }
    if (emulatedFullscreen_) {
      emulatedFullscreen_ = false;
      SDL_SetWindowBordered(window_, SDL_TRUE);
      SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
      SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    } else if (full || HasWindowManager(window_)) {
      SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
      // Without a window manager nobody carries out a fullscreen request: the window itself
      // is made to cover the display, and is put back where it was afterwards.
      SDL_Rect display;
      if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &display) != 0) return;
      SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
      SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
      emulatedFullscreen_ = true;
      SDL_SetWindowBordered(window_, SDL_FALSE);
      SDL_SetWindowPosition(window_, display.x, display.y);
      SDL_SetWindowSize(window_, display.w, display.h);
      SDL_RaiseWindow(window_);
    }
    Redraw();
  }

  void WarpAfterModeSwitch() {
    if (!warpPending_) return;
    warpPending_ = false;
    SDL_WarpMouseGlobal(warpX_ + 1, warpY_);
    SDL_WarpMouseGlobal(warpX_, warpY_);
  }

  SDL_Window* window_;
  SDL_Renderer* renderer_;  // null on the surface path
  SDL_Texture* texture_;
  std::array<uint32_t, PaletteSize> argb_{};
  std::vector<uint8_t> picture_;
  PictureScaler scaler_;
  SDL_Surface* surface_ = nullptr;
  uint32_t surfaceFormat_ = 0;
  std::array<uint32_t, PaletteSize> colours_{};  // the palette in the surface's pixel format
  bool needsRedraw_ = true;
  bool pumped_ = false;  // this round of polls has asked the window system
  bool redrawDue_ = false;
  bool framePresented_ = false;
  uint64_t lastPresentMs_ = 0;
  int xConnection_ = -1;  // the X server's socket, -1 elsewhere
  std::deque<InputEvent> pending_;  // one SDL event can give several of ours
  bool emulatedFullscreen_ = false;
  SDL_Rect windowed_{};  // where the window was before an emulated fullscreen
  SdlKeyboard keyboard_;
  bool warpPending_ = false;
  int warpX_ = 0, warpY_ = 0;        // the pointer on the desktop when the mode switched
  bool reported_ = false;
  int lastX_ = 0, lastY_ = 0;
};

// ZENOVAR_RENDERER=accelerated (or SDL's own SDL_RENDER_DRIVER) asks for a renderer;
// ZENOVAR_RENDERER=software, or nothing, for the window surface.
DrawingPath ChooseDrawingPath() {
  const char* ours = std::getenv("ZENOVAR_RENDERER");
  if (ours != nullptr && strcasecmp(ours, "accelerated") == 0) return DrawingPath::Renderer;
  if (ours != nullptr && strcasecmp(ours, "software") == 0) return DrawingPath::Surface;
  const char* sdls = std::getenv("SDL_RENDER_DRIVER");
  if (sdls != nullptr && *sdls != '\0') return DrawingPath::Renderer;
  return DrawingPath::Surface;
}

// The largest whole multiple of 640x480 that fits the desktop's usable area, centred. On a
// desktop smaller than the picture, the largest 4:3 window that fits, at the area's top left.
SDL_Rect StartPlacement() {
  SDL_Rect usable;
  const int centred = static_cast<int>(SDL_WINDOWPOS_CENTERED);
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
    return {centred, centred, ScreenWidth, ScreenHeight};
  const int scale = std::min(usable.w / ScreenWidth, usable.h / ScreenHeight);
  if (scale >= 1) return {centred, centred, ScreenWidth * scale, ScreenHeight * scale};
  const double fit = std::min(static_cast<double>(usable.w) / ScreenWidth, static_cast<double>(usable.h) / ScreenHeight);
  return {usable.x, usable.y, std::max(1, static_cast<int>(ScreenWidth * fit)),
          std::max(1, static_cast<int>(ScreenHeight * fit))};
}

}  // namespace

std::unique_ptr<ScreenBackend> OpenSdlWindow(const std::string& title, std::string& error) {
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  const bool driverChosen = requested != nullptr && *requested != '\0';
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    if (error.empty()) error = "no display found";
    return nullptr;
  }
  // Without a display SDL falls back to drivers that show nothing; only a test asks for them.
  const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!driverChosen && (driver == "offscreen" || driver == "dummy")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = "no display found";
    return nullptr;
  }
  auto fail = [&error](SDL_Window* window, SDL_Renderer* renderer) -> std::unique_ptr<ScreenBackend> {
    error = SDL_GetError();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  };

  DrawingPath path = ChooseDrawingPath();
  const SDL_Rect place = StartPlacement();
  SDL_Window* window = SDL_CreateWindow(title.c_str(), place.x, place.y, place.w, place.h,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (window == nullptr) return fail(nullptr, nullptr);
  SDL_SetWindowMinimumSize(window, std::min(ScreenWidth / 2, place.w), std::min(ScreenHeight / 2, place.h));
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  if (path == DrawingPath::Surface) {
    // The window surface would otherwise be a texture of a GPU renderer wherever SDL finds
    // one; SDL_FRAMEBUFFER_ACCELERATION set by the user still asks for that. A video driver
    // without a window surface gets a renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_GetWindowSurface(window) == nullptr) path = DrawingPath::Renderer;
  }
  if (path == DrawingPath::Renderer) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) return fail(window, nullptr);
    if (SDL_RenderSetLogicalSize(renderer, ScreenWidth, ScreenHeight) != 0) return fail(window, renderer);
    texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, ScreenWidth, ScreenHeight);
    if (texture == nullptr) return fail(window, renderer);
  }

  // The window appears black, painted by the window system, until the first frame: drawing
  // a black picture first would only put off that frame.
  FillUndrawnWithBlack(window, true);
  SDL_ShowWindow(window);
  SDL_ShowCursor(SDL_DISABLE);  // the program draws its own pointer
  SDL_StartTextInput();
  return std::make_unique<SdlWindow>(window, renderer, texture);
}

}  // namespace zv::gfx
