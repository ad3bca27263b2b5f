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
#include "platform/sdl/SdlWindow.h"
#include "zenovar/Startup.h"

namespace {

using Clock = std::chrono::steady_clock;

// Asks this program to be one run: the game directory and the descriptor to report on follow.
constexpr const char* RunOption = "--first-frame-run";

long long NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// What a run reports: when (on the clock all processes share) it reached main, had its window
// open and had its first frame shown, and the CPU it had used by then in microseconds.
struct Report {
  long long mainNs = 0, windowNs = 0, frameNs = 0, cpuUs = 0;
};

// Passes everything to the window; after the first frame it reports and answers the next
// wait with the window's close, which ends the run as the user's close would.
class FirstFrameProbe : public zv::gfx::ScreenBackend {
 public:
  FirstFrameProbe(std::unique_ptr<zv::gfx::ScreenBackend> window, Report report, int reportFd)
      : window_(std::move(window)), report_(report), reportFd_(reportFd) {}
  void Present(const uint8_t* pixels) override {
    window_->Present(pixels);
    if (!presented_) {
      presented_ = true;
      report_.frameNs = NowNs();
      rusage usage{};
      getrusage(RUSAGE_SELF, &usage);
      report_.cpuUs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL + usage.ru_utime.tv_usec +
                      usage.ru_stime.tv_usec;
      if (write(reportFd_, &report_, sizeof report_) != sizeof report_) _exit(3);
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
  Report report_;
  int reportFd_;
  bool presented_ = false;
};

// One run's figures in ms from its start; `total` negative on failure.
struct Run {
  double total = -1;  // to the first presented frame
  double toMain = 0;  // loading the program and its libraries
  double window = 0;  // from main until the window is open (the checks, SDL's start, the window shown)
  double frame = 0;   // from there to the first frame shown (zenovar's drawing, the present)
  double cpu = 0;     // CPU of the started process until the first frame
};

// The started process: zenovar's start-up as main runs it, its window reporting to `reportFd`.
int FirstFrameRun(const std::string& dir, int reportFd) {
  Report report;
  report.mainNs = NowNs();
  std::ostringstream out;
  return zv::RunZenovar({dir}, out, [&](const std::string& title, std::string& error) {
    std::unique_ptr<zv::gfx::ScreenBackend> window = zv::gfx::OpenSdlWindow(title, error);
    if (!window) return std::unique_ptr<zv::gfx::ScreenBackend>();
    report.windowNs = NowNs();
    return std::unique_ptr<zv::gfx::ScreenBackend>(new FirstFrameProbe(std::move(window), report, reportFd));
  });
}

// Each run executes this program afresh, so that loading it and the libraries it shares with
// zenovar (SDL and all SDL brings) is part of the figure, as it is when a user starts zenovar.
Run OneRun(const std::string& self, const std::string& dir) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const std::string fd = std::to_string(fds[1]);
  const long long start = NowNs();
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    execl(self.c_str(), self.c_str(), RunOption, dir.c_str(), fd.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  Report report;
  const bool reported = read(fds[0], &report, sizeof report) == sizeof report;
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!reported) return {};
  auto ms = [](long long ns) { return static_cast<double>(ns) / 1e6; };
  return {ms(report.frameNs - start), ms(report.mainNs - start), ms(report.windowNs - report.mainNs),
          ms(report.frameNs - report.windowNs), static_cast<double>(report.cpuUs) / 1000.0};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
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
  std::vector<double> total, toMain, window, frame, cpu;
  for (int i = 0; i < 15; ++i) {
    const Run run = OneRun(self, dir.string());
    if (run.total < 0) {
      std::printf("zenovar could not open its window under Xvfb\n");
      fs::remove_all(dir);
      return 1;
    }
    total.push_back(run.total);
    toMain.push_back(run.toMain);
    window.push_back(run.window);
    frame.push_back(run.frame);
    cpu.push_back(run.cpu);
  }
  fs::remove_all(dir);
  double load = 0;
  if (FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(f, "%lf", &load) != 1) load = 0;
    std::fclose(f);
  }
  std::printf("start to first presented frame under Xvfb over %zu runs: median %.1f ms, worst %.1f ms (limit 40 ms median); "
              "CPU of zenovar until then: median %.1f ms; load average %.1f on %ld cores\n",
              total.size(), Median(total), *std::max_element(total.begin(), total.end()), Median(cpu), load,
              sysconf(_SC_NPROCESSORS_ONLN));
  std::printf("  medians of its parts: loading the program and its libraries %.1f ms, from main to the open window "
              "(mostly SDL's start) %.1f ms, zenovar's first screen drawn and presented %.1f ms\n",
              Median(toMain), Median(window), Median(frame));
  return 0;
}
