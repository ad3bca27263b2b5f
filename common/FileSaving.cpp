// Atomic replacement over POSIX files: an unnamed temporary file where the file system has
// them, so that a killed save leaves nothing behind, a named one otherwise.
#include "common/FileSaving.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

namespace zv {

namespace fs = std::filesystem;

namespace {

constexpr int MaxLinkHops = 40;  // as the kernel allows
constexpr int MaxTemporaryAttempts = 100;
// Keeps the temporary name within the 255 bytes a file name may have.
constexpr std::size_t MaxNameInTemporary = 100;

fs::path ParentOf(const fs::path& p) { return p.has_parent_path() ? p.parent_path() : fs::path("."); }

std::string HostName() {
  char buffer[256] = {};
  if (::gethostname(buffer, sizeof buffer - 1) != 0 || buffer[0] == '\0') return "localhost";
  std::string host(buffer);
  std::replace(host.begin(), host.end(), '/', '_');
  return host;
}

// Temporary files are named ".NAME.tmp-HOST-PID-N": the host and the process tell a later
// save whether the process that wrote one still runs.
std::string TemporaryMarker(const std::string& host) { return ".tmp-" + host + "-"; }

fs::path TemporaryPath(const fs::path& dir, const std::string& name, const std::string& host, int attempt) {
  return dir / ("." + name.substr(0, MaxNameInTemporary) + TemporaryMarker(host) + std::to_string(::getpid()) +
                "-" + std::to_string(attempt));
}

bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The process that wrote a temporary file of this host, or 0 for any other name.
pid_t TemporaryWriter(const std::string& entry, const std::string& marker) {
  if (entry.empty() || entry[0] != '.') return 0;
  const auto at = entry.rfind(marker);
  if (at == std::string::npos) return 0;
  const std::string_view rest = std::string_view(entry).substr(at + marker.size());
  const auto dash = rest.find('-');
  if (dash == std::string_view::npos || !AllDigits(rest.substr(0, dash)) || !AllDigits(rest.substr(dash + 1))) {
    return 0;
  }
  pid_t pid = 0;
  const auto [end, ec] = std::from_chars(rest.data(), rest.data() + dash, pid);
  return ec == std::errc() ? pid : 0;
}

// A save killed while it wrote leaves its temporary file; the next save into the directory
// removes those whose process no longer runs.
void RemoveTemporariesOfEndedSaves(const fs::path& dir) {
  const std::string marker = TemporaryMarker(HostName());
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) return;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const pid_t writer = TemporaryWriter(it->path().filename().string(), marker);
    if (writer <= 0 || writer == ::getpid()) continue;
    if (::kill(writer, 0) == 0 || errno != ESRCH) continue;  // EPERM: it runs as another user
    struct stat st{};
    if (::lstat(it->path().c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(it->path().c_str());
  }
}

// The file name and the writer of one of this host's temporary files.
struct TemporaryName {
  std::string file;
  pid_t writer = 0;
};
std::optional<TemporaryName> ParseTemporary(std::string_view entry, const std::string& marker) {
  const std::string name(entry);
  const pid_t writer = TemporaryWriter(name, marker);
  if (writer <= 0) return std::nullopt;
  const auto at = name.rfind(marker);
  if (at <= 1) return std::nullopt;
  return TemporaryName{name.substr(1, at - 1), writer};
}

template <class OnEach>
void ForEachTemporary(const fs::path& dir, const std::function<bool(std::string_view)>& ofFile, OnEach onEach) {
  const std::string marker = TemporaryMarker(HostName());
  std::error_code ec;
  fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec);
  if (ec) return;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const auto temp = ParseTemporary(it->path().filename().string(), marker);
    if (!temp || temp->writer == ::getpid() || !ofFile(temp->file)) continue;
    struct stat st{};
    if (::lstat(it->path().c_str(), &st) == 0 && S_ISREG(st.st_mode) && !onEach(it->path())) return;
  }
}

// The file a save through path replaces: path itself, or where its links lead. Where the
// saving user does not own the directory a link lies in, only the user's own links are
// followed, as the kernel's protected-symlinks rule does in sticky directories.
std::optional<fs::path> SaveTarget(const fs::path& path) {
  fs::path current = path;
  for (int hop = 0; hop <= MaxLinkHops; ++hop) {
    struct stat st{};
    if (::lstat(current.c_str(), &st) != 0) {
      if (errno == ENOENT) return current;  // a new file, or the target of a dangling link
      return std::nullopt;
    }
    if (!S_ISLNK(st.st_mode)) return current;
    const fs::path dir = ParentOf(current);
    struct stat dirSt{};
    if (::stat(dir.c_str(), &dirSt) != 0) return std::nullopt;
    const uid_t user = ::geteuid();
    if (dirSt.st_uid != user && st.st_uid != user) {
      errno = EACCES;  // what the kernel's rule answers
      return std::nullopt;
    }
    std::error_code ec;
    const fs::path to = fs::read_symlink(current, ec);
    if (ec || to.empty()) return std::nullopt;
    current = to.is_absolute() ? to : dir / to;
  }
  errno = ELOOP;
  return std::nullopt;
}

// Only a regular file is replaced, and only one that may be written: without any write
// permission bit it is write-protected for everyone, root included. errno tells why not.
bool MayBeReplaced(const fs::path& target, const struct stat& st) {
  if (!S_ISREG(st.st_mode)) {
    errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return false;
  }
  if ((st.st_mode & 0222) == 0) {
    errno = EACCES;
    return false;
  }
  return ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0;
}

bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The old file's owner and group where the process may set them (root may; a user may set a
// group of their own), then its mode, which a change of owner could have cut. Where neither
// can be set the file becomes the saver's own, as an editor's save makes it: that is what
// the saver may do, so it does not fail the save, and the result is dropped on purpose.
bool KeepOwnerAndMode(int fd, const struct stat* old) {
  if (!old) return true;
  struct stat now{};
  if (::fstat(fd, &now) == 0 && (now.st_uid != old->st_uid || now.st_gid != old->st_gid) &&
      ::fchown(fd, old->st_uid, old->st_gid) != 0) {
    const bool groupKept = ::fchown(fd, static_cast<uid_t>(-1), old->st_gid) == 0;
    static_cast<void>(groupKept);
  }
  return ::fchmod(fd, old->st_mode & 07777) == 0;
}

// Gives an unnamed temporary file its temporary name, the last step before the rename.
bool NameUnnamed(int fd, const fs::path& dir, const std::string& name, const std::string& host, fs::path& tempPath) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < MaxTemporaryAttempts; ++attempt) {
    tempPath = TemporaryPath(dir, name, host, attempt);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, tempPath.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno != EEXIST) break;
  }
  tempPath.clear();
  return false;
}

int OpenNamed(const fs::path& dir, const std::string& name, const std::string& host, fs::path& tempPath) {
  for (int attempt = 0; attempt < MaxTemporaryAttempts; ++attempt) {
    tempPath = TemporaryPath(dir, name, host, attempt);
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
  }
  tempPath.clear();
  return -1;
}

enum class Written { Done, Failed, NoUnnamedFiles };

// Writes the content to a temporary file in dir and leaves it under its temporary name.
Written WriteTemporary(const fs::path& dir, const std::string& name, const std::vector<uint8_t>& bytes,
                       const struct stat* old, bool unnamed, fs::path& tempPath) {
  const std::string host = HostName();
  tempPath.clear();
  const int fd = unnamed ? ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666)
                         : OpenNamed(dir, name, host, tempPath);
  if (fd < 0) return unnamed ? Written::NoUnnamedFiles : Written::Failed;
  bool ok = KeepOwnerAndMode(fd, old) && WriteAll(fd, bytes) && ::fsync(fd) == 0;
  Written result = ok ? Written::Done : Written::Failed;
  // Without /proc the unnamed file cannot be linked; the named way still works.
  if (ok && unnamed && !NameUnnamed(fd, dir, name, host, tempPath)) result = Written::NoUnnamedFiles;
  if (::close(fd) != 0 && result == Written::Done) result = Written::Failed;
  if (result != Written::Done && !tempPath.empty()) ::unlink(tempPath.c_str());
  return result;
}

}  // namespace

namespace {

// Takes the lock on fd in the mode within patience; false with busy set when another
// program held it all that time, false alone when the file system has no locks.
bool TakeLock(int fd, LockMode mode, std::chrono::milliseconds patience, bool& busy) {
  const int operation = (mode == LockMode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
  const auto deadline = std::chrono::steady_clock::now() + patience;
  auto pause = std::chrono::milliseconds(1);
  busy = false;
  for (;;) {
    if (::flock(fd, operation) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return false;
    if (std::chrono::steady_clock::now() >= deadline) {
      busy = true;
      return false;
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(20));
  }
}

}  // namespace

DirectoryLock::DirectoryLock(const fs::path& dir, std::chrono::milliseconds patience, LockMode mode) : mode_(mode) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  if (TakeLock(fd, mode, patience, busy_)) {
    fd_ = fd;
    return;
  }
  ::close(fd);
}

DirectoryLock::~DirectoryLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the directory releases the lock
}

bool DirectoryLock::Change(LockMode mode, std::chrono::milliseconds patience) {
  if (fd_ < 0) return false;
  if (mode == mode_) return true;
  mode_ = mode;
  if (TakeLock(fd_, mode, patience, busy_)) return true;
  ::close(fd_);
  fd_ = -1;
  return false;
}

bool SyncDirectory(const fs::path& dir) {
  const int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return false;
  const bool synced = ::fsync(dirFd) == 0;
  ::close(dirFd);
  return synced;
}

std::optional<std::string> TemporaryFor(std::string_view entry) {
  const auto temp = ParseTemporary(entry, TemporaryMarker(HostName()));
  if (!temp) return std::nullopt;
  return temp->file;
}

void RemoveTemporaries(const fs::path& dir, const std::function<bool(std::string_view)>& ofFile) {
  ForEachTemporary(dir, ofFile, [](const fs::path& p) {
    ::unlink(p.c_str());
    return true;
  });
}

bool HasTemporaries(const fs::path& dir, const std::function<bool(std::string_view)>& ofFile) {
  bool found = false;
  ForEachTemporary(dir, ofFile, [&found](const fs::path&) {
    found = true;
    return false;
  });
  return found;
}

std::optional<StagedFile> StageReplacement(const fs::path& path, const std::vector<uint8_t>& bytes) {
  const auto target = SaveTarget(path);
  if (!target) return std::nullopt;
  const fs::path dir = ParentOf(*target);
  const std::string name = target->filename().string();
  if (name.empty() || name == "." || name == "..") {
    errno = EINVAL;
    return std::nullopt;
  }
  struct stat old{};
  const bool replacing = ::lstat(target->c_str(), &old) == 0;
  if (!replacing && errno != ENOENT) return std::nullopt;
  if (replacing && !MayBeReplaced(*target, old)) return std::nullopt;

  RemoveTemporariesOfEndedSaves(dir);
  fs::path tempPath;
  Written written = WriteTemporary(dir, name, bytes, replacing ? &old : nullptr, true, tempPath);
  if (written == Written::NoUnnamedFiles) {
    written = WriteTemporary(dir, name, bytes, replacing ? &old : nullptr, false, tempPath);
  }
  if (written != Written::Done) return std::nullopt;
  return StagedFile{tempPath, *target};
}

bool CommitReplacement(const StagedFile& staged) {
  if (::rename(staged.temporary.c_str(), staged.target.c_str()) != 0) {
    const int why = errno;
    ::unlink(staged.temporary.c_str());
    errno = why;
    return false;
  }
  // Make the rename itself durable; the new file is in place either way.
  SyncDirectory(ParentOf(staged.target));
  return true;
}

void DiscardReplacement(const StagedFile& staged) { ::unlink(staged.temporary.c_str()); }

bool ReplaceFileAtomically(const fs::path& path, const std::vector<uint8_t>& bytes) {
  const auto staged = StageReplacement(path, bytes);
  return staged && CommitReplacement(*staged);
}

}  // namespace zv
