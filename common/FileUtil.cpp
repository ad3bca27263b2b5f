// Case-insensitive lookup, atomic replacement and DOS-style text lines over POSIX files.
#include "common/FileUtil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace zv {

namespace fs = std::filesystem;

namespace {

// File names are compared in any letter case of A to Z only: names on disk are in the
// system's encoding, not in code page 437.
bool SameNameAnyCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

bool IsDirectory(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// The entry of dir matching name in another letter case; the first in name order when
// there are several, so the choice does not depend on the order of the directory.
std::optional<fs::path> FindOtherCase(const fs::path& dir, std::string_view name, bool wantDirectory) {
  std::error_code ec;
  fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec);
  if (ec) return std::nullopt;
  std::optional<std::string> best;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const std::string entry = it->path().filename().string();
    if (!SameNameAnyCase(entry, name)) continue;
    if (IsDirectory(dir / entry) != wantDirectory) continue;
    if (!best || entry < *best) best = entry;
  }
  if (!best) return std::nullopt;
  return dir / *best;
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

int OpenTemporary(const fs::path& dir, const std::string& name, fs::path& tempPath) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = dir / ("." + name + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

fs::path DirectoryOfPrefix(const std::string& prefix) {
  const auto slash = prefix.rfind('/');
  if (slash == std::string::npos) return ".";
  return fs::path(prefix.substr(0, slash + 1));
}

std::optional<fs::path> FindFile(const fs::path& dir, std::string_view name) {
  if (name.empty()) return std::nullopt;
  const fs::path exact = dir / fs::path(std::string(name));
  if (Exists(exact) && !IsDirectory(exact)) return exact;
  if (name.find('/') != std::string_view::npos) return std::nullopt;
  return FindOtherCase(dir, name, false);
}

std::optional<fs::path> FindPathAnyCase(const fs::path& path) {
  fs::path base;
  std::vector<fs::path> parts(path.begin(), path.end());
  if (parts.empty()) return std::nullopt;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const fs::path& part = parts[i];
    const std::string name = part.string();
    const bool last = i + 1 == parts.size();
    if (part.has_root_directory() || part.has_root_name() || name == "." || name == "..") {
      if (last) return std::nullopt;
      base /= part;
      continue;
    }
    if (last) return FindFile(base, name);
    const fs::path exact = base / part;
    if (IsDirectory(exact)) {
      base = exact;
      continue;
    }
    auto other = FindOtherCase(base, name, true);
    if (!other) return std::nullopt;
    base = *other;
  }
  return std::nullopt;  // the path ended in a separator: no file
}

fs::path FileForWriting(const fs::path& dir, std::string_view name) {
  const fs::path exact = dir / fs::path(std::string(name));
  if (Exists(exact) || name.find('/') != std::string_view::npos) return exact;
  return FindOtherCase(dir, name, false).value_or(exact);
}

bool ReplaceFileAtomically(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::error_code ec;
  fs::path target = path;
  // A link stays a link: the file it points to is the one replaced.
  if (fs::is_symlink(fs::symlink_status(path, ec))) {
    target = fs::weakly_canonical(path, ec);
    if (ec) return false;
  }
  const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const std::string name = target.filename().string();
  if (name.empty()) return false;
  // A write-protected file stays as it is, as an in-place write would have failed; the rename
  // alone would replace it whenever the directory is writable.
  if (::faccessat(AT_FDCWD, target.c_str(), F_OK, AT_EACCESS) == 0 &&
      ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
    return false;
  }

  fs::path tempPath;
  const int fd = OpenTemporary(dir, name, tempPath);
  if (fd < 0) return false;
  bool ok = true;
  struct stat old{};
  if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ok = ::fchmod(fd, old.st_mode & 07777) == 0;
  ok = ok && WriteAll(fd, bytes);
  ok = ok && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(tempPath.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(tempPath.c_str());
    return false;
  }
  // Make the rename itself durable; the new file is in place either way.
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

std::optional<std::vector<uint8_t>> ReadFileBytes(const fs::path& path, std::size_t maxBytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::vector<uint8_t> bytes;
  uint8_t buffer[4096];
  bool ok = true;
  while (bytes.size() < maxBytes) {
    const std::size_t want = std::min(sizeof buffer, maxBytes - bytes.size());
    const ssize_t n = ::read(fd, buffer, want);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  ::close(fd);
  if (!ok) return std::nullopt;
  return bytes;
}

bool TextLineSplitter::EndLine(const std::function<bool(const std::string&)>& onLine) {
  // A CR right before the line end is part of it, also when the line was too long to keep.
  if (lastWasCr_ && length_ <= MaxLineLength + 1) line_.pop_back();
  if (line_.size() > MaxLineLength) line_.resize(MaxLineLength);
  const bool more = onLine(line_);
  line_.clear();
  length_ = 0;
  lastWasCr_ = false;
  if (!more) stopped_ = true;
  return more;
}

bool TextLineSplitter::Feed(const uint8_t* data, std::size_t size,
                            const std::function<bool(const std::string&)>& onLine) {
  for (std::size_t i = 0; i < size && !stopped_; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c == 26) {
      Finish(onLine);
      stopped_ = true;
    } else if (c == '\n') {
      EndLine(onLine);
    } else {
      if (line_.size() <= MaxLineLength) line_.push_back(c);
      ++length_;
      lastWasCr_ = c == '\r';
    }
  }
  return !stopped_;
}

void TextLineSplitter::Finish(const std::function<bool(const std::string&)>& onLine) {
  if (!stopped_ && length_ > 0) EndLine(onLine);
  stopped_ = true;
}

std::vector<std::string> SplitTextLines(const std::vector<uint8_t>& bytes) {
  std::vector<std::string> lines;
  auto keep = [&lines](const std::string& line) {
    lines.push_back(line);
    return true;
  };
  TextLineSplitter splitter;
  splitter.Feed(bytes.data(), bytes.size(), keep);
  splitter.Finish(keep);
  return lines;
}

bool ReadTextLines(const fs::path& path, const std::function<bool(const std::string&)>& onLine) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  TextLineSplitter splitter;
  uint8_t buffer[4096];
  bool ok = true;
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    if (!splitter.Feed(buffer, static_cast<std::size_t>(n), onLine)) break;
  }
  ::close(fd);
  if (ok) splitter.Finish(onLine);
  return ok;
}

}  // namespace zv
