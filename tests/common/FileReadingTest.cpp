// Reading files: only regular files, never blocking, never more than a bounded amount.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "common/FileReading.h"
#include "tests/common/ChildProcess.h"
#include "tests/common/TempDir.h"

namespace zv {
namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(FileReading, ReadFileBytesReadsAtMostWhatIsAsked) {
  test::TempDir dir;
  dir.Write("F", std::string("abcdef"));
  EXPECT_EQ(ReadFileBytes(dir.path() / "F", 4), Bytes("abcd"));
  EXPECT_EQ(ReadFileBytes(dir.path() / "F", 100), Bytes("abcdef"));
  EXPECT_EQ(ReadFileBytes(dir.path() / "G", 100), std::nullopt);
  EXPECT_TRUE(CanReadFile(dir.path() / "F"));
}

// A FIFO blocks an ordinary open until a writer comes, and /dev/zero never ends: each is
// refused at once, like a file that cannot be opened. Run in a child with a time limit, so
// that a reader that blocks again fails here instead of hanging the suite.
TEST(FileReading, OnlyRegularFilesAreRead) {
  test::TempDir dir;
  dir.MakeFifo("fifo");
  dir.Link("link-to-fifo", "fifo");
  dir.Link("link-to-zero", "/dev/zero");
  std::filesystem::create_directory(dir.path() / "directory");
  std::vector<std::string> names = {"fifo", "link-to-fifo", "link-to-zero", "directory", "missing"};
  // A device node of our own (the same device as /dev/zero), where the tests may make one.
  if (::mknod((dir.path() / "device").c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0) names.push_back("device");
  for (const std::string& name : names) {
    const auto path = dir.path() / name;
    EXPECT_TRUE(test::TrueWithin([&] {
      return !CanReadFile(path) && !ReadFileBytes(path, 100) &&
             !ReadTextLines(path, [](const std::string&) { return true; });
    })) << name;
  }
}

TEST(FileReading, ReadTextLinesStopsWhenAsked) {
  test::TempDir dir;
  std::string text;
  for (int i = 0; i < 5000; ++i) text += std::to_string(i) + "\r\n";
  dir.Write("T", text);
  std::vector<std::string> seen;
  ASSERT_TRUE(ReadTextLines(dir.path() / "T", [&](const std::string& line) {
    seen.push_back(line);
    return line != "3000";
  }));
  EXPECT_EQ(seen.size(), 3001u);
  EXPECT_EQ(seen.back(), "3000");
}

TEST(FileReading, ReadTextLinesEndsTheTextAfterMaxTextFileBytes) {
  test::TempDir dir;
  dir.Write("T", std::string(MaxTextFileBytes - 2, '\n') + "ab\r\ncd\r\n");
  std::vector<std::string> seen;
  ASSERT_TRUE(ReadTextLines(dir.path() / "T", [&](const std::string& line) {
    if (!line.empty()) seen.push_back(line);
    return true;
  }));
  EXPECT_EQ(seen, std::vector<std::string>{"ab"});
}

}  // namespace
}  // namespace zv
