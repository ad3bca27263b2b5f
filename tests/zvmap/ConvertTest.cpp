// zvmap convert: the round trips between the three forms of a map give back the same bytes,
// and a source or destination that cannot serve says why, with its exit code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/CommandLine.h"
#include "common/MapFile.h"
#include "common/PlanetNames.h"
#include "common/StockNames.h"
#include "tests/common/TempDir.h"
#include "tests/zvmap/ZvmapRun.h"

namespace zv::test {
namespace {

namespace fs = std::filesystem;

// The demo map lies in the source tree, so the tests only read it. One that needs it under another
// name writes a copy into its own TempDir.
const std::string DemoMap = std::string(ZV_SOURCE_DIR) + "/scripts/demo/DEMO.ZVR";

// Takes a as the reference and compares b with it byte for byte. ASSERT_TRUE returns from this
// helper alone, so the first file missing from a ends the comparison while the calling test goes
// on.
void ExpectSameFiles(const fs::path& a, const fs::path& b) {
  for (const char* name : {"XYPLAN.DAT", "HOMEWRLD.INI", "WORMHOLE.TXT"}) {
    ASSERT_TRUE(fs::exists(a / name)) << a / name;
    EXPECT_EQ(ReadAll(a / name), ReadAll(b / name)) << name;
  }
}

// Quiet: what each command says it wrote is the traps' table's business.
void ExpectRuns(std::vector<std::string> args) {
  // The arguments are taken by value, so the added -q stays in this call. The first argument must
  // be there, as front() needs a non-empty list; report is run without -q.
  if (args.front() != "report") args.push_back("-q");
  const ZvmapRun run = Zvmap(args);
  // Standard error is printed with a wrong exit code, since the code alone would not say what
  // failed. Only this helper stops there, not the calling test.
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err, "");
}

// A .ZVR no decimal could give back: an instability with an exponent byte of 0 over a
// fraction, the largest negative value, and 0 planets but two wormholes.
std::vector<uint8_t> OddMapFile() {
  // Wormholes are counted from 1, so the count of 2 covers entries 1 and 2. The file comes to 70
  // bytes, the number the cut.zvr case further down depends on: change the counts here and that
  // message changes too.
  MapData map;
  InitMapHeader(map.Header);
  map.Header.PlanetCount = 0;
  map.Header.MapSize = 7;
  map.Header.WormholeCount = 2;
  map.Header.Homeworld[1] = 500;
  map.Wormholes[1] = {1, 2, 3, 4, SixByteReal{{0, 0xFF, 1, 2, 3, 0x80}}, -1};
  map.Wormholes[2] = {65535, 0, 0, 65535, SixByteReal::FromDouble(-SixByteReal::Largest()), 3000};
  return EncodeMapFile(map);
}

TEST(Convert, MapFileToJsonAndBackGivesTheSameBytes) {
  TempDir dir;
  dir.Write("odd.zvr", OddMapFile());
  // Both passes use the same map.json and back.zvr, so the second pass also shows that convert
  // replaces an existing destination.
  for (const std::string& source : {DemoMap, (dir.path() / "odd.zvr").string()}) {
    SCOPED_TRACE(source);
    const std::string json = (dir.path() / "map.json").string(), back = (dir.path() / "back.zvr").string();
    ExpectRuns({"convert", source, json});
    ExpectRuns({"convert", json, back});
    EXPECT_EQ(ReadAll(back), ReadAll(source));
  }
}

TEST(Convert, GameDirectoryToJsonAndBackGivesTheSameFiles) {
  TempDir dir;
  // The std::string around "standard" is needed: a braced list of a char pointer and a string has
  // no common element type to loop over.
  for (const std::string& source : {std::string("standard"), DemoMap}) {
    SCOPED_TRACE(source);
    const fs::path first = dir.path() / "first", second = dir.path() / "second";
    // The slash at the end asks for a directory, which does not exist yet on the first pass. What
    // this step writes is the reference, and the files that went through JSON are compared with
    // it.
    ExpectRuns({"convert", source, first.string() + "/"});  // written by our writers
    ExpectRuns({"convert", first.string(), (dir.path() / "game.json").string()});
    ExpectRuns({"convert", (dir.path() / "game.json").string(), second.string() + "/"});
    ExpectSameFiles(first, second);
  }
}

// Goes from the standard map straight to JSON, without a game directory in between, so a word lost
// on the way into JSON would show as a difference between a and b.
TEST(Convert, TheStandardMapKeepsItsExtraWordsThroughJson) {
  TempDir dir;
  ExpectRuns({"convert", "standard", (dir.path() / "a/").string()});
  ExpectRuns({"convert", "standard", (dir.path() / "std.json").string()});
  ExpectRuns({"convert", (dir.path() / "std.json").string(), (dir.path() / "b/").string()});
  ExpectSameFiles(dir.path() / "a", dir.path() / "b");
  const std::string planets = ReadAll(dir.path() / "a" / "XYPLAN.DAT");
  ASSERT_EQ(planets.size(), 3000u);
  // A planet takes 6 bytes, three words of two, and 500 planets make the 3000 bytes. Planet 3
  // therefore starts at 6 * 2 = 12, and its third word, Extra, has its low byte at 16.
  EXPECT_EQ(planets[6 * 2 + 4], 1) << "planet 3 carries Extra 1";
}

TEST(Convert, FilesAreFoundInAnyLetterCaseAndDirectoriesCreated) {
  TempDir dir;
  dir.Write("MAP.ZVR", ReadAll(DemoMap));
  // Neither new nor deeper exists, so one convert has to create both levels before it can write
  // map.json.
  const fs::path nested = dir.path() / "new" / "deeper";
  ExpectRuns({"convert", (dir.path() / "map.zvr").string(), (nested / "map.json").string()});
  // The file was written as map.json and is asked for as MAP.JSON, so the search in any letter
  // case covers .json sources as well as .zvr.
  ExpectRuns({"convert", (nested / "MAP.JSON").string(), (nested / "game/").string()});
  EXPECT_TRUE(fs::exists(nested / "game" / "XYPLAN.DAT"));
}

TEST(Convert, SourcesAndDestinationsThatCannotServeSayWhy) {
  TempDir dir;
  const std::string d = dir.path().string();
  fs::create_directory(dir.path() / "empty");
  fs::create_directory(dir.path() / "short");
  dir.Write("short/XYPLAN.DAT", std::string(100, 'x'));
  fs::create_directory(dir.path() / "nothing");
  // The length is given because the bytes are zeros. The size is right, so the check of the
  // positions is reached, and the lower-case name shows that the message gives the file as it is
  // spelled on disk.
  dir.Write("nothing/xyplan.dat", std::string(3000, '\0'));
  fs::create_directory(dir.path() / "centre");
  std::string centre;
  // D0 07 is 0x07D0 with the low byte first, which is 2000. Each planet is thus x 2000, y 2000 and
  // Extra 0, and the length of 6 keeps the two zero bytes in the string.
  for (int n = 0; n < 500; ++n) centre += std::string("\xD0\x07\xD0\x07\0\0", 6);
  dir.Write("centre/XYPLAN.DAT", centre);
  std::vector<uint8_t> badSignature = OddMapFile();
  badSignature[0] = 'z';
  dir.Write("sig.zvr", badSignature);
  std::vector<uint8_t> cut = OddMapFile();
  // Drops the last of the 70 bytes and leaves the header as it was, so the header announces one
  // byte more than the file holds.
  cut.pop_back();
  dir.Write("cut.zvr", cut);
  // Serves two cases: as a source of no known kind, and as a plain file standing where the path of
  // a destination needs a directory.
  dir.Write("plain.txt", "x");

  struct Case {
    std::vector<std::string> args;
    int code;
    std::string error;
  };
  // Code 1 is for a file or directory that fails when it is used, code 2 for a command line that
  // is wrong as typed.
  const std::vector<Case> cases = {
      {{"convert", d + "/missing", d + "/out.json"}, 1, d + "/missing: no such directory"},
      {{"convert", d + "/plain.txt", d + "/out.json"}, 1,
       d + "/plain.txt: is not a directory, a .zvr or .json file, or \"standard\""},
      {{"convert", d + "/empty", d + "/out.json"}, 1, d + "/empty: holds no XYPLAN.DAT"},
      {{"convert", d + "/short", d + "/out.json"}, 1, d + "/short/XYPLAN.DAT: holds 100 bytes, not 3000"},
      {{"convert", d + "/nothing", d + "/out.json"}, 1,
       d + "/nothing/xyplan.dat: planet 1 is at (0, 0), so the map has no planets"},
      {{"convert", d + "/centre", d + "/out.json"}, 1,
       d + "/centre/XYPLAN.DAT: every planet stands on the centre (2000, 2000)"},
      {{"convert", d + "/none.zvr", d + "/out.json"}, 1, d + "/none.zvr: no such file"},
      {{"convert", d + "/sig.zvr", d + "/out.json"}, 1, d + "/sig.zvr: the signature is not ZENOVAR#"},
      {{"convert", d + "/cut.zvr", d + "/out.json"}, 1,
       d + "/cut.zvr: cut short: 69 bytes where the header announces 70"},
      {{"convert", "standard", d + "/plain.txt/sub/out.json"}, 1,
       d + "/plain.txt/sub: cannot be created: Not a directory"},
      {{"convert", "standard", d + "/out.png"}, 2, d + "/out.png: a picture is made with zvmap render"},
      {{"convert", "standard"}, 2, "convert: OUT or -o is needed"},
      {{"convert", "standard", d + "/a.json", "--bogus"}, 2,
       "convert: --bogus is not an option here (see zvmap convert --help)"},
      {{"convert", "standard", d + "/a.json", "more"}, 2, "convert: more is one argument too many (see zvmap convert --help)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    const ZvmapRun run = Zvmap(c.args);
    EXPECT_EQ(run.code, c.code);
    // The whole of standard error is compared, so a second message or a missing line end fails
    // too.
    EXPECT_EQ(run.err, "zvmap: " + c.error + "\n");
    EXPECT_EQ(run.out, "");
  }
  // Checked once after all the cases: a refused command must not leave a started output file
  // behind.
  for (const char* name : {"out.json", "out.png", "standard", "a.json"}) EXPECT_FALSE(fs::exists(dir.path() / name));
}

// PLANET.NM as nameedit saves it: the stock names with edits in code page 437, each field
// filled with spaces.
std::vector<uint8_t> EditedNameFile() {
  NameTable names = StockNames();
  // Bytes that JSON cannot hold as they are: 94 and FF alone are not valid UTF-8, and 01 is a
  // control character that must be escaped. The escape \x94 ends at the l because that is no hex
  // digit; a letter from a to f there would be read into it.
  SetName(names, 17, "K\x94ln \x01\xFF");
  // Fills all 20 bytes of the field, so no space follows the name. The empty name below is the
  // other extreme, a field of nothing but spaces.
  SetName(names, 18, std::string(20, '\xDB'));
  SetName(names, 19, "");
  return {names.begin(), names.end()};
}

TEST(Convert, PlanetNamesGoThroughJsonAndBackByteForByte) {
  TempDir dir;
  ExpectRuns({"convert", DemoMap, (dir.path() / "game/").string()});
  const std::vector<uint8_t> nameFile = EditedNameFile();
  dir.Write("game/planet.nm", nameFile);  // found in any letter case
  const std::string json = (dir.path() / "map.json").string();
  ExpectRuns({"convert", (dir.path() / "game").string(), json});
  // "Ceti Alpha one" has 14 characters, so JSON shows the name without the 6 spaces that fill its
  // field. The comparison below then proves that they come back.
  EXPECT_NE(ReadAll(json).find("\"names\": [\n    \"Ceti Alpha one\","), std::string::npos);
  ExpectRuns({"convert", json, (dir.path() / "back/").string()});
  EXPECT_EQ(ReadAll(dir.path() / "back/PLANET.NM"), std::string(nameFile.begin(), nameFile.end()));
  ExpectSameFiles(dir.path() / "game", dir.path() / "back");
  // Into the directory it came from: the name file found in its own letter case is replaced.
  ExpectRuns({"convert", json, (dir.path() / "game").string()});
  // A second file in capitals would leave two name files side by side, and a search in any letter
  // case could then find either.
  EXPECT_FALSE(fs::exists(dir.path() / "game/PLANET.NM"));
  EXPECT_EQ(ReadAll(dir.path() / "game/planet.nm"), std::string(nameFile.begin(), nameFile.end()));
}

TEST(Convert, ZeroBytesAfterANameComeBackAsSpaces) {
  TempDir dir;
  ExpectRuns({"convert", DemoMap, (dir.path() / "game/").string()});
  const std::vector<uint8_t> edited = EditedNameFile();
  std::string padded(edited.begin(), edited.end());
  // The first field is bytes 0 to 19. Keeping 4 and replacing 16 ends exactly at its edge, so the
  // second name is untouched.
  padded.replace(4, 16, std::string(16, '\0'));  // "Ceti" and zero bytes
  dir.Write("game/PLANET.NM", padded);
  ExpectRuns({"convert", (dir.path() / "game").string(), (dir.path() / "map.json").string()});
  ExpectRuns({"convert", (dir.path() / "map.json").string(), (dir.path() / "back/").string()});
  std::string spaced = padded;
  // Only these 16 bytes may differ from the source; the edited names further on must still come
  // back byte for byte.
  spaced.replace(4, 16, std::string(16, ' '));
  EXPECT_EQ(ReadAll(dir.path() / "back/PLANET.NM"), spaced);
}

TEST(Convert, AMapWithoutNamesLeavesAnExistingNameFileAlone) {
  TempDir dir;
  const std::vector<uint8_t> nameFile = EditedNameFile();
  dir.Write("keep.nm", nameFile);
  for (const std::string& source : {DemoMap, std::string("standard")}) {
    ExpectRuns({"convert", source, (dir.path() / "game/").string()});
    EXPECT_FALSE(fs::exists(dir.path() / "game/PLANET.NM")) << source;
  }
  dir.Write("game/PLANET.NM", nameFile);
  ExpectRuns({"convert", DemoMap, (dir.path() / "plain.json").string()});
  // A map without names has no "names" key at all. Converting this JSON back must then leave the
  // name file alone, not fill it with blanks or stock names.
  EXPECT_EQ(ReadAll(dir.path() / "plain.json").find("\"names\""), std::string::npos);
  ExpectRuns({"convert", (dir.path() / "plain.json").string(), (dir.path() / "game").string()});
  EXPECT_EQ(ReadAll(dir.path() / "game/PLANET.NM"), std::string(nameFile.begin(), nameFile.end()));
}

TEST(Convert, ANameFileThatGivesNoNamesIsRefusedWhereTheNamesWouldGo) {
  TempDir dir;
  ExpectRuns({"convert", DemoMap, (dir.path() / "game/").string()});
  // One byte short of the 500 * 20 = 10000 a name file has.
  dir.Write("game/PLANET.NM", std::string(9999, 'x'));
  const std::string game = (dir.path() / "game").string();
  // Calls Zvmap directly because ExpectRuns demands exit code 0. JSON has a place for names, so
  // the bad name file stops this conversion before map.json is written.
  const ZvmapRun run = Zvmap({"convert", game, (dir.path() / "map.json").string()});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err, "zvmap: " + game + "/PLANET.NM: holds 9999 bytes, a name file 10000 (500 names of 20)\n");
  EXPECT_FALSE(fs::exists(dir.path() / "map.json"));
  ExpectRuns({"convert", game, (dir.path() / "map.zvr").string()});  // a .ZVR holds no names
  // The report also succeeds on this directory, so the bad name file stands in the way only where
  // names would be written.
  ExpectRuns({"report", game});
}

TEST(Convert, HelpAndVersionGoToStandardOutput) {
  const ZvmapRun version = Zvmap({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out, VersionText("zvmap"));
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--help"}, {"convert", "--help"}, {"render", "--help"}}) {
    const ZvmapRun help = Zvmap(args);
    EXPECT_EQ(help.code, 0);
    // Only the usage line is looked for, so the help texts can change without touching this test;
    // the version text is compared whole.
    EXPECT_NE(help.out.find("Usage: zvmap"), std::string::npos) << help.out;
    EXPECT_EQ(help.err, "");
  }
}

}  // namespace
}  // namespace zv::test
