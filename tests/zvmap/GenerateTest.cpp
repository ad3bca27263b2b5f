// zvmap generate and layouts: the window's run and zvmap's give the same files from the line
// the window prints, for every layout, with first and other answers and several seeds; the
// outputs agree with each other; bad answers and runs that cannot end are errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/HostFiles.h"
#include "common/MapFile.h"
#include "platform/graphics/Platform.h"
#include "platform/graphics/ScriptedBackend.h"
#include "tests/common/TempDir.h"
#include "tests/zvmap/ZvmapRun.h"
#include "zenovar/App.h"
#include "zenovar/RunGenerator.h"
#include "zenovar/Startup.h"
#include "generators/GeneratorCore.h"
#include "zvmap/JsonMap.h"

namespace zv::test {
namespace {

namespace fs = std::filesystem;

// Turns an encoder's bytes into a string, the form in which the tests compare them with what
// ReadAll gives for a file.
std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Splits at whitespace, which also drops the newline at the end of the line. Quotes mean nothing
// here, so a printed value with a space in it would come out as two words.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// How the window's user answers one field: Enter alone (""), a number typed over the
// field ("300"), or a choice moved right k times (">1").
using KeyAnswers = std::vector<std::string>;

// The keys stand in the order in which the window asks its fields, and their number depends on the
// answers: old style takes six when the homeworlds are random, because two distances follow, but
// four when they are symmetrical. A layout without fields has an empty list.
struct WindowCase {
  const char* layout;
  KeyAnswers keys;
};

// Every layout with its first values, and with other answers where it has fields.
const std::vector<WindowCase>& WindowCases() {
  static const std::vector<WindowCase> cases = {
      {"oldstyle", {"", "", "", "", ""}},
      {"oldstyle", {"300", "3000", "20", ">1", "100", "300"}},  // random homeworlds
      {"oldstyle", {"250", "1500", "0", ">2"}},                 // symmetrical
      {"circle", {"", "", "", ""}},
      {"circle", {"400", "1500", "5", "700"}},
      {"circle-of-galaxies", {"", "", "", ""}},
      {"circle-of-galaxies", {"350", "8", "1200", ""}},
      {"central-galaxy", {"", "", "", "", ""}},
      {"central-galaxy", {"450", "7", "1400", "", "300"}},
      {"different-galaxies", {}},
      {"spiral", {""}},
      {"spiral", {"200"}},
      {"ring", {"", "", "", "", ""}},
      {"ring", {"300", "1500", "600", "15", "1000"}},
  };
  return cases;
}

// zenovar after start-up on a game directory, its map the demo map with its wormholes, so
// that a run shows that nothing of the map before it leaks into the new one.
struct Window {
  // The backend, platform and app must stay in this order: members are built as declared, and each
  // of these is made from the one before it.
  gfx::ScriptedBackend backend;
  gfx::Platform platform{backend};
  App app{platform};
  std::ostringstream log;

  // GameDir has to be set before PrepareSession, which works on that directory. The seed comes
  // after it, so that numbers drawn during start-up cannot shift the run, and RunLog comes last,
  // so that the log holds what the run itself writes.
  Window(const std::string& gameDir, uint32_t seed) {
    app.GameDir = gameDir;
    PrepareSession(app);
    app.random.SetSeed(seed);
    app.RunLog = &log;
  }

  // Queues the whole script first and then runs the generator, which takes its keys from the
  // backend. The function must stay void, because the ASSERT macros leave it with a plain return;
  // they end this helper and not the test that called it.
  void Run(const LayoutInfo& layout, const KeyAnswers& keys) {
    for (const std::string& key : keys) {
      // The empty answer is tested first, since it would otherwise reach the last branch and send
      // Esc ahead of its Enter.
      if (key.empty()) {
        backend.Key(13);
      } else if (key[0] == '>') {
        // Code 0x4D is the right arrow. The answer ">2" gives substr "2", so two arrows are queued
        // and then Enter.
        for (int i = 0; i < std::stoi(key.substr(1)); ++i) backend.ExtendedKey(0x4D);
        backend.Key(13);
      } else {
        // "300" goes in as Esc, 3, 0, 0 and Enter, so the number takes the place of the value the
        // field shows first.
        backend.Key(27).Text(key).Key(13);
      }
    }
    ASSERT_EQ(RunGenerator(app, layout), Outcome::Finished);
    // Keys left over mean that the layout asked fewer fields than the case lists, and the answers
    // may then have gone to the wrong fields.
    ASSERT_TRUE(backend.Empty()) << "a key of the script was not asked for";
  }
};

// Plays each case in the window with three seeds, takes the line it logged, and gives the words of
// that line back to zvmap as arguments. The expected files are encoded from the map the window
// holds in memory, so a difference in the random numbers, the answers or the writers shows up as a
// difference in bytes.
TEST(Generate, TheWindowsLineMakesTheSameFilesInZvmap) {
  TempDir dir;
  const fs::path game = dir.path() / "game";
  // Converts the demo map once into a game directory that the windows below start from. The slash
  // at the end makes the target a directory and not a file.
  ASSERT_EQ(Zvmap({"convert", std::string(ZV_SOURCE_DIR) + "/scripts/demo/DEMO.ZVR", game.string() + "/"}).code, 0);
  for (const WindowCase& c : WindowCases()) {
    // 0xDEADBEEF has its top bit set, so a seed handled as a signed number on the way through the
    // printed line would show. With fourteen cases this makes 42 runs.
    for (uint32_t seed : {1u, 0xDEADBEEFu, 20261224u}) {
      SCOPED_TRACE(std::string(c.layout) + " seed " + std::to_string(seed));
      // A new window for each seed, so that neither the map nor the random state of one run
      // reaches the next.
      Window window(game.string() + "/", seed);
      // Without wormholes in the old map, the comparison could not show that they leak into the
      // new one.
      ASSERT_GT(window.app.map.Header.WormholeCount, 0) << "the demo map is loaded";
      const LayoutInfo* layout = FindLayout(c.layout);
      ASSERT_NE(layout, nullptr);
      window.Run(*layout, c.keys);
      const std::string line = window.log.str();
      // One newline means that one run logs one line, which the word split below relies on.
      ASSERT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
      const std::vector<std::string> words = Words(line);
      // Five is the least a line can have: zvmap, generate, the layout, --seed and its value.
      // Different-galaxies has no fields and adds nothing to these.
      ASSERT_GE(words.size(), 5u);
      ASSERT_EQ(words[0], "zvmap");

      const fs::path out = dir.path() / "out";
      // Removes the files of the case before, so that an output zvmap failed to write cannot pass
      // with an old file. A directory that does not exist yet is no error for remove_all.
      fs::remove_all(out);
      // The first word is the program's name, which Zvmap does not take among its arguments.
      std::vector<std::string> args(words.begin() + 1, words.end());
      for (std::string extra : {"--out", "out", "--zvr", "out/map.zvr", "--json", "out/map.json"}) {
        // The rfind from position 0 asks whether the word starts with "out". Thus "out/map.zvr"
        // becomes a path in the temporary directory, while "--out" starts with dashes and stays as
        // it is.
        args.push_back(extra.rfind("out", 0) == 0 ? (dir.path() / extra).string() : extra);
      }
      const ZvmapRun run = Zvmap(args);
      ASSERT_EQ(run.code, 0) << run.err;
      EXPECT_EQ(run.out, line) << "zvmap prints the window's line";

      const MapData& map = window.app.map;
      // These compare whole files byte for byte; a map with the right planets but another header
      // would fail at map.zvr.
      EXPECT_EQ(ReadAll(out / "XYPLAN.DAT"), Text(EncodePlanetFile(map)));
      EXPECT_EQ(ReadAll(out / "HOMEWRLD.INI"), Text(EncodeHomeworldFile(map)));
      EXPECT_EQ(ReadAll(out / "WORMHOLE.TXT"), Text(EncodeWormholeFile(map)));
      EXPECT_EQ(ReadAll(out / "map.zvr"), Text(EncodeMapFile(map)));
      // The JSON map is the window's map with the recipe of the line.
      auto json = zvmap::DecodeJsonMap(ReadAll(out / "map.json"));
      ASSERT_TRUE(json) << json.failure().Line();
      ASSERT_TRUE(json.value().recipe);
      EXPECT_EQ(ReproducingLine(*json.value().recipe) + "\n", line);
      // The recipe used here comes from the decoded file itself, so it is the check of the line
      // above that ties it to the window. This one covers the rest of the text, with MaxPlanets as
      // the number of planet records written.
      EXPECT_EQ(ReadAll(out / "map.json"),
                zvmap::EncodeJsonMap({map, MaxPlanets, json.value().recipe, std::nullopt, std::nullopt, std::nullopt}));
    }
  }
}

// The line is logged even though the run ends with UserBreak, so a run broken off can still be
// repeated in zvmap. The seed 1234 is printed as eight hex digits, 0x000004D2.
TEST(Generate, ARunBrokenOffInTheWindowStillGivesItsLine) {
  TempDir empty;
  Window window(empty.prefix(), 1234);
  // The four Enters take the first values of circle's four fields, which the line then shows as
  // 500, 1000, 10 and 500.
  window.backend.Key(13).Key(13).Key(13).Key(13).Key(27).Key('x');  // Esc in the check, a key for the message
  EXPECT_EQ(RunGenerator(window.app, *FindLayout("circle")), Outcome::UserBreak);
  EXPECT_EQ(window.log.str(), "zvmap generate circle --seed 0x000004D2 --planets 500 --map-radius 1000 --wormholes 10 "
                              "--homeworld-radius 500\n");
}

// Gives one option of ring and leaves the others out. The printed line fills them in with their
// first values and puts them in the layout's own order, so it is longer than the command that was
// typed.
TEST(Generate, JsonConvertedToADirectoryGivesTheFilesOfOut) {
  TempDir dir;
  const std::string d = dir.path().string();
  const ZvmapRun run = Zvmap({"generate", "ring", "--seed", "77", "--wormholes", "30", "--out", d + "/direct",
                              "--json", d + "/ring.json", "--png", d + "/ring.png"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "zvmap generate ring --seed 0x0000004D --planets 500 --map-radius 1000 --center-radius 600 "
                     "--wormholes 30 --homeworld-radius 800\n");
  ASSERT_EQ(Zvmap({"convert", d + "/ring.json", d + "/converted/"}).code, 0);
  // The direct files come from the map in memory and the converted ones from its JSON, so equal
  // bytes show that the JSON lost nothing these three files need.
  for (const char* name : {"XYPLAN.DAT", "HOMEWRLD.INI", "WORMHOLE.TXT"}) {
    EXPECT_EQ(ReadAll(dir.path() / "direct" / name), ReadAll(dir.path() / "converted" / name)) << name;
  }
  // A PNG file starts with the byte 0x89, which is why the letters are read from position 1.
  EXPECT_EQ(ReadAll(dir.path() / "ring.png").substr(1, 3), "PNG");
  // The recipe stays with the map through another conversion.
  ASSERT_EQ(Zvmap({"convert", d + "/ring.json", d + "/again.json"}).code, 0);
  EXPECT_EQ(ReadAll(dir.path() / "again.json"), ReadAll(dir.path() / "ring.json"));
}

TEST(Generate, WithoutAnOutputTheMapGoesToStandardOutputAndNothingIntoTheCurrentDirectory) {
  TempDir dir;
  const fs::path before = fs::current_path();
  // The current directory belongs to the whole process. It is put back right after the run and
  // before the first ASSERT, which could leave the test early and strand later tests in a removed
  // directory.
  fs::current_path(dir.path());
  const ZvmapRun run = Zvmap({"generate", "spiral", "--seed", "0x10"});
  fs::current_path(before);
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_TRUE(dir.Entries().empty());
  auto json = zvmap::DecodeJsonMap(run.out);
  ASSERT_TRUE(json) << json.failure().Line();
  ASSERT_TRUE(json.value().recipe);
  // Standard output must hold nothing but the JSON so that it can be piped or decoded as it is;
  // the line therefore moves to standard error. In the runs with --out it is found on standard
  // output.
  EXPECT_EQ(run.err, ReproducingLine(*json.value().recipe) + "\n") << "the line goes where the map is not";
  EXPECT_EQ(run.err, "zvmap generate spiral --seed 0x00000010 --planets 500\n");
}

// The answers pass the range checks, so this is a run that fails, with code 1, and not a usage
// error, with code 2. The seed is fixed because the placement is random. The limit in the message
// is read from StepBudget, so the test follows a change of that number.
TEST(Generate, ABoxedInOldStyleRunEndsWithItsLoopNamedAndWritesNothing) {
  TempDir dir;
  const ZvmapRun run = Zvmap({"generate", "oldstyle", "--seed", "1234", "--size-of-map", "4000", "--homeworlds",
                              "random", "--min-border-distance", "400", "--min-homeworld-distance", "1000", "--out",
                              (dir.path() / "out").string()});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err, "zvmap: generate oldstyle: the run does not end: homeworld-placement: " +
                         std::to_string(StepBudget{}.HomeworldPlacement) +
                         " passes without room for all eleven homeworlds (the distances are too large for the map)\n");
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(dir.Entries().empty());
}

// Usage errors end with code 2, one line on standard error and an empty standard output.
TEST(Generate, AnswersTheWindowCouldNotStoreAreUsageErrors) {
  TempDir dir;
  const std::string out = (dir.path() / "out").string();
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // The table goes past a limit by little where it can: 0x100000000 is 2^32, one more than a
  // 32-bit seed can hold. The border distance is refused for another reason than its value:
  // without random homeworlds the question is not asked, so an answer to it is an error and is not
  // silently dropped.
  const std::vector<Case> cases = {
      {{"circle", "--planets", "600"}, "--planets: 600 is outside the range 100..500"},
      {{"circle", "--planets", "five"}, "--planets: \"five\" is not a whole number"},
      {{"circle", "--map-radius", "800", "--homeworld-radius", "750"},
       "--homeworld-radius: 750 is outside the range 100..700"},
      {{"oldstyle", "--homeworlds", "spiral"}, "--homeworlds: \"spiral\" is none of circle, random, symmetrical (or 1..3)"},
      {{"oldstyle", "--min-border-distance", "5"},
       "--min-border-distance: these answers do not ask it (asked when homeworlds = random)"},
      {{"circle", "--seed", "0x100000000"}, "--seed: \"0x100000000\" is not a 32-bit number in decimal or 0x hex"},
      {{"circle", "--seed", "-1"}, "--seed: \"-1\" is not a 32-bit number in decimal or 0x hex"},
      {{"circle", "--galaxies", "6"}, "generate circle: --galaxies is not an option here (see zvmap generate circle "
                                      "--help)"},
      {{"spiraal"}, "generate: unknown layout 'spiraal'; did you mean 'spiral'?"},
      {{"square"}, "generate: square is not a layout: oldstyle, circle, circle-of-galaxies, central-galaxy, "
                   "different-galaxies, spiral, ring (see zvmap generate --help)"},
      {{}, "generate: a layout is needed: oldstyle, circle, circle-of-galaxies, central-galaxy, different-galaxies, "
           "spiral, ring (see zvmap generate --help)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    std::vector<std::string> args = {"generate"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // The case without arguments gets no --out either, so that zvmap sees the bare word generate
    // and no option in the place of the layout.
    if (!c.args.empty()) args.insert(args.end(), {"--out", out});
    const ZvmapRun run = Zvmap(args);
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err, "zvmap: " + c.error + "\n");
    EXPECT_EQ(run.out, "");
  }
  // Checked once after the loop: if one of the cases had made the out directory, it would still be
  // here.
  EXPECT_TRUE(dir.Entries().empty());
}

// A choice may be given by its number, counted from 1: 2 is the second of circle, random and
// symmetrical. The line prints the name, and it adds the homeworld distance, which was not given,
// with its first value 0.
TEST(Generate, TheOtherArrangementsOfOldStyleTakeTheirOwnFields) {
  TempDir dir;
  const ZvmapRun run = Zvmap({"generate", "oldstyle", "--seed", "5", "--homeworlds", "2", "--min-border-distance",
                              "100", "--out", dir.path().string()});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "zvmap generate oldstyle --seed 0x00000005 --planets 500 --size-of-map 2000 --wormholes 10 "
                     "--homeworlds random --min-border-distance 100 --min-homeworld-distance 0\n");
}

// Builds the expected list from the core's own table and compares the whole output with it, so a
// layout or field that is added there must also be listed by the program.
TEST(Layouts, ListsTheSevenLayoutsWithTheirFieldsAsTheCoreDescribesThem) {
  const ZvmapRun run = Zvmap({"layouts"});
  ASSERT_EQ(run.code, 0) << run.err;
  // This has to be an ASSERT: with npos the sum in the next line would wrap round to 1 and cut the
  // header to a single character.
  ASSERT_NE(run.out.find("\n\n"), std::string::npos);
  const std::string header = run.out.substr(0, run.out.find("\n\n") + 2);
  EXPECT_NE(header.find("the first value (the value the dialog shows\nfirst, which Enter takes, held to the range)"),
            std::string::npos)
      << header;
  // The header is copied from the output, so the final comparison says nothing about its words;
  // the check above looks at one sentence of it.
  std::string expected = header;
  for (const LayoutInfo& layout : Layouts()) {
    expected += std::string(layout.Name) + "  \"" + std::string(layout.MenuLabel) + "\"\n";
    for (const Field* field : layout.Fields) expected += "  " + DescribeField(*field) + "\n";
  }
  EXPECT_EQ(run.out, expected);
  EXPECT_NE(run.out.find("circle  \"Circle\"\n  planets  \"#planets\"  100..500  first 500\n"
                         "  map-radius  \"map radius\"  500..2000  first 1000\n"),
            std::string::npos)
      << run.out;
  // The names are written out here because the list above follows the core: a layout that vanished
  // from the core would vanish from both sides and go unnoticed.
  for (const char* name :
       {"oldstyle", "circle", "circle-of-galaxies", "central-galaxy", "different-galaxies", "spiral", "ring"}) {
    // The newline in front ties the name to the start of a line, and the two spaces and the quote
    // after it keep "circle" from matching "circle-of-galaxies".
    EXPECT_NE(("\n" + run.out).find("\n" + std::string(name) + "  \""), std::string::npos) << name;
  }
}

TEST(StartSeed, TheEnvironmentReplacesTheClock) {
  // An empty seed means that the value is refused.
  struct Case {
    const char* value;
    std::optional<uint32_t> seed;
  };
  // 4294967295 is the largest seed and 4294967296 is one too many. A sign, a leading space and a
  // 0x without digits are refused too, while a capital X is accepted.
  for (const Case& c : std::vector<Case>{{"0x1A2B3C4D", 0x1A2B3C4Du}, {"1234", 1234u}, {"4294967295", 0xFFFFFFFFu},
                                         {"0X0000004d", 0x4Du}, {"abc", std::nullopt}, {"4294967296", std::nullopt},
                                         {"-5", std::nullopt}, {" 5", std::nullopt}, {"0x", std::nullopt}}) {
    std::string message;
    EXPECT_EQ(StartSeed(c.value, message), c.seed) << c.value;
    // The message is the sign of a refusal: it is filled exactly when no seed comes back.
    EXPECT_EQ(message.empty(), c.seed.has_value()) << c.value;
  }
  std::string message;
  EXPECT_EQ(StartSeed("zz", message), std::nullopt);
  EXPECT_EQ(message, "ZENOVAR_SEED=zz is not a 32-bit number in decimal or 0x hex");
  // A null pointer is what getenv gives for a variable that is not set. The seed cannot be
  // foretold here, so the test asks no more than that there is one.
  EXPECT_TRUE(StartSeed(nullptr, message).has_value());
  EXPECT_TRUE(StartSeed("", message).has_value()) << "an empty value is no value";
}

}  // namespace
}  // namespace zv::test
