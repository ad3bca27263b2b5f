// Saving files: an existing file is replaced atomically, so a failed save leaves the previous
// file as it was, and saves into one directory can run one after the other.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace zv {

// Holds an exclusive lock on a directory (flock on the directory itself) for as long as it
// lives, so that saves of several files into one directory by several programs run one
// after the other. Where the lock cannot be taken (the directory cannot be opened, the file
// system has no locks, or another save holds it longer than patience), the save goes on
// without it.
class DirectoryLock {
 public:
  explicit DirectoryLock(const std::filesystem::path& dir,
                         std::chrono::milliseconds patience = std::chrono::seconds(10));
  ~DirectoryLock();
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// Writes bytes to a temporary file in the directory of the file replaced, flushes it and
// renames it over that file, keeping the old file's mode and, where the process may set them,
// its owner and group. On failure nothing at path has changed and no temporary file is left.
//
// Only a regular file is replaced; a write-protected one (no write permission bit, or none
// for this user) is not, for root neither. A symbolic link stays a link: the file it leads to
// is replaced, or created when the link dangles. Where the saving user does not own the
// directory a link is in, only the user's own links are followed; any other link makes the
// save fail, so that a link planted in a shared directory cannot redirect the save.
//
// On failure errno tells why: EACCES for a write-protected file or a link not followed,
// EISDIR or EINVAL for a directory or another node that is not a regular file.
//
// Temporary files carry the host and the process; a save removes those of processes of this
// host that no longer run. Callers saving several files that belong together hold a
// DirectoryLock for all of them.
bool ReplaceFileAtomically(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

}  // namespace zv
