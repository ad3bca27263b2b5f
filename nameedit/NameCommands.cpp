// The duplicate check, the stock names and saving.
#include "nameedit/NameCommands.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "common/FileLookup.h"
#include "common/FileSaving.h"
#include "common/StockNames.h"

namespace zv::nameedit {

namespace {

// Four of each, turning once in sixteen names.
constexpr std::string_view Spinner = "\\\\\\\\||||////----";
constexpr std::string_view SevenBackspaces = "\b\b\b\b\b\b\b";

// Planets 3 and 17 give "  3= 17: "; numbers up to 500 keep this at nine characters, well within
// the buffer.
std::string PairLabel(int first, int second) {
  char text[16];
  std::snprintf(text, sizeof text, "%3d=%3d: ", first, second);
  return text;
}

}  // namespace

void WaitForKey(con::Console& console) {
  while (console.ReadKey() == 0) {
  }
}

void CheckDuplicateNames(const NameTable& names, con::Console& console) {
  console.Clear();
  console.CursorHidden();
  console.WriteLine("Checking for duplicate names...");
  console.Write("  ");
  for (int j = 2; j <= NameCount; ++j) {
    // The backspace leaves the cursor on the spinner character, so the next one replaces it.
    console.Write(std::string{Spinner[static_cast<std::size_t>(j - 2) % Spinner.size()], '\b'});
    const std::string_view name = NameBytes(names, j);
    // Looking only at earlier planets reports a pair once: equal names at 4, 9 and 12 give 4=9,
    // 4=12 and 9=12.
    for (int k = 1; k < j; ++k) {
      if (NameBytes(names, k) != name) continue;
      console.Write(SevenBackspaces);
      console.Write(PairLabel(k, j));
      console.WriteGlyphs(name);
      console.Write("\n\r  ");
    }
  }
  console.Write(SevenBackspaces);
  console.Write("Done.   \b\b\b");
  console.WriteLine();
  console.Write("Press any key...");
  console.CursorUnderline();
  WaitForKey(console);
  console.Clear();
}

// Changes the table in memory only; the file keeps its names until SaveNames runs.
void UseStockNames(NameTable& names) { names = StockNames(); }

void SaveNames(const NameTable& names, const std::filesystem::path& dir, con::Console& console) {
  // Starts at column 1 of the current row, so the message replaces the prompt that BrowseNames
  // left there.
  console.GotoXY(1, console.WhereY());
  console.Write("Saving " + std::string(NameFileName) + "...");
  const std::vector<uint8_t> bytes(names.begin(), names.end());
  bool saved = false;
  {
    // The inner block ends the lock before the wait for a key, so an idle user does not hold the
    // directory.
    const DirectoryLock lock(dir);
    saved = ReplaceFileAtomically(FileForWriting(dir, NameFileName), bytes);
  }
  console.WriteLine(saved ? "ok." : "failed.");
  console.Write("Press any key...");
  WaitForKey(console);
  console.Clear();
}

}  // namespace zv::nameedit
