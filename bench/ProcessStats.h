// What a running process costs, read from /proc: CPU time of all its threads in
// nanoseconds and its resident memory.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace zvbench {

// CPU time of every live thread of the process (the first field of each task's schedstat, in
// nanoseconds, far finer than the clock ticks of /proc/<pid>/stat); -1 when it cannot be read.
inline long long CpuNs(pid_t pid) {
  namespace fs = std::filesystem;
  std::error_code ec;
  long long total = 0;
  bool any = false;
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::ifstream stat(task.path() / "schedstat");
    long long ns = 0;
    if (stat >> ns) {
      total += ns;
      any = true;
    }
  }
  return any ? total : -1;
}

// Resident set size in MB (VmRSS of /proc/<pid>/status); -1 when it cannot be read.
inline double ResidentMb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) != 0) continue;
    std::istringstream fields(line.substr(6));
    long kb = 0;
    if (fields >> kb) return static_cast<double>(kb) / 1024.0;
  }
  return -1;
}

}  // namespace zvbench
