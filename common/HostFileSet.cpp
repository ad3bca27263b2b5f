// The save journal of the host files and the taking of a game directory: a journal is
// written only after the three new files are synced, so finding one means the renames it
// names are to be done, and temporary files without one belong to a save that never began
// its renames.
#include "common/HostFileSet.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>

#include "common/FileLookup.h"
#include "common/FileReading.h"
#include "common/HostFiles.h"

namespace zv {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view JournalHeader = "zenovar save journal 1\n";
constexpr std::string_view JournalEnd = "end\n";
constexpr std::size_t MaxJournalBytes = 64 << 10;
constexpr std::size_t MaxJournalEntries = 8;

std::string FilePrefixOf(const std::string& prefix) {
  const auto slash = prefix.rfind('/');
  return slash == std::string::npos ? prefix : prefix.substr(slash + 1);
}

bool EndsWithAnyCase(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  const std::string_view tail = text.substr(text.size() - suffix.size());
  return std::equal(tail.begin(), tail.end(), suffix.begin(), [](char a, char b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(a) == lower(b);
  });
}

bool IsHostFileName(std::string_view name) {
  return EndsWithAnyCase(name, PlanetFileName) || EndsWithAnyCase(name, HomeworldFileName) ||
         EndsWithAnyCase(name, WormholeFileName);
}

// The files whose temporaries a save of the set leaves: the three and the journal.
bool IsSetFile(std::string_view name) { return IsHostFileName(name) || name.ends_with("zenovar-save.journal"); }

struct Rename {
  fs::path from;
  fs::path to;
};

void PutPath(std::string& out, const fs::path& p) {
  const std::string& text = p.native();
  out += std::to_string(text.size()) + " " + text + "\n";
}

bool TakePath(std::string_view& in, fs::path& out) {
  const auto space = in.find(' ');
  if (space == std::string_view::npos || space == 0 || space > 6) return false;
  std::size_t length = 0;
  for (char c : in.substr(0, space)) {
    if (c < '0' || c > '9') return false;
    length = length * 10 + static_cast<std::size_t>(c - '0');
  }
  in.remove_prefix(space + 1);
  if (in.size() < length + 1 || in[length] != '\n' || length == 0) return false;
  out = fs::path(std::string(in.substr(0, length)));
  in.remove_prefix(length + 1);
  return true;
}

// A rename a journal of ours may name: a temporary file of this host beside the host file it
// stands for. Anything else in a journal is not followed.
bool IsJournalRename(const Rename& r) {
  if (r.from.parent_path() != r.to.parent_path()) return false;
  const std::string target = r.to.filename().string();
  const auto standsFor = TemporaryFor(r.from.filename().string());
  return standsFor && *standsFor == target && IsHostFileName(target);
}

// Files beside the journal are named without their directory, so that the journal holds
// wherever the directory is reached from (or moved to); others (where a link led the save)
// by their absolute path.
std::string EncodeJournal(const fs::path& dir, const std::vector<StagedFile>& staged) {
  std::string out(JournalHeader);
  for (const StagedFile& s : staged) {
    std::error_code ec;
    const bool beside = fs::equivalent(s.target.has_parent_path() ? s.target.parent_path() : fs::path("."), dir, ec);
    PutPath(out, beside ? s.temporary.filename() : fs::absolute(s.temporary, ec));
    PutPath(out, beside ? s.target.filename() : fs::absolute(s.target, ec));
  }
  out += JournalEnd;
  return out;
}

std::optional<std::vector<Rename>> DecodeJournal(const fs::path& dir, std::string_view in) {
  if (!in.starts_with(JournalHeader)) return std::nullopt;
  in.remove_prefix(JournalHeader.size());
  std::vector<Rename> renames;
  while (in != JournalEnd) {
    Rename r;
    if (renames.size() >= MaxJournalEntries || !TakePath(in, r.from) || !TakePath(in, r.to)) return std::nullopt;
    if (r.from.is_relative()) r.from = dir / r.from;
    if (r.to.is_relative()) r.to = dir / r.to;
    if (!IsJournalRename(r)) return std::nullopt;
    renames.push_back(std::move(r));
  }
  return renames;
}

// A journal of this user: one planted by another user is no save of ours to complete.
bool IsOurJournal(const fs::path& journal) {
  struct stat st{};
  return ::lstat(journal.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

// Completes the renames of a journal and removes it, then the temporary files no journal
// names. False, with the reason, when a rename the journal names cannot be done.
bool CompleteSave(const fs::path& dir, const fs::path& journal, std::string& problem) {
  if (IsOurJournal(journal)) {
    const auto bytes = ReadFileBytes(journal, MaxJournalBytes + 1);
    const auto renames = bytes && bytes->size() <= MaxJournalBytes
                             ? DecodeJournal(dir, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()))
                             : std::nullopt;
    // A journal is written whole under another name and renamed, so one that does not read
    // back is none of ours: nothing it says is done.
    std::set<fs::path> dirs;
    for (const Rename& r : renames.value_or(std::vector<Rename>{})) {
      struct stat st{};
      if (::lstat(r.from.c_str(), &st) != 0) {
        if (errno == ENOENT) continue;  // renamed before the save stopped
        problem = r.from.string() + ": " + std::strerror(errno);
        return false;
      }
      if (!S_ISREG(st.st_mode)) continue;
      if (::rename(r.from.c_str(), r.to.c_str()) != 0) {
        problem = "an unfinished save cannot be completed: " + r.to.string() + ": " + std::strerror(errno);
        return false;
      }
      dirs.insert(r.to.parent_path());
    }
    for (const fs::path& d : dirs) SyncDirectory(d);
    if (::unlink(journal.c_str()) != 0 && errno != ENOENT) {
      problem = "an unfinished save cannot be completed: " + journal.string() + ": " + std::strerror(errno);
      return false;
    }
    SyncDirectory(dir);
  }
  RemoveTemporaries(dir, IsSetFile);
  return true;
}

bool NeedsCompleting(const fs::path& dir, const fs::path& journal, bool cleanedOnce) {
  if (IsOurJournal(journal)) return true;
  // Temporary files that could not be removed (a directory this user may only read) do not
  // stop a read.
  return !cleanedOnce && HasTemporaries(dir, IsSetFile);
}

// Every signal that can be held, held until the object goes.
class HeldSignals {
 public:
  HeldSignals() {
    sigset_t all;
    sigfillset(&all);
    held_ = ::pthread_sigmask(SIG_BLOCK, &all, &old_) == 0;
  }
  ~HeldSignals() {
    if (held_) ::pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  sigset_t old_{};
  bool held_ = false;
};

}  // namespace

std::string SaveJournalName(const std::string& prefix) { return "." + FilePrefixOf(prefix) + "zenovar-save.journal"; }

HostDirectory::HostDirectory(const std::string& prefix, HostAccess access, std::chrono::milliseconds patience) {
  const fs::path dir = DirectoryOfPrefix(prefix);
  const fs::path journal = dir / SaveJournalName(prefix);
  const LockMode wanted = access == HostAccess::Write ? LockMode::Exclusive : LockMode::Shared;
  lock_.emplace(dir, patience, wanted);
  const std::string busy = "another program of ours held the directory for over " +
                           std::to_string(std::chrono::duration_cast<std::chrono::seconds>(patience).count()) + " s";
  if (!lock_->Held()) {
    // No locks on this file system (or a directory that cannot be opened): go on without.
    ready_ = !lock_->Busy();
    if (!ready_) problem_ = busy;
    return;
  }
  bool cleaned = false;
  // A read changes to exclusive only to complete a save, and back; another save may slip in
  // between and stop, so it looks again, a few times.
  for (int round = 0; round < 5; ++round) {
    if (!NeedsCompleting(dir, journal, cleaned)) {
      ready_ = true;
      return;
    }
    if (!lock_->Change(LockMode::Exclusive, patience)) {
      problem_ = lock_->Busy() ? busy : "the directory lock was lost";
      return;
    }
    if (!CompleteSave(dir, journal, problem_)) return;
    cleaned = true;
    if (wanted == LockMode::Exclusive) {
      ready_ = true;
      return;
    }
    if (!lock_->Change(LockMode::Shared, patience)) {
      problem_ = lock_->Busy() ? busy : "the directory lock was lost";
      return;
    }
  }
  problem_ = "saves of other programs kept it busy";
}

bool CommitFileSet(const std::string& prefix, const std::vector<StagedFile>& staged) {
  const fs::path dir = DirectoryOfPrefix(prefix);
  const std::string text = EncodeJournal(dir, staged);
  const auto journal = StageReplacement(dir / SaveJournalName(prefix), std::vector<uint8_t>(text.begin(), text.end()));
  auto discard = [&staged] {
    const int why = errno;
    for (const StagedFile& s : staged) DiscardReplacement(s);
    errno = why;
  };
  if (!journal) {
    discard();
    return false;
  }
  const HeldSignals held;
  if (::rename(journal->temporary.c_str(), journal->target.c_str()) != 0 || !SyncDirectory(dir)) {
    const int why = errno;
    // Without a durable journal the renames must not begin.
    ::unlink(journal->target.c_str());
    DiscardReplacement(*journal);
    errno = why;
    discard();
    return false;
  }
  std::set<fs::path> dirs;
  for (const StagedFile& s : staged) {
    if (::rename(s.temporary.c_str(), s.target.c_str()) != 0) return false;  // the journal stays for the next taker
    dirs.insert(s.target.parent_path());
  }
  for (const fs::path& d : dirs) SyncDirectory(d);
  ::unlink(journal->target.c_str());
  SyncDirectory(dir);
  return true;
}

}  // namespace zv
