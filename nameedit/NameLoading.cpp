// The loader of nameedit's name table and its two console messages.
#include "nameedit/NameLoading.h"

#include <string>

#include "common/FileLookup.h"
#include "common/FileReading.h"
#include "common/FileSaving.h"
#include "common/StockNames.h"

namespace zv::nameedit {

void ShowWarning(con::Console& console, std::string_view text) {
  console.Write("Warning: ");
  console.WriteLine(text);
}

void ShowError(con::Console& console, std::string_view text) {
  console.Write("Error: ");
  console.WriteLine(text);
  console.WriteLine();
}

bool LoadNames(NameTable& table, const std::filesystem::path& dir, std::string_view fileName,
               con::Console& console) {
  if (fileName.empty()) {
    ShowError(console, "file not specified");
    return false;
  }
  table = StockNames();
  std::optional<NameTable> loaded;
  // A save of this directory by another program of ours ends first.
  const DirectoryLock lock(dir, std::chrono::seconds(10), LockMode::Shared);
  if (const auto path = FindFile(dir, fileName)) {
    if (const auto bytes = ReadFileBytes(*path, NameFileSize)) loaded = NamesFromBytes(*bytes);
  }
  if (!loaded) {
    ShowWarning(console, "using default values for " + std::string(fileName));
    return true;
  }
  table = *loaded;
  return true;
}

}  // namespace zv::nameedit
