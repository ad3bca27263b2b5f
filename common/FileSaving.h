// Saving files: an existing file is replaced atomically, so a failed save leaves the previous
// file as it was, and saves into one directory can run one after the other.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace zv {

enum class LockMode { Exclusive, Shared };

// Holds a lock on a directory (flock on the directory itself) for as long as it lives: saves
// take it exclusive, so that saves of several files into one directory by several programs
// run one after the other; reads take it shared, so that they never see a save half done.
// Where another program holds it longer than patience, it is not held and Busy() says so.
// Where it cannot be taken at all (the directory cannot be opened, the file system has no
// locks), it is not held either and the caller goes on without it.
class DirectoryLock {
 public:
  explicit DirectoryLock(const std::filesystem::path& dir,
                         std::chrono::milliseconds patience = std::chrono::seconds(10),
                         LockMode mode = LockMode::Exclusive);
  ~DirectoryLock();
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

  bool Held() const { return fd_ >= 0; }
  bool Busy() const { return busy_; }
  LockMode Mode() const { return mode_; }
  // Changes a held lock to the other mode within patience. The change is not atomic (another
  // program may take the directory in between); false, with the lock lost, when it fails.
  bool Change(LockMode mode, std::chrono::milliseconds patience = std::chrono::seconds(10));

 private:
  int fd_ = -1;
  bool busy_ = false;
  LockMode mode_ = LockMode::Exclusive;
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

// The two halves of ReplaceFileAtomically, for saves of several files that must all be
// written before any replaces its file. Staging checks the file and writes and syncs the new
// content under a temporary name beside the file it replaces; errno tells why it failed, and
// nothing is left then. Committing renames it over that file and syncs the directory.
struct StagedFile {
  std::filesystem::path temporary;
  std::filesystem::path target;
};
std::optional<StagedFile> StageReplacement(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
bool CommitReplacement(const StagedFile& staged);
void DiscardReplacement(const StagedFile& staged);

// The file a temporary file of this host stands for (".XYPLAN.DAT.tmp-HOST-PID-N" stands for
// XYPLAN.DAT), or nullopt when the name is no such temporary.
std::optional<std::string> TemporaryFor(std::string_view entry);
// Removes this host's temporary files in dir of the files that ofFile accepts, whatever
// process wrote them, except this one's: the caller holds the directory lock exclusive, so
// no save of those files is under way. What could not be removed stays.
void RemoveTemporaries(const std::filesystem::path& dir, const std::function<bool(std::string_view file)>& ofFile);
// Whether dir holds such a temporary file.
bool HasTemporaries(const std::filesystem::path& dir, const std::function<bool(std::string_view file)>& ofFile);

// Syncs a directory, so that renames and removals in it last; false where it cannot.
bool SyncDirectory(const std::filesystem::path& dir);

}  // namespace zv
