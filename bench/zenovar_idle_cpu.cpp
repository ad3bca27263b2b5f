// What the real zenovar costs in its window under Xvfb, the X server's share printed beside
// it: CPU while the menu waits (limit 1 % of a core), CPU while the mouse moves without pause
// over the map in a 640x480 window and in a 1920x1080 one (limit 3 %), resident memory after
// start-up and after an Old Style run with its defaults (limit 20 MB), and the CPU of that
// whole run, dialog, seven progress boxes and redraw (limit 10 ms).
#include <X11/Xlib.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/ProcessStats.h"
#include "bench/XvfbServer.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
  }
  return out;
}

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// The real program on an empty game directory, its window found by title.
class Zenovar {
 public:
  Zenovar() : dir_(fs::temp_directory_path() / ("zv-cost-" + std::to_string(getpid()))) {
    fs::create_directories(dir_);
    const std::string program = std::string(ZV_BINARY_DIR) + "/zenovar/zenovar";
    std::fflush(stdout);  // or the child would write out what is buffered
    pid_ = fork();
    if (pid_ == 0) {
      if (!freopen("/dev/null", "w", stdout)) _exit(127);
      execl(program.c_str(), program.c_str(), dir_.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    const std::string id = Shell("timeout 20 xdotool search --sync --onlyvisible --name '^zenovar - ' | head -n 1");
    window_ = std::strtoul(id.c_str(), nullptr, 10);
    Sleep(1.0);  // start-up and first frame
  }
  ~Zenovar() {
    if (Running()) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    fs::remove_all(dir_);
  }
  Zenovar(const Zenovar&) = delete;
  Zenovar& operator=(const Zenovar&) = delete;

  // A child that has ended still has a /proc entry until it is reaped, and would read as idle.
  bool Running() const { return pid_ > 0 && window_ != 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }
  pid_t Pid() const { return pid_; }
  unsigned long Window() const { return window_; }
  std::string Xdotool(const std::string& args) const { return Shell("xdotool " + args); }

 private:
  fs::path dir_;
  pid_t pid_ = -1;
  unsigned long window_ = 0;
};

struct Share {
  double program = -1, server = -1;  // % of one core
};

// CPU of zenovar and of the X server while body() runs.
template <typename Body>
Share Measure(const Zenovar& zenovar, pid_t server, Body&& body) {
  const long long p0 = zvbench::CpuNs(zenovar.Pid()), s0 = zvbench::CpuNs(server);
  const auto t0 = Clock::now();
  body();
  const long long p1 = zvbench::CpuNs(zenovar.Pid()), s1 = zvbench::CpuNs(server);
  const double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
  Share share;
  if (p0 >= 0 && p1 >= 0) share.program = 100.0 * static_cast<double>(p1 - p0) / ns;
  if (s0 >= 0 && s1 >= 0) share.server = 100.0 * static_cast<double>(s1 - s0) / ns;
  return share;
}

// Moves the pointer round a circle over the map part of the picture for the given time, a
// step of about three picture pixels every 4 ms (a 250 Hz mouse that never stops).
void MoveOverTheMap(const Zenovar& zenovar, double seconds) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return;
  Window root = DefaultRootWindow(display), child = 0;
  int x = 0, y = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  Window ignored = 0;
  XGetGeometry(display, zenovar.Window(), &ignored, &x, &y, &width, &height, &border, &depth);
  XTranslateCoordinates(display, zenovar.Window(), root, 0, 0, &x, &y, &child);
  // The picture as the window shows it: scaled to fit, centred.
  const double scale = std::min(width / 640.0, height / 480.0);
  const double left = x + (width - 640 * scale) / 2, top = y + (height - 480 * scale) / 2;
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  for (int step = 0; Clock::now() < end; ++step) {
    const double angle = step * 3.0 / 150.0;
    const int px = static_cast<int>(left + (240 + 150 * std::cos(angle)) * scale);
    const int py = static_cast<int>(top + (240 + 150 * std::sin(angle)) * scale);
    XWarpPointer(display, None, root, 0, 0, 0, 0, px, py);
    XFlush(display);
    Sleep(0.004);
  }
  XCloseDisplay(display);
}

void PrintShare(const char* what, const Share& share, const char* limit) {
  std::printf("%s: zenovar %.2f %% of one core (limit %s), X server %.2f %%\n", what, share.program, limit,
              share.server);
}

bool Failed(const Zenovar& zenovar) {
  if (zenovar.Running()) return false;
  std::printf("zenovar did not run (%s/zenovar/zenovar)\n", ZV_BINARY_DIR);
  return true;
}

}  // namespace

int main() {
  const double seconds = 5.0;
  {
    zvbench::XvfbServer xvfb;
    Zenovar zenovar;
    if (Failed(zenovar)) return 1;
    const double startRss = zvbench::ResidentMb(zenovar.Pid());
    zenovar.Xdotool("mousemove --window " + std::to_string(zenovar.Window()) + " 600 470");
    Sleep(0.5);
    const Share idle = Measure(zenovar, xvfb.Pid(), [&] { Sleep(seconds); });
    const Share moving = Measure(zenovar, xvfb.Pid(), [&] { MoveOverTheMap(zenovar, seconds); });

    // Old Style with its defaults: the Layout tab, its first row, five Enters; the run and
    // the redraw of the new map are over well within three seconds.
    const std::string window = std::to_string(zenovar.Window());
    zenovar.Xdotool("mousemove --window " + window + " 560 240 click 1");
    Sleep(0.5);
    const long long before = zvbench::CpuNs(zenovar.Pid());
    zenovar.Xdotool("mousemove --window " + window + " 560 283 click 1 sleep 0.2 key --delay 60 Return Return "
                    "Return Return Return");
    Sleep(3.0);
    const long long after = zvbench::CpuNs(zenovar.Pid());
    const double runRss = zvbench::ResidentMb(zenovar.Pid());
    if (Failed(zenovar) || before < 0 || after < 0) return 1;

    std::printf("idle CPU of zenovar in the menu loop over %.1f s under Xvfb: %.2f %% of one core (limit 1 %%), "
                "X server %.2f %%\n",
                seconds, idle.program, idle.server);
    PrintShare("mouse moving over the map, 640x480 window", moving, "3 %");
    std::printf("resident memory of zenovar: %.1f MB after start-up, %.1f MB after an Old Style run (limit 20 MB)\n",
                startRss, runRss);
    std::printf("CPU of zenovar for one Old Style run with its defaults, clicks and redraw included: %.1f ms "
                "(limit 10 ms)\n",
                static_cast<double>(after - before) / 1e6);
  }
  {
    zvbench::XvfbServer xvfb("1920x1080x24");
    Zenovar zenovar;
    if (Failed(zenovar)) return 1;
    const std::string window = std::to_string(zenovar.Window());
    zenovar.Xdotool("windowmove " + window + " 0 0 windowsize " + window + " 1920 1080");
    Sleep(1.0);
    const Share moving = Measure(zenovar, xvfb.Pid(), [&] { MoveOverTheMap(zenovar, seconds); });
    const double rss = zvbench::ResidentMb(zenovar.Pid());
    if (Failed(zenovar)) return 1;
    PrintShare("mouse moving over the map, 1920x1080 window", moving, "3 %");
    std::printf("resident memory of zenovar in the 1920x1080 window: %.1f MB (its frame buffer, shared with the X "
                "server, is 7.9 MB of it)\n",
                rss);
  }
  return 0;
}
