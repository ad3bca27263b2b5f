// File helpers: lookup in any letter case, atomic replacement, DOS-style text lines.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/FileUtil.h"
#include "tests/common/TempDir.h"

namespace zv {
namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(FileUtil, FindFilePrefersTheExactNameThenAnyCase) {
  test::TempDir dir;
  dir.Write("xyplan.dat", std::string("a"));
  EXPECT_EQ(FindFile(dir.path(), "XYPLAN.DAT"), dir.path() / "xyplan.dat");
  dir.Write("XYPLAN.DAT", std::string("b"));
  EXPECT_EQ(FindFile(dir.path(), "XYPLAN.DAT"), dir.path() / "XYPLAN.DAT");
  // Neither spelling matches exactly, and 'X' (0x58) sorts before 'x' (0x78), so the upper-case
  // file is the answer whatever order the directory lists its entries in.
  EXPECT_EQ(FindFile(dir.path(), "Xyplan.Dat"), dir.path() / "XYPLAN.DAT");  // first in name order
  EXPECT_EQ(FindFile(dir.path(), "WORMHOLE.TXT"), std::nullopt);
  // The name now matches in another case, but the entry is a directory, so the lookup still finds
  // no file.
  std::filesystem::create_directory(dir.path() / "wormhole.txt");
  EXPECT_EQ(FindFile(dir.path(), "WORMHOLE.TXT"), std::nullopt);
  EXPECT_EQ(FindFile(dir.path() / "missing", "XYPLAN.DAT"), std::nullopt);
}

TEST(FileUtil, FindPathAnyCaseResolvesEveryComponent) {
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

TEST(FileUtil, FileForWritingKeepsAnExistingNameInAnotherCase) {
  test::TempDir dir;
  EXPECT_EQ(FileForWriting(dir.path(), "HOMEWRLD.INI"), dir.path() / "HOMEWRLD.INI");
  dir.Write("homewrld.ini", std::string("x"));
  // Returning the name on disk makes a later write replace that file instead of adding a second
  // one that differs in case.
  EXPECT_EQ(FileForWriting(dir.path(), "HOMEWRLD.INI"), dir.path() / "homewrld.ini");
}

TEST(FileUtil, ReplaceFileAtomicallyKeepsModeAndLeavesNoTemporaryFile) {
  test::TempDir dir;
  const auto file = dir.path() / "PLAN";
  ASSERT_TRUE(ReplaceFileAtomically(file, Bytes("one")));
  ::chmod(file.c_str(), 0640);
  // The rename puts a new file under the old name, so the 0640 set above lasts only if it is
  // carried over to the replacement.
  ASSERT_TRUE(ReplaceFileAtomically(file, Bytes("two")));
  EXPECT_EQ(dir.Read("PLAN"), "two");
  struct stat st{};
  ::stat(file.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"PLAN"});
  // A path through a regular file cannot be written; nothing is left behind.
  EXPECT_FALSE(ReplaceFileAtomically(dir.path() / "PLAN" / "X", Bytes("three")));
  std::filesystem::create_directory(dir.path() / "SUB");
  EXPECT_FALSE(ReplaceFileAtomically(dir.path() / "SUB", Bytes("four")));
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"PLAN", "SUB"}));
  // A link stays a link to the replaced file.
  std::filesystem::create_symlink("PLAN", dir.path() / "LINK");
  // Renaming onto the link's own name would put a plain file in its place, so the link has to be
  // resolved to PLAN first.
  ASSERT_TRUE(ReplaceFileAtomically(dir.path() / "LINK", Bytes("five")));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "LINK"));
  EXPECT_EQ(dir.Read("PLAN"), "five");
}

// Whether an unprivileged user may replace the file: run in a child as "nobody" when the
// tests run as root, who may write anything.
bool ReplacedByAnOrdinaryUser(const std::filesystem::path& file) {
  if (::geteuid() != 0) return ReplaceFileAtomically(file, Bytes("new"));
  // Giving up root cannot be undone, so it happens in a child; the test itself keeps the rights it
  // needs for the next round.
  const pid_t child = ::fork();
  if (child == 0) {
    // The group goes first, because after setuid the process may no longer change it. Exit code 2
    // keeps this failure apart from 0 for replaced and 1 for refused, and _exit skips the exit
    // handlers and buffered output inherited from the parent.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    ::_exit(ReplaceFileAtomically(file, Bytes("new")) ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "could not become an ordinary user";
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Renaming needs write permission on the directory, not on the file, so a protected file is kept
// only if its own permissions are looked at as well.
TEST(FileUtil, AWriteProtectedFileIsNotReplaced) {
  test::TempDir dir;
  ::chmod(dir.path().c_str(), 0777);  // the directory itself would allow the rename
  const auto file = dir.path() / "XYPLAN.DAT";
  // 0666 is the control: it shows that the user can replace files in this directory, so the
  // refusal at 0444 must come from the file's mode.
  for (const mode_t mode : {0666, 0444}) {
    dir.Write("XYPLAN.DAT", std::string("old"));
    ::chmod(file.c_str(), mode);
    const bool writable = mode == 0666;
    EXPECT_EQ(ReplacedByAnOrdinaryUser(file), writable) << std::oct << mode;
    EXPECT_EQ(dir.Read("XYPLAN.DAT"), writable ? "new" : "old") << std::oct << mode;
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"XYPLAN.DAT"});
  }
}

TEST(FileUtil, ReadFileBytesReadsAtMostWhatIsAsked) {
  test::TempDir dir;
  dir.Write("F", std::string("abcdef"));
  EXPECT_EQ(ReadFileBytes(dir.path() / "F", 4), Bytes("abcd"));
  EXPECT_EQ(ReadFileBytes(dir.path() / "F", 100), Bytes("abcdef"));
  EXPECT_EQ(ReadFileBytes(dir.path() / "G", 100), std::nullopt);
  EXPECT_EQ(ReadFileBytes(dir.path(), 100), std::nullopt);
}

TEST(FileUtil, TextLinesTakeCrLfAndLfAndAreCutAt255) {
  const std::string long300(300, 'x');
  const std::string long255(255, 'y');
  // The cut row loses 45 of its 300 characters instead of passing them on as another line, and in
  // the 255 row the CR past the limit adds nothing. The Ctrl-Z literal is split because \x1A
  // followed directly by c would read as one longer hex escape.
  const struct {
    const char* what;
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"empty", "", {}},
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"LF", "a\nb\n", {"a", "b"}},
      {"mixed, no last line end", "a\r\nb\nc", {"a", "b", "c"}},
      {"empty lines count", "\r\n\r\nx\r\n", {"", "", "x"}},
      {"a lone CR stays inside", "a\rb\r\n", {"a\rb"}},
      {"CR at the very end", "a\r", {"a"}},
      {"long line cut", long300 + "\r\nz\r\n", {std::string(255, 'x'), "z"}},
      {"255 characters and CR LF", long255 + "\r\n", {long255}},
      {"Ctrl-Z ends the text", "a\r\nb\x1A" "c\r\nd\r\n", {"a", "b"}},
      {"NUL is a character", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitTextLines(Bytes(c.text)), c.lines) << c.what;
}

TEST(FileUtil, ReadTextLinesStopsWhenAsked) {
  test::TempDir dir;
  std::string text;
  for (int i = 0; i < 5000; ++i) text += std::to_string(i) + "\r\n";
  dir.Write("T", text);
  std::vector<std::string> seen;
  ASSERT_TRUE(ReadTextLines(dir.path() / "T", [&](const std::string& line) {
    // The line is stored before the answer is given, so the one that stops the reading is counted
    // too: 0 to 3000 makes 3001. Stopping early is still a success; the missing file below gives
    // false.
    seen.push_back(line);
    return line != "3000";
  }));
  EXPECT_EQ(seen.size(), 3001u);
  EXPECT_EQ(seen.back(), "3000");
  EXPECT_FALSE(ReadTextLines(dir.path() / "missing", [](const std::string&) { return true; }));
}

}  // namespace
}  // namespace zv
