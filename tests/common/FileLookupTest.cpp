// Files found as DOS found them: by name in any letter case, the exact name first.
#include <gtest/gtest.h>

#include "common/FileLookup.h"
#include "tests/common/TempDir.h"

namespace zv {
namespace {

TEST(FileLookup, FindFilePrefersTheExactNameThenAnyCase) {
  test::TempDir dir;
  dir.Write("xyplan.dat", std::string("a"));
  EXPECT_EQ(FindFile(dir.path(), "XYPLAN.DAT"), dir.path() / "xyplan.dat");
  dir.Write("XYPLAN.DAT", std::string("b"));
  EXPECT_EQ(FindFile(dir.path(), "XYPLAN.DAT"), dir.path() / "XYPLAN.DAT");
  EXPECT_EQ(FindFile(dir.path(), "Xyplan.Dat"), dir.path() / "XYPLAN.DAT");  // first in name order
  EXPECT_EQ(FindFile(dir.path(), "WORMHOLE.TXT"), std::nullopt);
  std::filesystem::create_directory(dir.path() / "wormhole.txt");
  EXPECT_EQ(FindFile(dir.path(), "WORMHOLE.TXT"), std::nullopt);
  EXPECT_EQ(FindFile(dir.path() / "missing", "XYPLAN.DAT"), std::nullopt);
}

TEST(FileLookup, FindPathAnyCaseResolvesEveryComponent) {
  test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "Maps" / "Old");
  std::ofstream(dir.path() / "Maps" / "Old" / "BIG.ZVR") << "x";
  EXPECT_EQ(FindPathAnyCase(dir.path() / "maps" / "old" / "big.zvr"), dir.path() / "Maps" / "Old" / "BIG.ZVR");
  EXPECT_EQ(FindPathAnyCase(dir.path() / "maps" / ".." / "MAPS" / "old" / "Big.zvr"),
            dir.path() / "Maps" / ".." / "Maps" / "Old" / "BIG.ZVR");
  EXPECT_EQ(FindPathAnyCase(dir.path() / "maps" / "big.zvr"), std::nullopt);
  EXPECT_EQ(FindPathAnyCase(dir.path() / "maps" / "old" / ""), std::nullopt);
  EXPECT_EQ(FindPathAnyCase(dir.path() / "maps" / "old"), std::nullopt);  // a directory is no file
}

TEST(FileLookup, FileForWritingIsTheFileALoadReads) {
  test::TempDir dir;
  EXPECT_EQ(FileForWriting(dir.path(), "HOMEWRLD.INI"), dir.path() / "HOMEWRLD.INI");
  dir.Write("homewrld.ini", std::string("x"));
  EXPECT_EQ(FileForWriting(dir.path(), "HOMEWRLD.INI"), dir.path() / "homewrld.ini");
  // A directory of the exact name is passed over by the load, and so by the save.
  std::filesystem::create_directory(dir.path() / "XYPLAN.DAT");
  EXPECT_EQ(FileForWriting(dir.path(), "XYPLAN.DAT"), dir.path() / "XYPLAN.DAT");
  dir.Write("xyplan.dat", std::string("x"));
  EXPECT_EQ(FileForWriting(dir.path(), "XYPLAN.DAT"), dir.path() / "xyplan.dat");
  EXPECT_EQ(FileForWriting(dir.path(), "XYPLAN.DAT"), FindFile(dir.path(), "XYPLAN.DAT"));
}

}  // namespace
}  // namespace zv
