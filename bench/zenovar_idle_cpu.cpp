// CPU that an idle zenovar uses while its menu waits for input: the real binary in a window
// under Xvfb, measured over 5 s after it has settled. The figure to hold is 1 % of a core.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/XvfbServer.h"

namespace {

// utime + stime of a process in clock ticks, from /proc/<pid>/stat.
long CpuTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string content((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const auto close = content.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(content.substr(close + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) stime = std::stol(field);
  }
  return utime + stime;
}

}  // namespace

int main() {
  namespace fs = std::filesystem;
  zvbench::XvfbServer xvfb;
  const fs::path dir = fs::temp_directory_path() / ("zv-idle-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string program = std::string(ZV_BINARY_DIR) + "/zenovar/zenovar";

  const pid_t pid = fork();
  if (pid == 0) {
    if (!freopen("/dev/null", "w", stdout)) _exit(127);
    execl(program.c_str(), program.c_str(), dir.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // A child that has ended (no binary, no window) still has a /proc entry until it is
  // reaped, and would read as an idle program.
  const auto running = [pid] {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == 0;
  };
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // start-up and first frame
  const double seconds = 5.0;
  const bool startedUp = running();
  const long before = CpuTicks(pid);
  const auto t0 = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const long after = CpuTicks(pid);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const bool stillRunning = startedUp && running();

  if (stillRunning) {  // otherwise it has been reaped already
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
  }
  fs::remove_all(dir);
  if (!stillRunning || before < 0 || after < 0) {
    std::printf("zenovar did not run (%s)\n", program.c_str());
    return 1;
  }
  const double percent = 100.0 * static_cast<double>(after - before) / static_cast<double>(sysconf(_SC_CLK_TCK)) / wall;
  std::printf("idle CPU of zenovar in the menu loop over %.1f s under Xvfb: %.2f %% of one core (limit 1 %%)\n",
              wall, percent);
  return 0;
}
