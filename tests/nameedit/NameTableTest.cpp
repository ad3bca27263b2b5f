// Loading PLANET.NM with its fallback to the stock names and the warning.
#include <gtest/gtest.h>

#include <string>

#include "nameedit/NameLoading.h"
#include "common/StockNames.h"
#include "platform/console/MemoryBackend.h"
#include "tests/common/ChildProcess.h"
#include "tests/common/TempDir.h"

namespace zv::nameedit {
namespace {

std::string Bytes(const NameTable& table) { return std::string(table.begin(), table.end()); }

// 500 distinct names, so that a loaded table can be told from the stock names.
std::string NumberedFile(std::size_t size) {
  std::string bytes;
  for (int n = 1; bytes.size() < size; ++n) {
    std::string name = "Loaded " + std::to_string(n);
    name.resize(NameLength, ' ');
    bytes += name;
  }
  bytes.resize(size, 'x');
  return bytes;
}

TEST(LoadNames, FileSizesDecideBetweenTheFileAndTheStockNames) {
  const struct {
    const char* fileName;
    std::size_t size;
    bool loaded;
  } cases[] = {
      {"PLANET.NM", 10000, true},
      {"PLANET.NM", 10001, true},  // bytes after the first 10000 are ignored
      {"PLANET.NM", 9999, false},
      {"PLANET.NM", 0, false},
      {"planet.nm", 10000, true},  // found in any letter case
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    dir.Write(c.fileName, NumberedFile(c.size));
    con::MemoryBackend backend;
    con::Console console(backend);
    NameTable table{};
    ASSERT_TRUE(LoadNames(table, dir.path(), "PLANET.NM", console));
    const std::string warning = console.Screen().RowText(1);
    if (c.loaded) {
      EXPECT_EQ(Bytes(table), NumberedFile(10000)) << c.fileName << " " << c.size;
      EXPECT_EQ(warning, std::string(80, ' '));
    } else {
      EXPECT_EQ(Bytes(table), Bytes(StockNames())) << c.size;
      EXPECT_EQ(TrimName(warning), "Warning: using default values for PLANET.NM");
      EXPECT_EQ(console.WhereY(), 2);
    }
  }
}

// A FIFO, a link to /dev/zero or a directory is taken like a missing file, at once: the load
// runs in a child with a time limit, so that a reader that blocks again fails here.
TEST(LoadNames, MissingFileOrOneThatIsNoFileGivesTheStockNamesAndTheWarning) {
  for (const std::string kind : {"missing", "fifo", "link to /dev/zero", "directory"}) {
    test::TempDir dir;
    if (kind == "fifo") dir.MakeFifo("PLANET.NM");
    if (kind == "link to /dev/zero") dir.Link("PLANET.NM", "/dev/zero");
    if (kind == "directory") std::filesystem::create_directory(dir.path() / "PLANET.NM");
    const auto before = dir.Entries();
    EXPECT_TRUE(test::TrueWithin([&] {
      con::MemoryBackend backend;
      con::Console console(backend);
      NameTable table{};
      return LoadNames(table, dir.path(), "PLANET.NM", console) && Bytes(table) == Bytes(StockNames()) &&
             TrimName(console.Screen().RowText(1)) == "Warning: using default values for PLANET.NM";
    })) << kind;
    EXPECT_EQ(dir.Entries(), before) << kind;  // nothing is written at start
  }
}

TEST(LoadNames, EmptyFileNameIsTheFatalError) {
  con::MemoryBackend backend;
  con::Console console(backend);
  NameTable table{};
  EXPECT_FALSE(LoadNames(table, ".", "", console));
  EXPECT_EQ(TrimName(console.Screen().RowText(1)), "Error: file not specified");
  EXPECT_EQ(console.WhereY(), 3);  // the message, then an empty line
}

}  // namespace
}  // namespace zv::nameedit
