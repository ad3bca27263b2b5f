// Opens only regular files and never waits on the open: a FIFO would block it for good and
// a device would feed bytes for ever.
#include "common/FileReading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace zv {

namespace {

// A descriptor of the regular file at path, or -1. The name is looked at before the open so
// that no device is opened at all; the descriptor is checked again in case the name changed
// in between.
int OpenRegularFile(const std::filesystem::path& path) {
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  // Reads of the regular file block as usual, so that none can come back empty-handed.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

// Reads into buffer until it is full or the file ends; -1 on a read error.
ssize_t ReadSome(int fd, uint8_t* buffer, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd, buffer, size);
    if (n >= 0 || errno != EINTR) return n;
  }
}

}  // namespace

bool CanReadFile(const std::filesystem::path& path) {
  const int fd = OpenRegularFile(path);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& path, std::size_t maxBytes) {
  const int fd = OpenRegularFile(path);
  if (fd < 0) return std::nullopt;
  std::vector<uint8_t> bytes;
  uint8_t buffer[4096];
  bool ok = true;
  while (bytes.size() < maxBytes) {
    const ssize_t n = ReadSome(fd, buffer, std::min(sizeof buffer, maxBytes - bytes.size()));
    if (n < 0) ok = false;
    if (n <= 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  ::close(fd);
  if (!ok) return std::nullopt;
  return bytes;
}

WholeFile ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
  WholeFile file;
  const int fd = OpenRegularFile(path);
  if (fd < 0) return file;
  struct stat st{};
  if (::fstat(fd, &st) == 0 && st.st_size >= 0 && static_cast<uint64_t>(st.st_size) > maxBytes) {
    ::close(fd);
    file.tooLarge = true;
    return file;
  }
  ::close(fd);
  file.bytes = ReadFileBytes(path, maxBytes + 1);
  if (file.bytes && file.bytes->size() > maxBytes) {
    file.bytes.reset();
    file.tooLarge = true;
  }
  return file;
}

bool ReadTextLines(const std::filesystem::path& path, const TextLineSplitter::LineHandler& onLine) {
  const int fd = OpenRegularFile(path);
  if (fd < 0) return false;
  TextLineSplitter splitter;
  uint8_t buffer[4096];
  std::size_t total = 0;
  bool ok = true;
  while (total < MaxTextFileBytes) {
    const ssize_t n = ReadSome(fd, buffer, std::min(sizeof buffer, MaxTextFileBytes - total));
    if (n < 0) ok = false;
    if (n <= 0) break;
    total += static_cast<std::size_t>(n);
    if (!splitter.Feed(buffer, static_cast<std::size_t>(n), onLine)) break;
  }
  ::close(fd);
  if (ok) splitter.Finish(onLine);
  return ok;
}

}  // namespace zv
