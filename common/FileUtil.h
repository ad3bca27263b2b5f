// Files of a directory as DOS found them: by name in any letter case. Every write replaces
// the old file atomically, so a failed save leaves the previous file as it was.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

// The directory a prefix such as a game directory ("/games/host/") or "" names.
std::filesystem::path DirectoryOfPrefix(const std::string& prefix);

// The entry of dir whose name equals name in any letter case, preferring the exact name.
std::optional<std::filesystem::path> FindFile(const std::filesystem::path& dir, std::string_view name);

// Where a file of that name is to be written: an existing file of that name in another
// letter case, else dir / name.
std::filesystem::path FileForWriting(const std::filesystem::path& dir, std::string_view name);

// Writes bytes to a temporary file in the same directory, flushes it and renames it over
// path. On failure nothing at path has changed and the temporary file is gone.
bool ReplaceFileAtomically(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// Up to maxBytes of the file; nullopt when it cannot be opened or read.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& path, std::size_t maxBytes);

// Splits text into lines at LF or CR LF; each line is cut to 255 characters.
std::vector<std::string> SplitTextLines(const std::vector<uint8_t>& bytes);

}  // namespace zv
