// Time from start to the first frame zenovar presents in a real window under Xvfb: each run
// starts a fresh process (this program executed again, which loads SDL and everything it
// brings as zenovar does) that goes through the whole start-up (banner, argument check,
// window, side panel, loading the game directory, first map) and reports when its first
// frame is shown. The figure to hold is 40 ms at the median. Beside it the CPU the run used
// up to then, which depends less on what else the machine is doing, and the machine's load.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/XvfbServer.h"
#include "platform/graphics/SdlWindow.h"
#include "zenovar/Startup.h"

namespace {

using Clock = std::chrono::steady_clock;

// Asks this program to be one run: the game directory and the descriptor to report on follow.
constexpr const char* RunOption = "--first-frame-run";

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
      rusage usage{};
      getrusage(RUSAGE_SELF, &usage);
      const long long report[2] = {
          std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count(),
          (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL + usage.ru_utime.tv_usec + usage.ru_stime.tv_usec};
      if (write(reportFd_, report, sizeof report) != sizeof report) _exit(3);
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

struct Run {
  double ms = -1;     // from the start of the process to its first presented frame; negative on failure
  double cpuMs = -1;  // CPU of the started process until then
};

// The started process: zenovar's start-up as main runs it, its window reporting to `reportFd`.
int FirstFrameRun(const std::string& dir, int reportFd) {
  std::ostringstream out;
  return zv::RunZenovar({dir}, out, [&](const std::string& title, std::string& error) {
    std::unique_ptr<zv::gfx::ScreenBackend> window = zv::gfx::OpenSdlWindow(title, error);
    if (!window) return std::unique_ptr<zv::gfx::ScreenBackend>();
    return std::unique_ptr<zv::gfx::ScreenBackend>(new FirstFrameProbe(std::move(window), reportFd));
  });
}

// Each run executes this program afresh, so that loading it and the libraries it shares with
// zenovar (SDL and all SDL brings) is part of the figure, as it is when a user starts zenovar.
Run OneRun(const std::string& self, const std::string& dir) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const std::string fd = std::to_string(fds[1]);
  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    execl(self.c_str(), self.c_str(), RunOption, dir.c_str(), fd.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  long long report[2] = {};
  const bool reported = read(fds[0], report, sizeof report) == sizeof report;
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!reported) return {};
  const auto frame = Clock::time_point(std::chrono::nanoseconds(report[0]));
  return {std::chrono::duration<double, std::milli>(frame - start).count(), static_cast<double>(report[1]) / 1000.0};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == RunOption) return FirstFrameRun(argv[2], std::atoi(argv[3]));
  namespace fs = std::filesystem;
  std::error_code ec;
  const std::string self = fs::read_symlink("/proc/self/exe", ec).string();
  if (ec) {
    std::printf("cannot find this program to start it again\n");
    return 1;
  }
  zvbench::XvfbServer xvfb;
  const fs::path dir = fs::temp_directory_path() / ("zv-start-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::vector<double> times, cpu;
  for (int i = 0; i < 15; ++i) {
    const Run run = OneRun(self, dir.string());
    if (run.ms < 0) {
      std::printf("zenovar could not open its window under Xvfb\n");
      fs::remove_all(dir);
      return 1;
    }
    times.push_back(run.ms);
    cpu.push_back(run.cpuMs);
  }
  fs::remove_all(dir);
  std::sort(times.begin(), times.end());
  std::sort(cpu.begin(), cpu.end());
  double load = 0;
  if (FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(f, "%lf", &load) != 1) load = 0;
    std::fclose(f);
  }
  std::printf("start to first presented frame under Xvfb over %zu runs: median %.1f ms, worst %.1f ms (limit 40 ms median); "
              "CPU of zenovar until then: median %.1f ms; load average %.1f on %ld cores\n",
              times.size(), times[times.size() / 2], times.back(), cpu[cpu.size() / 2], load, sysconf(_SC_NPROCESSORS_ONLN));
  return 0;
}
