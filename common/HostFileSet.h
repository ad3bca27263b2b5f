// The three host files of a game directory as one set: a save replaces all three or none, as
// every program of ours sees it, and a read never meets a save half done. A save writes and
// syncs the three new files under temporary names, then a small journal naming the three
// renames, then renames and removes the journal; whoever takes the directory next completes
// a journal it finds and removes the temporary files of a save that left none.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/FileSaving.h"

namespace zv {

enum class HostAccess { Read, Write };

// A game directory taken for reading (the directory lock shared) or writing (exclusive),
// with the bounded wait of DirectoryLock, and with an unfinished save completed first. The
// prefix is a directory ending in "/", or empty for the current directory, possibly followed
// by the start of the file names ("dir/game-" for "dir/game-XYPLAN.DAT").
class HostDirectory {
 public:
  HostDirectory(const std::string& prefix, HostAccess access,
                std::chrono::milliseconds patience = std::chrono::seconds(10));

  // False when another program held the directory all the patience, or a save it left
  // unfinished could not be completed; Problem() then says which. Where the file system
  // has no locks the directory is taken all the same.
  bool Ready() const { return ready_; }
  const std::string& Problem() const { return problem_; }

 private:
  std::optional<DirectoryLock> lock_;
  bool ready_ = false;
  std::string problem_;
};

// The name of the journal of a save under prefix (".zenovar-save.journal" for a directory).
std::string SaveJournalName(const std::string& prefix);

// Puts staged new files of one set in place: the journal written and synced, the renames,
// the journal removed. Catchable signals are held from the journal's rename to its removal,
// so that a SIGTERM or SIGINT comes after the set is whole; a kill in between leaves the
// journal, which the next taker of the directory completes. The caller holds the directory
// taken for writing. False, with errno, when the journal cannot be written (the staged files
// are then removed and the old set stays) or a rename fails (the journal then stays).
bool CommitFileSet(const std::string& prefix, const std::vector<StagedFile>& staged);

}  // namespace zv
