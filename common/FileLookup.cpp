// Case-insensitive lookup of files and directories, preferring the exact name.
#include "common/FileLookup.h"

#include <system_error>
#include <vector>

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
  return FindFile(dir, name).value_or(dir / fs::path(std::string(name)));
}

}  // namespace zv
