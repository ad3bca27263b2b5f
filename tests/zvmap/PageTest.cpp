// zvmap page without a browser: where the names come from and what is refused, the page on
// standard output, escaping, the size of a 500-planet page, and the SHA-256 it shows. The
// page in a browser is tests/page/page_test.mjs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/HostFiles.h"
#include "common/PlanetNames.h"
#include "common/StandardMap.h"
#include "common/StockNames.h"
#include "tests/common/TempDir.h"
#include "tests/zvmap/ZvmapRun.h"
#include "zvmap/Sha256.h"

namespace zv::test {
namespace {

// Built from the source directory, so it does not depend on where the test is run.
const std::string DemoMap = std::string(ZV_SOURCE_DIR) + "/scripts/demo/DEMO.ZVR";

// Starts from the stock names and replaces number 17 alone, then returns the table's contents as
// file bytes. A page showing the given name at number 17 must therefore have read this file and
// not fallen back to the stock table.
std::string NameFile(const std::string& name17) {
  NameTable names = StockNames();
  SetName(names, 17, name17);
  return {names.begin(), names.end()};
}

TEST(Page, NamesComeFromTheOptionTheMapTheDirectoryOrTheStockNames) {
  TempDir dir;
  const std::string game = (dir.path() / "game").string();
  ASSERT_EQ(Zvmap({"convert", DemoMap, game + "/"}).code, 0);
  // Has to be written before the directory is converted below: map.json is expected to carry
  // "Dirworld", and it can get that name only from this file.
  dir.Write("game/PLANET.NM", NameFile("Dirworld"));
  dir.Write("other.nm", NameFile("Optionworld"));
  ASSERT_EQ(Zvmap({"convert", game, (dir.path() / "map.json").string()}).code, 0);
  // Each source gives planet 17 a different name where sources could be confused. In the second
  // case the directory still holds its PLANET.NM, so "Optionworld" shows that --names wins over
  // it. DemoMap has no name file beside it in play and ends at the stock names.
  const struct {
    std::vector<std::string> args;
    std::string name, source;
  } cases[] = {
      {{game}, "Dirworld", "Names: from PLANET.NM of the game directory."},
      {{game, "--names", (dir.path() / "other.nm").string()}, "Optionworld", "Names: from other.nm."},
      {{(dir.path() / "map.json").string()}, "Dirworld", "Names: from the JSON map."},
      {{DemoMap}, "Solstice", "Names: the stock names."},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"page"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.insert(args.end(), {"-o", "-"});
    const ZvmapRun run = Zvmap(args);
    ASSERT_EQ(run.code, 0) << run.err;
    // Looks for number and name together, so the right name on another planet does not count. The
    // sentence naming the source is checked separately below.
    EXPECT_NE(run.out.find("data-n=\"17\" data-name=\"" + c.name + "\""), std::string::npos) << c.source;
    EXPECT_NE(run.out.find(c.source), std::string::npos) << c.source;
  }
}

TEST(Page, NameFilesThatGiveNoNamesAreRefused) {
  TempDir dir;
  const std::string game = (dir.path() / "game").string();
  ASSERT_EQ(Zvmap({"convert", DemoMap, game + "/"}).code, 0);
  // One byte short of the 10000 that 500 names of 20 take, so a nearly complete file is refused
  // rather than padded.
  dir.Write("short.nm", std::string(9999, 'x'));
  const std::string shortFile = (dir.path() / "short.nm").string();
  const std::string missing = (dir.path() / "none.nm").string();
  const std::string out = (dir.path() / "page.html").string();
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"page", game, "-o", out, "--names", missing}, "zvmap: " + missing + ": no such file\n"},
      {{"page", game, "-o", out, "--names", shortFile},
       "zvmap: " + shortFile + ": holds 9999 bytes, a name file 10000 (500 names of 20)\n"},
  };
  for (const auto& c : cases) {
    const ZvmapRun run = Zvmap(c.args);
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, c.err);
  }
  // Written only after the loop, so the cases above meet a directory without a name file. From
  // here on the refusal comes from a file the command finds by itself, without --names.
  dir.Write("game/PLANET.NM", std::string(10, 'x'));
  const ZvmapRun run = Zvmap({"page", game, "-o", out});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err, "zvmap: " + game + "/PLANET.NM: holds 10 bytes, a name file 10000 (500 names of 20)\n");
  EXPECT_EQ(Zvmap({"page", game, "-o", out, "--names", (dir.path() / "nothing").string()}).code, 1);
  // Every refused run so far named this same output, so one look covers them all: a bad name file
  // must stop the command before the page is written.
  EXPECT_FALSE(std::filesystem::exists(out));
  // Code 2 marks a wrong combination of options, as against code 1 above for a file that cannot be
  // used.
  EXPECT_EQ(Zvmap({"page", DemoMap, "-o", out, "--players", "--reach", "50"}).code, 2);
}

TEST(Page, NamesAndTitleAreEscapedAndTheWholePageStaysSmall) {
  TempDir dir;
  // The name is 17 characters, so it fits the 20 bytes of a name, and it holds all of <, >, & and
  // the double quote that would end the attribute early.
  dir.Write("names.nm", NameFile("<b>Tom & \"Jo\"</b>"));
  // The ending in capitals also checks that the kind is recognised whatever its case.
  const std::string out = (dir.path() / "Page.HTML").string();
  const ZvmapRun run = Zvmap({"page", "standard", "-o", out, "--names", (dir.path() / "names.nm").string(),
                              "--title", "<script>alert(1)</script>"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "");
  const std::string html = ReadAll(out);
  // The escaped form must be present and, below, the raw form absent. Either check alone would
  // miss a page that writes the name twice, once escaped and once not.
  EXPECT_NE(html.find("data-name=\"&lt;b&gt;Tom &amp; &quot;Jo&quot;&lt;/b&gt;\""), std::string::npos);
  EXPECT_EQ(html.find("<b>Tom"), std::string::npos);
  EXPECT_EQ(html.find("<script>alert"), std::string::npos);
  EXPECT_NE(html.find("<title>&lt;script&gt;alert(1)&lt;/script&gt;</title>"), std::string::npos);
  // The limit is 307200 bytes for the whole page, measured with the full standard map and its
  // names.
  EXPECT_LE(html.size(), 300u * 1024) << "a 500-planet page";
}

TEST(Page, ShowsTheSha256OfTheHostFilesASaveWrites) {
  // Two fixed digests pin the hash function first. The checks on the page below compute their
  // expected text with the same function, so without these a wrong algorithm would agree with
  // itself.
  EXPECT_EQ(zvmap::Sha256Hex({}), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(zvmap::Sha256Hex({'a', 'b', 'c'}), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  MapData map;
  // The header is initialised before the standard map is loaded into it; the map is then encoded
  // here in memory, independent of the command under test.
  InitMapHeader(map.Header);
  LoadStandardMap(map);
  const ZvmapRun run = Zvmap({"page", "standard", "-o", "-", "--players"});
  ASSERT_EQ(run.code, 0) << run.err;
  // Digest, two spaces and file name are matched as one string, so the digests cannot be swapped
  // between the two files.
  EXPECT_NE(run.out.find(zvmap::Sha256Hex(EncodePlanetFile(map)) + "  XYPLAN.DAT"), std::string::npos);
  EXPECT_NE(run.out.find(zvmap::Sha256Hex(EncodeWormholeFile(map)) + "  WORMHOLE.TXT"), std::string::npos);
}

}  // namespace
}  // namespace zv::test
