// Time from start to the first frame zenovar presents in a real window under Xvfb: each run
// is a fresh process that goes through the whole start-up (banner, argument check, window,
// side panel, loading the game directory, first map) and reports when its first frame is
// shown. The figure to hold is 40 ms at the median.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "bench/XvfbServer.h"
#include "platform/graphics/SdlWindow.h"
#include "zenovar/Startup.h"

namespace {

using Clock = std::chrono::steady_clock;

// Passes everything to the window; after the first frame it reports the time and answers
// the next wait with the window's close, which ends the run as the user's close would.
class FirstFrameProbe : public zv::gfx::ScreenBackend {
 public:
  FirstFrameProbe(std::unique_ptr<zv::gfx::ScreenBackend> window, int reportFd)
      : window_(std::move(window)), reportFd_(reportFd) {}
  void Present(const uint8_t* pixels) override {
    window_->Present(pixels);
    if (!presented_) {
      presented_ = true;
      const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
      if (write(reportFd_, &ns, sizeof ns) != sizeof ns) _exit(3);
    }
  }
  bool NextEvent(zv::gfx::InputEvent& event, int timeoutMs) override {
    if (presented_) {
      event = {};
      event.type = zv::gfx::InputEvent::Type::Quit;
      return true;
    }
    return window_->NextEvent(event, timeoutMs);
  }
  uint64_t TicksMs() override { return window_->TicksMs(); }
  void SleepMs(int ms) override { window_->SleepMs(ms); }

 private:
  std::unique_ptr<zv::gfx::ScreenBackend> window_;
  int reportFd_;
  bool presented_ = false;
};

// Milliseconds from fork to the first presented frame, or a negative value on failure.
double OneRun(const std::string& dir) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    std::ostringstream out;
    const int code = zv::RunZenovar({dir}, out, [&](const std::string& title, std::string& error) {
      std::unique_ptr<zv::gfx::ScreenBackend> window = zv::gfx::OpenSdlWindow(title, error);
      if (!window) return std::unique_ptr<zv::gfx::ScreenBackend>();
      return std::unique_ptr<zv::gfx::ScreenBackend>(new FirstFrameProbe(std::move(window), fds[1]));
    });
    _exit(code);
  }
  close(fds[1]);
  long long ns = 0;
  const bool reported = read(fds[0], &ns, sizeof ns) == sizeof ns;
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!reported) return -1;
  const auto frame = Clock::time_point(std::chrono::nanoseconds(ns));
  return std::chrono::duration<double, std::milli>(frame - start).count();
}

}  // namespace

int main() {
  namespace fs = std::filesystem;
  zvbench::XvfbServer xvfb;
  const fs::path dir = fs::temp_directory_path() / ("zv-start-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::vector<double> times;
  for (int i = 0; i < 7; ++i) {
    const double ms = OneRun(dir.string());
    if (ms < 0) {
      std::printf("zenovar could not open its window under Xvfb\n");
      fs::remove_all(dir);
      return 1;
    }
    times.push_back(ms);
  }
  fs::remove_all(dir);
  std::sort(times.begin(), times.end());
  std::printf("start to first presented frame under Xvfb over %zu runs: median %.1f ms, worst %.1f ms (limit 40 ms median)\n",
              times.size(), times[times.size() / 2], times.back());
  return 0;
}
