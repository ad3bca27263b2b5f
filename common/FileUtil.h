// Files of a directory as DOS found them: by name in any letter case. Every write replaces
// the old file atomically, so a failed save leaves the previous file as it was.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

// The longest text line a reader keeps; the rest of a longer line is skipped.
constexpr std::size_t MaxLineLength = 255;

// The directory a prefix such as a game directory ("/games/host/") or "" names: everything
// up to its last "/", or "." when it has none.
std::filesystem::path DirectoryOfPrefix(const std::string& prefix);

// The entry of dir whose name equals name in any letter case (A to Z against a to z),
// preferring the exact name; directories are not files and never match.
std::optional<std::filesystem::path> FindFile(const std::filesystem::path& dir, std::string_view name);

// A whole path looked up component by component in any letter case, each preferring the
// exact name. Relative paths start at the current directory.
std::optional<std::filesystem::path> FindPathAnyCase(const std::filesystem::path& path);

// Where a file of that name is to be written: an existing file of that name in another
// letter case, else dir / name.
std::filesystem::path FileForWriting(const std::filesystem::path& dir, std::string_view name);

// Writes bytes to a temporary file in the same directory, flushes it and renames it over
// path. On failure nothing at path has changed and the temporary file is gone. A file at path
// that may not be written (write-protected) is not replaced.
bool ReplaceFileAtomically(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// Up to maxBytes of the file; nullopt when it cannot be opened or read.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& path, std::size_t maxBytes);

// Cuts text into lines as a DOS text reader did: a line ends at LF, a CR right before it
// belongs to the line end, a byte 26 (Ctrl-Z) ends the text, and every line is cut to
// MaxLineLength characters. A last line without a line end counts; an empty rest does not.
class TextLineSplitter {
 public:
  // Returns false once onLine has asked to stop (by returning false) or the text has ended.
  bool Feed(const uint8_t* data, std::size_t size, const std::function<bool(const std::string&)>& onLine);
  void Finish(const std::function<bool(const std::string&)>& onLine);

 private:
  bool EndLine(const std::function<bool(const std::string&)>& onLine);

  std::string line_;
  std::size_t length_ = 0;  // of the whole line, beyond what line_ keeps
  bool lastWasCr_ = false;
  bool stopped_ = false;
};

std::vector<std::string> SplitTextLines(const std::vector<uint8_t>& bytes);

// Reads a text file line by line, without holding more than one line, until onLine returns
// false or the text ends. False when the file cannot be opened or read.
bool ReadTextLines(const std::filesystem::path& path, const std::function<bool(const std::string&)>& onLine);

}  // namespace zv
