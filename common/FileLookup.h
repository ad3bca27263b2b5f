// Files of a directory as DOS found them: by name in any letter case.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zv {

// The directory a prefix such as a game directory ("/games/host/") or "" names: everything
// up to its last "/", or "." when it has none.
std::filesystem::path DirectoryOfPrefix(const std::string& prefix);

// The entry of dir whose name equals name in any letter case (A to Z against a to z),
// preferring the exact name; directories are not files and never match.
std::optional<std::filesystem::path> FindFile(const std::filesystem::path& dir, std::string_view name);

// A whole path looked up component by component in any letter case, each preferring the
// exact name. Relative paths start at the current directory.
std::optional<std::filesystem::path> FindPathAnyCase(const std::filesystem::path& path);

// Where a file of that name is to be written: the file FindFile finds, else dir / name. So a
// save replaces the file a load reads, also where a directory has the exact name.
std::filesystem::path FileForWriting(const std::filesystem::path& dir, std::string_view name);

}  // namespace zv
