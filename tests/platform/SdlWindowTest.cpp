// The SDL2 window: it opens under the dummy driver a test asks for, refuses SDL's invisible
// fallback when there is no display, and under a real X server (Xvfb) scales the picture,
// maps the pointer to logical pixels and turns keys into DOS codes.
#include "platform/sdl/SdlWindow.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/graphics/Canvas.h"

namespace zv::gfx {
namespace {

// Sets environment variables for one test and puts the old values back.
class Environment {
 public:
  void Set(const char* name, const char* value) {
    Remember(name);
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~Environment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second)
        setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        unsetenv(it->first.c_str());
    }
  }

 private:
  void Remember(const char* name) {
    const char* old = std::getenv(name);
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

SDL_Window* OnlyWindow() {
  SDL_Window* found = nullptr;
  for (Uint32 id = 1; id < 1000; ++id)
    if (SDL_Window* window = SDL_GetWindowFromID(id)) found = window;
  return found;
}

// The next event of ours, skipping pointer reports when the test looks for something else.
// The time is a hang guard: under a real X server on a loaded machine a report can take
// seconds.
std::optional<InputEvent> Next(ScreenBackend& backend, InputEvent::Type type, int timeoutMs = 10000) {
  const uint64_t deadline = backend.TicksMs() + static_cast<uint64_t>(timeoutMs);
  InputEvent event;
  while (backend.TicksMs() < deadline) {
    if (backend.NextEvent(event, 50) && event.type == type) return event;
  }
  return std::nullopt;
}

// The report of a pointer move to (x, y). Under a real X server the first report, of where
// the pointer was when the window appeared, may still be on its way on a loaded machine.
std::optional<InputEvent> NextPointerMove(ScreenBackend& backend, int x, int y) {
  std::optional<InputEvent> last;
  while (const auto event = Next(backend, InputEvent::Type::PointerMoved)) {
    last = event;
    if (event->x == x && event->y == y) break;
  }
  return last;
}

void PushKey(SDL_Keycode key, uint16_t modifiers) {
  SDL_Event sdl{};
  sdl.type = SDL_KEYDOWN;
  sdl.key.keysym.sym = key;
  sdl.key.keysym.mod = modifiers;
  SDL_PushEvent(&sdl);
}

TEST(SdlWindow, OpensUnderTheDummyDriverAndTranslatesEvents) {
  Environment env;
  env.Set("SDL_VIDEODRIVER", "dummy");
  std::string error;
  auto window = OpenSdlWindow("zenovar - /tmp/game/", error);
  ASSERT_TRUE(window) << error;
  SDL_Window* sdlWindow = OnlyWindow();
  ASSERT_NE(sdlWindow, nullptr);
  EXPECT_STREQ(SDL_GetWindowTitle(sdlWindow), "zenovar - /tmp/game/");
  EXPECT_TRUE(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_RESIZABLE);
  std::array<uint8_t, ScreenWidth * ScreenHeight> frame{};
  frame.fill(Blue);
  window->Present(frame.data());

  PushKey(SDLK_F2, 0);
  PushKey(SDLK_RETURN, KMOD_LALT);  // switches the window mode, is no key for the program
  PushKey(SDLK_ESCAPE, 0);
  auto pushText = [](const char* utf8) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", utf8);
    SDL_PushEvent(&text);
  };
  pushText("\xC3\xBC" "7");  // "ü7"
  PushKey(SDLK_x, KMOD_LALT);  // an Alt chord: its code, and the text SDL sends with it is dropped
  pushText("x");
  PushKey(SDLK_q, KMOD_RALT);  // AltGr types
  pushText("@");
  const std::vector<std::vector<uint8_t>> expected = {{0, 0x3C}, {27}, {0x81}, {'7'}, {0, 0x2D}, {'@'}};
  for (const auto& bytes : expected) {
    const auto key = Next(*window, InputEvent::Type::Key);
    ASSERT_TRUE(key);
    EXPECT_EQ(std::vector<uint8_t>(key->keyBytes.begin(), key->keyBytes.begin() + key->keyLength), bytes);
  }

  // A picture twice as large: window pixels map to logical ones.
  SDL_SetWindowFullscreen(sdlWindow, 0);
  SDL_SetWindowSize(sdlWindow, 2 * ScreenWidth, 2 * ScreenHeight);
  InputEvent drain;
  while (window->NextEvent(drain, 0)) {
  }
  SDL_WarpMouseInWindow(sdlWindow, 201, 101);
  const auto moved = Next(*window, InputEvent::Type::PointerMoved);
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->x, 100);
  EXPECT_EQ(moved->y, 50);
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_RIGHT;
  press.button.windowID = SDL_GetWindowID(sdlWindow);
  SDL_PushEvent(&press);
  const auto pressed = Next(*window, InputEvent::Type::ButtonDown);
  ASSERT_TRUE(pressed);
  EXPECT_EQ(pressed->button, 1);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_TRUE(Next(*window, InputEvent::Type::Quit));

  // An idle wait with a timeout sleeps for it and reports nothing.
  const uint64_t start = window->TicksMs();
  InputEvent none;
  EXPECT_FALSE(window->NextEvent(none, 60));
  EXPECT_GE(window->TicksMs() - start, 60u);
}

// The window surface unless a renderer is asked for, by our variable or SDL's own.
TEST(SdlWindow, ARendererOnlyWhenAskedFor) {
  struct Case { const char* ours; const char* sdls; bool renderer; };
  const std::vector<Case> cases = {
      {nullptr, nullptr, false},       {"accelerated", nullptr, true}, {"ACCELERATED", nullptr, true},
      {nullptr, "software", true},     {"software", "opengl", false},  {"fast", nullptr, false},
  };
  for (const Case& c : cases) {
    Environment env;
    env.Set("SDL_VIDEODRIVER", "dummy");
    env.Set("ZENOVAR_RENDERER", c.ours);
    env.Set("SDL_RENDER_DRIVER", c.sdls);
    std::string error;
    auto window = OpenSdlWindow("zenovar", error);
    ASSERT_TRUE(window) << error;
    EXPECT_EQ(SDL_GetRenderer(OnlyWindow()) != nullptr, c.renderer)
        << (c.ours ? c.ours : "-") << " / " << (c.sdls ? c.sdls : "-");
    std::array<uint8_t, ScreenWidth * ScreenHeight> frame{};
    window->Present(frame.data());
  }
}

TEST(SdlWindow, WithoutADisplayNoWindowOpens) {
  Environment env;
  env.Set("SDL_VIDEODRIVER", nullptr);
  env.Set("DISPLAY", nullptr);
  env.Set("WAYLAND_DISPLAY", nullptr);
  std::string error;
  auto window = OpenSdlWindow("zenovar", error);
  EXPECT_FALSE(window);
  EXPECT_EQ(error, "no display found");
}

// ---- under a real X server ----

class Xvfb {
 public:
  Xvfb() {
    for (int display = 70 + getpid() % 100; display < 400 && pid_ <= 0; display += 7) {
      const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
      const std::string lock = "/tmp/.X" + std::to_string(display) + "-lock";
      struct stat st;
      if (stat(socket.c_str(), &st) == 0 || stat(lock.c_str(), &st) == 0) continue;
      const std::string name = ":" + std::to_string(display);
      pid_ = fork();
      if (pid_ == 0) {
        execlp("Xvfb", "Xvfb", name.c_str(), "-nolisten", "tcp", "-screen", "0", "1920x1080x24", nullptr);
        _exit(127);
      }
      // A loaded machine can take seconds to start a server.
      for (int i = 0; i < 600 && stat(socket.c_str(), &st) != 0; ++i) {
        int status;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
          pid_ = -1;  // did not start, try the next number
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      if (pid_ > 0 && stat(socket.c_str(), &st) == 0) display_ = name;
    }
  }
  ~Xvfb() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

bool HaveProgram(const char* name) {
  return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
  }
  return out;
}

TEST(SdlWindow, UnderARealXServer) {
  if (!HaveProgram("Xvfb") || !HaveProgram("xdotool") || !HaveProgram("import")) {
    // On a CI machine the tools belong to the setup: missing, they are a fault, not a pass.
    const char* ci = std::getenv("CI");
    if (ci && std::string_view(ci) == "true") FAIL() << "CI=true and Xvfb, xdotool or ImageMagick is missing";
    GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick";
  }
  Xvfb server;
  ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
  Environment env;
  env.Set("SDL_VIDEODRIVER", nullptr);
  env.Set("DISPLAY", server.Display().c_str());
  std::string error;
  auto window = OpenSdlWindow("zenovar xvfb", error);
  ASSERT_TRUE(window) << error;
  EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
  SDL_Window* sdlWindow = OnlyWindow();
  ASSERT_NE(sdlWindow, nullptr);
  int w = 0, h = 0;
  SDL_GetWindowSize(sdlWindow, &w, &h);
  EXPECT_EQ(w, 1280) << "twice 640x480 fits 1920x1080";
  EXPECT_EQ(h, 960);

  // Left half yellow, right half light blue, in the standard palette, each pixel 2x2.
  std::array<uint8_t, ScreenWidth * ScreenHeight> frame{};
  for (int y = 0; y < ScreenHeight; ++y)
    for (int x = 0; x < ScreenWidth; ++x) frame[static_cast<size_t>(y * ScreenWidth + x)] = x < 320 ? Yellow : LightBlue;
  frame[0] = White;
  window->Present(frame.data());
  InputEvent event;
  while (window->NextEvent(event, 200)) {
  }
  window->Present(frame.data());
  int wx = 0, wy = 0;
  SDL_GetWindowPosition(sdlWindow, &wx, &wy);
  const std::string prefix = "DISPLAY=" + server.Display() + " ";
  auto pixelAt = [&](int x, int y) {
    return Shell(prefix + "import -window root -crop 1x1+" + std::to_string(wx + x) + "+" + std::to_string(wy + y) +
               " -depth 8 txt:- | tail -n 1 | grep -o '#[0-9A-F]\\{6\\}'");
  };
  EXPECT_EQ(pixelAt(1, 1), "#FFFFFF\n");
  EXPECT_EQ(pixelAt(2, 1), "#FFFF55\n");
  EXPECT_EQ(pixelAt(639, 500), "#FFFF55\n");
  EXPECT_EQ(pixelAt(640, 500), "#5555FF\n");

  // The pointer in logical pixels, the buttons, and keys typed into the window.
  Shell(prefix + "xdotool mousemove " + std::to_string(wx + 201) + " " + std::to_string(wy + 101));
  const auto moved = NextPointerMove(*window, 100, 50);
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->x, 100);
  EXPECT_EQ(moved->y, 50);
  Shell(prefix + "xdotool click 1");
  const auto pressed = Next(*window, InputEvent::Type::ButtonDown);
  ASSERT_TRUE(pressed);
  EXPECT_EQ(pressed->button, 0);
  // Wider than 4:3: the picture keeps its shape between black borders, and the pointer's
  // logical x counts from the picture's edge, negative over the left border.
  SDL_SetWindowSize(sdlWindow, 1600, 960);
  // The pointer has not moved, but the picture under it has: the last report once the
  // resize has come through, however late the server sends it.
  std::optional<InputEvent> still = NextPointerMove(*window, 20, 50);
  while (still && window->NextEvent(event, 300))
    if (event.type == InputEvent::Type::PointerMoved) still = event;
  ASSERT_TRUE(still);
  EXPECT_EQ(still->x, 20);  // window x 201 is 41 pixels into the picture, at scale 2
  EXPECT_EQ(still->y, 50);
  SDL_GetWindowSize(sdlWindow, &w, &h);
  ASSERT_EQ(w, 1600);
  window->Present(frame.data());
  EXPECT_EQ(pixelAt(100, 500), "#000000\n");
  EXPECT_EQ(pixelAt(161, 1), "#FFFFFF\n");
  EXPECT_EQ(pixelAt(162, 1), "#FFFF55\n");
  EXPECT_EQ(pixelAt(1500, 500), "#000000\n");
  Shell(prefix + "xdotool mousemove " + std::to_string(wx + 160 + 201) + " " + std::to_string(wy + 101));
  auto bordered = NextPointerMove(*window, 100, 50);
  ASSERT_TRUE(bordered);
  EXPECT_EQ(bordered->x, 100);
  EXPECT_EQ(bordered->y, 50);
  Shell(prefix + "xdotool mousemove " + std::to_string(wx + 40) + " " + std::to_string(wy + 101));
  bordered = NextPointerMove(*window, -60, 50);
  ASSERT_TRUE(bordered);
  EXPECT_EQ(bordered->x, -60);

  Shell(prefix + "xdotool key F3 Delete BackSpace");
  const std::vector<std::vector<uint8_t>> expected = {{0, 0x3D}, {0, 0x53}, {8}};
  for (const auto& bytes : expected) {
    const auto key = Next(*window, InputEvent::Type::Key);
    ASSERT_TRUE(key);
    EXPECT_EQ(std::vector<uint8_t>(key->keyBytes.begin(), key->keyBytes.begin() + key->keyLength), bytes);
  }
}

}  // namespace
}  // namespace zv::gfx
