// Runs a piece of a test in a child process: as another user, or under a time limit, so that
// a read that blocks (a FIFO) fails the test instead of hanging it.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

namespace zv::test {

// An ordinary user and group for tests that run as root.
constexpr uid_t NobodyUid = 65534;
constexpr gid_t NobodyGid = 65534;

// Exit code of a child that could not become the user asked for.
constexpr int CouldNotSwitchUser = 99;

// The exit code of a child process, or nullopt when it did not end within limit; it is then
// killed.
inline std::optional<int> WaitWithin(pid_t child, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    if (done == child) break;
    if (done < 0 || std::chrono::steady_clock::now() >= deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (!WIFEXITED(status)) return std::nullopt;
  return WEXITSTATUS(status);
}

// The exit code of body run in a child (as user, when given), or nullopt when the child did
// not end within limit.
inline std::optional<int> RunInChild(const std::function<int()>& body,
                                     std::chrono::milliseconds limit = std::chrono::seconds(20),
                                     std::optional<uid_t> user = std::nullopt) {
  const pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    if (user && (::setgid(*user == NobodyUid ? NobodyGid : *user) != 0 || ::setuid(*user) != 0)) {
      ::_exit(CouldNotSwitchUser);
    }
    ::_exit(body());
  }
  return WaitWithin(child, limit);
}

// Whether body returns true in a child that ends within a few seconds.
inline bool TrueWithin(const std::function<bool()>& body, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
  return RunInChild([&] { return body() ? 0 : 1; }, limit) == 0;
}

}  // namespace zv::test
