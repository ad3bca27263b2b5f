// Saving files: atomic replacement of regular files only, links followed where they are the
// user's own, temporary files that never outlive the next save, and one save at a time.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>

#include "common/FileSaving.h"
#include "tests/common/ChildProcess.h"
#include "tests/common/TempDir.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

constexpr uid_t OtherUid = 4242;
constexpr gid_t OtherGid = 4243;

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

struct stat LinkStatus(const fs::path& p) {
  struct stat st{};
  ::lstat(p.c_str(), &st);
  return st;
}

std::string HostName() {
  char buffer[256] = {};
  ::gethostname(buffer, sizeof buffer - 1);
  return buffer;
}

// The pid of a process that has ended.
pid_t EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// Hides /proc from this process (in a mount namespace of its own), so that an unnamed
// temporary file cannot be linked and saves take the named way. False where that is not
// allowed (not root, or a container without the right).
bool HideProcFromThisProcess() {
  return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         ::mount("none", "/proc", "tmpfs", 0, nullptr) == 0;
}

TEST(FileSaving, ReplaceFileAtomicallyKeepsModeAndLeavesNoTemporaryFile) {
  test::TempDir dir;
  const auto file = dir.path() / "PLAN";
  ASSERT_TRUE(ReplaceFileAtomically(file, Bytes("one")));
  ::chmod(file.c_str(), 0640);
  ASSERT_TRUE(ReplaceFileAtomically(file, Bytes("two")));
  EXPECT_EQ(dir.Read("PLAN"), "two");
  EXPECT_EQ(LinkStatus(file).st_mode & 0777, 0640u);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"PLAN"});
  // A path through a regular file cannot be written; nothing is left behind.
  EXPECT_FALSE(ReplaceFileAtomically(dir.path() / "PLAN" / "X", Bytes("three")));
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"PLAN"});
}

// A FIFO, a directory or a device, named directly or through a link, is never turned into a
// regular file.
TEST(FileSaving, OnlyARegularFileIsReplaced) {
  test::TempDir dir;
  dir.MakeFifo("fifo");
  fs::create_directory(dir.path() / "directory");
  std::vector<std::string> nodes = {"fifo", "directory"};
  if (::mknod((dir.path() / "device").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) nodes.push_back("device");
  for (const std::string& node : nodes) dir.Link("link-to-" + node, node);
  const auto before = dir.Entries();
  for (const std::string& node : nodes) {
    const mode_t type = LinkStatus(dir.path() / node).st_mode & S_IFMT;
    for (const std::string& name : {node, "link-to-" + node}) {
      errno = 0;
      EXPECT_FALSE(ReplaceFileAtomically(dir.path() / name, Bytes("x"))) << name;
      EXPECT_EQ(errno, node == "directory" ? EISDIR : EINVAL) << name;
      EXPECT_EQ(LinkStatus(dir.path() / node).st_mode & S_IFMT, type) << name;
      EXPECT_TRUE(fs::is_symlink(dir.path() / ("link-to-" + node))) << name;
    }
  }
  EXPECT_EQ(dir.Entries(), before);
}

TEST(FileSaving, ALinkStaysALinkAndADanglingOneGetsItsTarget) {
  test::TempDir dir;
  fs::create_directory(dir.path() / "sub");
  dir.Write("PLAN", std::string("old"));
  dir.Link("LINK", "PLAN");
  dir.Link("CHAIN", "LINK");
  dir.Link("DANGLING", "sub/NEW");
  dir.Link("NOWHERE", "missing/NEW");
  dir.Link("LOOP", "LOOP");
  const struct {
    const char* link;
    bool saved;
    const char* target;
  } cases[] = {
      {"LINK", true, "PLAN"},
      {"CHAIN", true, "PLAN"},
      {"DANGLING", true, "sub/NEW"},
      {"NOWHERE", false, nullptr},
      {"LOOP", false, nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReplaceFileAtomically(dir.path() / c.link, Bytes(c.link)), c.saved) << c.link;
    EXPECT_TRUE(fs::is_symlink(dir.path() / c.link)) << c.link;
    if (c.target) {
      EXPECT_EQ(dir.Read(c.target), c.link) << c.link;
    }
  }
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"CHAIN", "DANGLING", "LINK", "LOOP", "NOWHERE", "PLAN", "sub"}));
  EXPECT_EQ(fs::directory_iterator(dir.path() / "sub")->path().filename(), "NEW");
}

// Root saving into a user's game directory, or a user saving into a shared one, must not be
// led elsewhere by a link that someone else planted there.
TEST(FileSaving, InADirectoryOfAnotherUserOnlyTheUsersOwnLinksAreFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving files to another user needs root";
  const struct {
    const char* what;
    uid_t directoryOwner;
    uid_t linkOwner;
    bool followed;
  } cases[] = {
      {"own directory, own link", 0, 0, true},
      {"own directory, another user's link", 0, OtherUid, true},
      {"another user's directory, their link", OtherUid, OtherUid, false},
      {"another user's directory, own link", OtherUid, 0, true},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    const auto game = dir.path() / "game";
    fs::create_directory(game);
    dir.Write("victim", std::string("old"));
    fs::create_symlink("../victim", game / "XYPLAN.DAT");
    ASSERT_EQ(::lchown((game / "XYPLAN.DAT").c_str(), c.linkOwner, c.linkOwner), 0);
    ASSERT_EQ(::chown(game.c_str(), c.directoryOwner, c.directoryOwner), 0);
    errno = 0;
    EXPECT_EQ(ReplaceFileAtomically(game / "XYPLAN.DAT", Bytes("new")), c.followed) << c.what;
    if (!c.followed) {
      EXPECT_EQ(errno, EACCES) << c.what;
    }
    EXPECT_EQ(dir.Read("victim"), c.followed ? "new" : "old") << c.what;
    EXPECT_TRUE(fs::is_symlink(game / "XYPLAN.DAT")) << c.what;
  }
  // An ordinary user in a shared directory: root's link there is not followed.
  test::TempDir shared;
  ::chmod(shared.path().c_str(), 01777);
  shared.Write("victim", std::string("old"));
  ::chmod((shared.path() / "victim").c_str(), 0666);
  shared.Link("XYPLAN.DAT", "victim");
  const auto saved = test::RunInChild(
      [&] { return ReplaceFileAtomically(shared.path() / "XYPLAN.DAT", Bytes("new")) ? 0 : 1; },
      std::chrono::seconds(20), test::NobodyUid);
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(shared.Read("victim"), "old");
}

TEST(FileSaving, AReplacedFileKeepsItsOwnerGroupAndMode) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving files to another user needs root";
  test::TempDir dir;
  const auto file = dir.path() / "HOMEWRLD.INI";
  dir.Write("HOMEWRLD.INI", std::string("old"));
  ASSERT_EQ(::chown(file.c_str(), OtherUid, OtherGid), 0);
  ::chmod(file.c_str(), 0604);
  ASSERT_TRUE(ReplaceFileAtomically(file, Bytes("new")));
  const struct stat st = LinkStatus(file);
  EXPECT_EQ(st.st_uid, OtherUid);
  EXPECT_EQ(st.st_gid, OtherGid);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
  EXPECT_EQ(dir.Read("HOMEWRLD.INI"), "new");
}

TEST(FileSaving, AWriteProtectedFileIsNotReplaced) {
  const std::optional<uid_t> root;  // the tests' own user
  const struct {
    mode_t mode;
    std::optional<uid_t> saver;
    bool replaced;
  } cases[] = {
      {0666, test::NobodyUid, true},
      {0444, test::NobodyUid, false},
      {0644, test::NobodyUid, false},  // writable by its owner only
      {0444, root, false},             // root too
      {0400, root, false},
      {0200, root, true},
  };
  for (const auto& c : cases) {
    if (c.saver && ::geteuid() != 0) continue;
    test::TempDir dir;
    ::chmod(dir.path().c_str(), 0777);  // the directory itself would allow the rename
    const auto file = dir.path() / "XYPLAN.DAT";
    dir.Write("XYPLAN.DAT", std::string("old"));
    ::chmod(file.c_str(), c.mode);
    const auto result = test::RunInChild([&] { return ReplaceFileAtomically(file, Bytes("new")) ? 0 : 1; },
                                         std::chrono::seconds(20), c.saver);
    EXPECT_EQ(result, c.replaced ? 0 : 1) << std::oct << c.mode << (c.saver ? " as nobody" : " as root");
    ::chmod(file.c_str(), 0600);
    EXPECT_EQ(dir.Read("XYPLAN.DAT"), c.replaced ? "new" : "old") << std::oct << c.mode;
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"XYPLAN.DAT"});
  }
}

TEST(FileSaving, TheNextSaveRemovesTemporariesOfEndedSavesOfThisHost) {
  test::TempDir dir;
  const std::string host = HostName();
  const std::string ended = ".XYPLAN.DAT.tmp-" + host + "-" + std::to_string(EndedProcess()) + "-0";
  const std::string endedOther = ".PLANET.NM.tmp-" + host + "-" + std::to_string(EndedProcess()) + "-3";
  const std::string running = ".XYPLAN.DAT.tmp-" + host + "-1-0";  // init runs as long as the host
  const std::string otherHost = ".XYPLAN.DAT.tmp-elsewhere-" + std::to_string(EndedProcess()) + "-0";
  for (const std::string& name : {ended, endedOther, running, otherHost, std::string(".notes.tmp-x")}) {
    dir.Write(name, std::string("partial"));
  }
  ASSERT_TRUE(ReplaceFileAtomically(dir.path() / "WORMHOLE.TXT", Bytes("")));
  std::vector<std::string> kept = {running, otherHost, ".notes.tmp-x", "WORMHOLE.TXT"};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(dir.Entries(), kept);
}

// Saves killed at random points, with unnamed temporary files and (where /proc can be
// hidden) with named ones: after the next save only the file is left, whole.
TEST(FileSaving, NoTemporaryFileSurvivesAKilledSaveAndTheNextSave) {
  const std::vector<uint8_t> big(1 << 20, 7);
  for (const bool named : {false, true}) {
    test::TempDir dir;
    const auto file = dir.path() / "XYPLAN.DAT";
    for (int round = 0; round < 10; ++round) {
      int ready[2];
      ASSERT_EQ(::pipe(ready), 0);
      const pid_t child = ::fork();
      if (child == 0) {
        const char state = !named || HideProcFromThisProcess() ? 'y' : 'n';
        if (::write(ready[1], &state, 1) != 1 || state == 'n') ::_exit(0);
        for (;;) ReplaceFileAtomically(file, big);
      }
      char state = 'n';
      ASSERT_EQ(::read(ready[0], &state, 1), 1);
      ::close(ready[0]);
      ::close(ready[1]);
      if (state == 'y') ::usleep(static_cast<useconds_t>(2000 + 1500 * round));
      ::kill(child, SIGKILL);
      ::waitpid(child, nullptr, 0);
      if (state == 'n') break;  // /proc cannot be hidden here
      ASSERT_TRUE(ReplaceFileAtomically(file, Bytes("whole")));
      EXPECT_EQ(dir.Entries(), std::vector<std::string>{"XYPLAN.DAT"}) << (named ? "named" : "unnamed") << ", round " << round;
      EXPECT_EQ(dir.Read("XYPLAN.DAT"), "whole");
    }
  }
}

TEST(FileSaving, WithoutUnnamedTemporaryFilesTheNamedOnesDoTheSame) {
  test::TempDir dir;
  const auto file = dir.path() / "PLANET.NM";
  dir.Write("PLANET.NM", std::string("old"));
  ::chmod(file.c_str(), 0640);
  const auto result = test::RunInChild([&] {
    if (!HideProcFromThisProcess()) return 77;
    return ReplaceFileAtomically(file, Bytes("new")) ? 0 : 1;
  });
  if (result == 77) GTEST_SKIP() << "/proc cannot be hidden here";
  EXPECT_EQ(result, 0);
  EXPECT_EQ(dir.Read("PLANET.NM"), "new");
  EXPECT_EQ(LinkStatus(file).st_mode & 0777, 0640u);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"PLANET.NM"});
}

TEST(FileSaving, ASecondSaveWaitsForTheDirectoryLock) {
  test::TempDir dir;
  const auto file = dir.path() / "XYPLAN.DAT";
  // The child starts before the lock is taken, so that it does not inherit it.
  int locked[2];
  ASSERT_EQ(::pipe(locked), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    char go = 0;
    if (::read(locked[0], &go, 1) != 1) ::_exit(2);
    const DirectoryLock second(dir.path());
    ::_exit(second.Held() && ReplaceFileAtomically(file, Bytes("second")) ? 0 : 1);
  }
  std::optional<DirectoryLock> lock(std::in_place, dir.path());
  ASSERT_TRUE(lock->Held());
  ASSERT_EQ(::write(locked[1], "x", 1), 1);
  ::usleep(300000);
  EXPECT_FALSE(fs::exists(file)) << "the second save did not wait";
  lock.reset();
  EXPECT_EQ(test::WaitWithin(child, std::chrono::seconds(20)), 0);
  EXPECT_EQ(dir.Read("XYPLAN.DAT"), "second");
  ::close(locked[0]);
  ::close(locked[1]);
}

TEST(FileSaving, ASaveGoesOnWhereTheLockCannotBeTaken) {
  test::TempDir dir;
  {
    const DirectoryLock held(dir.path());
    const auto start = std::chrono::steady_clock::now();
    const DirectoryLock impatient(dir.path(), std::chrono::milliseconds(100));
    EXPECT_FALSE(impatient.Held());
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
  }
  if (::geteuid() != 0) return;
  // A directory that may be written but not read cannot be opened to lock it.
  ::chmod(dir.path().c_str(), 0333);
  const auto result = test::RunInChild(
      [&] {
        const DirectoryLock lock(dir.path());
        return !lock.Held() && ReplaceFileAtomically(dir.path() / "PLANET.NM", Bytes("names")) ? 0 : 1;
      },
      std::chrono::seconds(20), test::NobodyUid);
  EXPECT_EQ(result, 0);
  ::chmod(dir.path().c_str(), 0700);
  EXPECT_EQ(dir.Read("PLANET.NM"), "names");
}

}  // namespace
}  // namespace zv
