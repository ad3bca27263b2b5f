// Writing a map as host files, a .ZVR file, a JSON map or any bytes (a picture), creating the
// directory it goes into.
#include "zvmap/MapSink.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "common/FileLookup.h"
#include "common/FileSaving.h"
#include "common/HostFiles.h"
#include "common/MapFile.h"
#include "zvmap/JsonMap.h"

namespace zv::zvmap {

namespace fs = std::filesystem;

namespace {

// An empty path, the parent of a bare file name, needs no creating. The callers return on a true
// Status, since here true means a failure, the reverse of Result.
Status EnsureDirectory(const fs::path& dir) {
  if (dir.empty()) return Ok();
  std::error_code ec;
  if (fs::is_directory(dir, ec)) return Ok();
  // Creates missing parents too, and sets ec anew, so an error left by the is_directory test is
  // not reported.
  fs::create_directories(dir, ec);
  if (ec) return Failure{dir.string(), "cannot be created: " + ec.message()};
  return Ok();
}

// The writers report only success; errno still holds the reason of the call that failed.
std::string WriteError() {
  return errno != 0 ? std::string("cannot be written: ") + std::strerror(errno) : "cannot be written";
}

// A bare "map.png" has no parent path and gives ".", so FileForWriting gets a real directory to
// look in.
fs::path DirectoryOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

}  // namespace

Status WriteHostFilesTo(const std::string& directory, const MapData& map) {
  if (auto failed = EnsureDirectory(directory)) return failed;
  std::string prefix = directory;
  if (!prefix.ends_with('/')) prefix += '/';
  std::string failedFile;
  // Cleared after EnsureDirectory and right before the write, so that WriteError cannot report a
  // reason left over from an earlier call.
  errno = 0;
  if (!SaveHostFiles(prefix, map, &failedFile)) return Failure{prefix + failedFile, WriteError()};
  return Ok();
}

Status WriteNameFileTo(const std::string& directory, const NameTable& names) {
  if (auto failed = EnsureDirectory(directory)) return failed;
  const fs::path dir(directory.empty() ? "." : directory);
  const fs::path file = FileForWriting(dir, NameFileName);
  errno = 0;
  bool saved = false;
  {
    // The lock is held while the file is replaced and released at the end of this block, before
    // the result is reported.
    const DirectoryLock lock(dir);
    saved = ReplaceFileAtomically(file, std::vector<uint8_t>(names.begin(), names.end()));
  }
  if (!saved) return Failure{file.string(), WriteError()};
  return Ok();
}

Status WriteMapFileTo(const std::string& path, const MapData& map) {
  if (auto failed = EnsureDirectory(fs::path(path).parent_path())) return failed;
  errno = 0;
  if (!WriteMapFile(path, map)) return Failure{path, WriteError()};
  return Ok();
}

Status WriteBytesTo(const std::string& path, const std::vector<uint8_t>& bytes) {
  const fs::path file(path);
  // A path such as "maps/" has an empty file name. This is tested before EnsureDirectory, which
  // would otherwise create the directory for a write that then fails.
  if (file.filename().empty()) return Failure{path, "names a directory, not a file"};
  if (auto failed = EnsureDirectory(file.parent_path())) return failed;
  errno = 0;
  // The name on disk may differ from path in letter case, but the failure below names the path as
  // the caller gave it.
  if (!ReplaceFileAtomically(FileForWriting(DirectoryOf(file), file.filename().string()), bytes)) {
    return Failure{path, WriteError()};
  }
  return Ok();
}

Status WriteJsonMapTo(const std::string& path, const MapDocument& document) {
  // The whole text is encoded in memory before anything on disk is touched, and WriteBytesTo then
  // handles the directory and the replacement.
  const std::string text = EncodeJsonMap(document);
  return WriteBytesTo(path, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace zv::zvmap
