// Start-up: the random generator pinned, the clock seed, the argument check with its three
// messages, and whole runs on the scripted backend (quit, window closed, no screen).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "common/CommandLine.h"
#include "platform/graphics/ScriptedBackend.h"
#include "common/Seeds.h"
#include "generators/Random.h"
#include "zenovar/Startup.h"

namespace zv::test {
namespace {

namespace fs = std::filesystem;

// From seed 0 the state becomes 0 * 134775813 + 1 = 1. The draw is that state scaled to the range,
// 1 * 1000 / 2^32, which truncates to 0. So a draw uses the state after the step, not the seed it
// was given.
TEST(RandomTest, IsTheLinearCongruentialSequence) {
  Random random(0);
  EXPECT_EQ(random(1000), 0u);  // the seed becomes 1
  EXPECT_EQ(random.Seed(), 1u);
  random(7);
  EXPECT_EQ(random.Seed(), 134775814u);  // 1 * 134775813 + 1

  Random pinned(0);
  for (int i = 0; i < 10000; ++i) pinned(0);
  EXPECT_EQ(pinned.Seed(), 554857712u);  // the 10,000th state from seed 0
}

TEST(RandomTest, DrawsScaleTheSeedAndZeroAndOneStillAdvance) {
  // The clock seed 0x38000C22 steps to 2404500651, about 0.5598 of 2^32, so the first draw below
  // 1000 is 559. The five values depend on the seed layout as well as on the generator.
  Random random(SeedFromClock(12, 34, 56, 0));
  std::vector<uint32_t> draws;
  for (int i = 0; i < 5; ++i) draws.push_back(random(1000));
  EXPECT_EQ(draws, (std::vector<uint32_t>{559, 450, 4, 398, 331}));

  // Ranges 0 and 1 can only give 0, yet each call must move the state on. A shortcut that returned
  // early would shift every later draw of a sequence.
  Random zero(5), one(5);
  EXPECT_EQ(zero(0), 0u);
  EXPECT_EQ(one(1), 0u);
  EXPECT_EQ(zero.Seed(), 5u * 134775813u + 1u);
  EXPECT_EQ(one.Seed(), zero.Seed());
  // The largest range with the largest seed: the product needs 64 bits, and the result still has
  // to stay below the range.
  Random big(0xFFFFFFFFu);
  EXPECT_LT(big(0xFFFFFFFFu), 0xFFFFFFFFu);
}

TEST(RandomTest, ClockSeedPutsHourAndMinuteLowAndSecondsHigh) {
  // The low word is 12 * 256 + 34 = 0x0C22 and the high word 56 * 256 + 0 = 0x3800, so the
  // hundredths fill the low byte of the high word.
  EXPECT_EQ(SeedFromClock(12, 34, 56, 0), 0x38000C22u);
  EXPECT_EQ(SeedFromClock(0, 0, 0, 0), 0u);
  EXPECT_EQ(SeedFromClock(23, 59, 59, 99), (uint32_t{59 * 256 + 99} << 16) | (23 * 256 + 59));
}

class CommandLineTest : public ::testing::Test {
 protected:
  // The process id in the name keeps test processes running side by side out of each other's
  // directories. The tree holds one real directory and one plain file; "missing" is deliberately
  // not created.
  void SetUp() override {
    root = fs::temp_directory_path() / ("zv-startup-" + std::to_string(::getpid()));
    fs::create_directories(root / "game");
    std::ofstream(root / "file.txt") << "x";
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

TEST_F(CommandLineTest, GameDirIsAbsoluteWithExactlyOneSlash) {
  const std::string expected = (root / "game").string() + "/";
  // Relative arguments are resolved against the second parameter, root, not the working directory
  // of the test process. Dots, repeated slashes and a detour through the parent must all collapse
  // to the same text.
  for (const std::string& arg : std::vector<std::string>{"game", "game/", "game//", "./game", "game/.", "../" + root.filename().string() + "/game",
                                (root / "game").string(), (root / "game").string() + "/"}) {
    const CommandLineResult result = CheckCommandLine({arg}, root);
    EXPECT_TRUE(result.ok) << arg;
    EXPECT_EQ(result.gameDir, expected) << arg;
  }
  // The file system root is already a single slash, so appending another one would give "//".
  const CommandLineResult rootDir = CheckCommandLine({"/"}, root);
  EXPECT_TRUE(rootDir.ok);
  EXPECT_EQ(rootDir.gameDir, "/");
}

TEST_F(CommandLineTest, MessagesForBadArguments) {
  EXPECT_EQ(CheckCommandLine({}, root).message, "Usage: zenovar <directory>");
  EXPECT_EQ(CheckCommandLine({"game", "game"}, root).message, "Too many arguments.");
  // None of these three exists, so the number of arguments is judged before any of them is looked
  // up.
  EXPECT_EQ(CheckCommandLine({"a", "b", "c"}, root).message, "Too many arguments.");
  // The message shows the expanded form of what was given.
  EXPECT_EQ(CheckCommandLine({"missing"}, root).message,
            "Verzeichnis " + (root / "missing").string() + "/ nicht gefunden");
  // The path exists but is no directory; it gets the same message as a missing one, with the
  // trailing slash added all the same.
  EXPECT_EQ(CheckCommandLine({"file.txt"}, root).message,
            "Verzeichnis " + (root / "file.txt").string() + "/ nicht gefunden");
  for (const auto& args : std::vector<std::vector<std::string>>{{}, {"a", "b"}, {"missing"}, {"file.txt"}})
    EXPECT_FALSE(CheckCommandLine(args, root).ok);
}

// A window opener for whole runs: hands out the scripted backend once.
struct ScriptedOpener {
  // Both pointers are borrowed: the backend and the title belong to the test and must outlive the
  // run, because the test reads them afterwards.
  gfx::ScriptedBackend* script;
  std::string* title;
  std::unique_ptr<gfx::ScreenBackend> operator()(const std::string& t, std::string&) const {
    *title = t;
    // The opener has to return a unique_ptr, whose owner destroys what it holds. This wrapper is
    // destroyed in place of the test's backend and passes the four calls on, so the script can
    // still be asked for its PresentCount after the run.
    struct Borrowed : gfx::ScreenBackend {
      explicit Borrowed(gfx::ScriptedBackend& s) : s(s) {}
      void Present(const uint8_t* pixels) override { s.Present(pixels); }
      bool NextEvent(gfx::InputEvent& e, int timeoutMs) override { return s.NextEvent(e, timeoutMs); }
      uint64_t TicksMs() override { return s.TicksMs(); }
      void SleepMs(int ms) override { s.SleepMs(ms); }
      gfx::ScriptedBackend& s;
    };
    return std::make_unique<Borrowed>(*script);
  }
};

TEST_F(CommandLineTest, BadArgumentsEndWithCodeOneUnderTheBanner) {
  std::ostringstream banner;
  ShowBanner(banner);
  EXPECT_NE(banner.str().find("zenovar"), std::string::npos);
  EXPECT_NE(banner.str().find("Copyright"), std::string::npos);

  // A failed opener also leads to code 1, so the return value alone would not tell whether a
  // window was tried. The flag does.
  bool opened = false;
  auto opener = [&](const std::string&, std::string&) -> std::unique_ptr<gfx::ScreenBackend> {
    opened = true;
    return nullptr;
  };
  std::ostringstream out;
  EXPECT_EQ(RunZenovar({}, out, opener), 1);
  EXPECT_EQ(out.str(), banner.str() + "Usage: zenovar <directory>\n\n");
  EXPECT_FALSE(opened);
}

TEST_F(CommandLineTest, NoScreenGivesTheGraphicsErrorAndCodeOne) {
  // The opener reports failure by returning null and filling in its second parameter; that text
  // must reach the output after the banner.
  auto opener = [](const std::string&, std::string& error) -> std::unique_ptr<gfx::ScreenBackend> {
    error = "no display found";
    return nullptr;
  };
  std::ostringstream out, banner;
  ShowBanner(banner);
  EXPECT_EQ(RunZenovar({(root / "game").string()}, out, opener), 1);
  EXPECT_EQ(out.str(), banner.str() + "Grphics-Error: no display found\n");
}

TEST_F(CommandLineTest, EscAndClosingTheWindowBothQuitWithCodeZeroAndWriteNothing) {
  for (bool close : {false, true}) {
    // A new backend for each turn, so that neither queued events nor the count of presented frames
    // carries over from the other way of quitting.
    gfx::ScriptedBackend script;
    if (close) script.Close();
    else script.Key(27);
    std::string title;
    std::ostringstream out;
    EXPECT_EQ(RunZenovar({(root / "game").string()}, out, ScriptedOpener{&script, &title}), 0);
    EXPECT_EQ(title, "zenovar - " + (root / "game").string() + "/");
    EXPECT_TRUE(fs::is_empty(root / "game"));
    EXPECT_GT(script.PresentCount(), 0);
  }
}

TEST_F(CommandLineTest, HelpAndVersionAloneEndWithCodeZeroAndOpenNoWindow) {
  bool opened = false;
  auto opener = [&](const std::string&, std::string&) -> std::unique_ptr<gfx::ScreenBackend> {
    opened = true;
    return nullptr;
  };
  for (const char* option : {"--help", "-h", "--version"}) {
    std::ostringstream out;
    EXPECT_EQ(RunZenovar({option}, out, opener), 0) << option;
    // The output must equal the text alone, so nothing may be printed before or after it.
    EXPECT_EQ(out.str(), std::string(option) == "--version" ? VersionText("zenovar") : HelpText()) << option;
  }
  EXPECT_FALSE(opened);
  std::ostringstream lost;
  // With badbit set every write fails. For --help the text is the whole result of the run, so
  // losing it counts as failure, unlike a lost banner before a normal session.
  lost.setstate(std::ios::badbit);
  EXPECT_EQ(RunZenovar({"--help"}, lost, opener), 1);
}

TEST_F(CommandLineTest, ABannerThatCannotBeWrittenIsIgnored) {
  gfx::ScriptedBackend script;
  script.Key(27);
  std::string title;
  std::ostringstream out;
  out.setstate(std::ios::badbit);  // as a launcher's missing standard output
  EXPECT_EQ(RunZenovar({(root / "game").string()}, out, ScriptedOpener{&script, &title}), 0);
  EXPECT_EQ(title, "zenovar - " + (root / "game").string() + "/");
}

}  // namespace
}  // namespace zv::test
