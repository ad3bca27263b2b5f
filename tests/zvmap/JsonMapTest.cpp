// The JSON map format: what it keeps of a map, what a hand-made map may leave out, and every
// kind of bad map refused with its JSON path, exit code 1 and nothing written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/common/TempDir.h"
#include "tests/zvmap/ZvmapRun.h"
#include "common/StandardMap.h"
#include "common/StockNames.h"
#include "zvmap/JsonMap.h"

namespace zv::test {
namespace {

using zvmap::DecodeJsonMap;
using zvmap::EncodeJsonMap;
using zvmap::MapDocument;

// A map with every kind of content: planets above the count, wormholes of both mass signs,
// instability bytes no decimal could give back (an exponent of 0 over a fraction), a recipe.
MapDocument OddMap() {
  // The map is chosen for its limits: coordinates 0 and 65535, masses 32767 and -32768, and the
  // largest real with a minus sign. Planets, wormholes and homeworlds count from 1.
  MapDocument doc;
  InitMapHeader(doc.map.Header);
  doc.map.Header.PlanetCount = 3;
  doc.map.Header.MapSize = 65535;
  doc.map.Header.WormholeCount = 3;
  // Planet 500 lies above the planet count of 3, and its record is filled in below, so a writer
  // that stopped at the count would lose it.
  doc.map.Header.Homeworld[2] = 500;
  doc.map.Header.Homeworld[3] = 1;  // two races on one planet
  doc.map.Planets[1] = {0, 65535, 7};
  doc.map.Planets[2] = {2000, 2000, 65535};
  doc.map.Planets[3] = {2000, 2000, 0};  // on the same position as planet 2
  doc.map.Planets[500] = {10000, 3, 0};
  doc.map.Wormholes[1] = {1500, 2100, 2700, 1850, SixByteReal::FromDouble(12.3), -1234};
  doc.map.Wormholes[2] = {0, 0, 65535, 65535, SixByteReal{{0, 1, 2, 3, 4, 0xFF}}, 32767};
  doc.map.Wormholes[3] = {1, 2, 3, 4, SixByteReal::FromDouble(-SixByteReal::Largest()), -32768};
  // The recipe holds its answers as text. In the JSON "300" becomes a bare number and "random" a
  // string, and reading must turn both back into the same text.
  doc.recipe = GenerationRecipe{"oldstyle", 0xDEADBEEF, {{"planets", "300"}, {"mode", "random"}}};
  return doc;
}

// Compares the maps as a whole, so that a field added to them later is covered as well. The 500
// records show that those above the planet count went out and came back.
TEST(JsonMap, KeepsEveryFieldAndTheStoredInstabilityBytes) {
  const MapDocument doc = OddMap();
  auto back = DecodeJsonMap(EncodeJsonMap(doc));
  ASSERT_TRUE(back) << back.failure().Line();
  EXPECT_EQ(back.value().map, doc.map);
  EXPECT_EQ(back.value().planetRecords, 500);
  EXPECT_EQ(back.value().recipe, doc.recipe);
}

TEST(JsonMap, WritesOnePlanetAndOneWormholeALine) {
  MapDocument doc = OddMap();
  // With three records, planet 500 stays out of the text, which the last check of this test looks
  // for.
  doc.planetRecords = 3;
  // Leaves one wormhole, which is then the last in its array: the expected text has no comma after
  // it and goes straight on to the closing bracket.
  doc.map.Header.WormholeCount = 1;
  const std::string text = EncodeJsonMap(doc);
  EXPECT_NE(text.find("\n    {\"x\": 0, \"y\": 65535, \"extra\": 7},\n"), std::string::npos) << text;
  // The bytes can be worked out by hand: the exponent 0x84 is 132, and less 129 that is 3, a
  // factor of 8. The last byte, 0x44, has its sign bit clear and gives 68/128 = 0.53; 1.5375 times
  // 8 is 12.3. The decimal is there to be read, and the bytes keep the value exact.
  EXPECT_NE(text.find("\n    {\"x1\": 1500, \"y1\": 2100, \"x2\": 2700, \"y2\": 1850, \"mass\": -1234, "
                      "\"instability\": 12.30, \"instabilityBytes\": \"84cdcccccc44\"}\n  ]\n"),
            std::string::npos)
      << text;
  // JSON has no hex numbers, so the seed 0xDEADBEEF is written as 3735928559.
  EXPECT_NE(text.find("\"generated\": {\"layout\": \"oldstyle\", \"seed\": 3735928559, "
                      "\"answers\": {\"planets\": 300, \"mode\": \"random\"}}"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("{\"x\": 10000"), std::string::npos) << "only the records the source held";
}

TEST(JsonMap, AHandMadeMapMayLeaveOutWhatFollowsFromTheRest) {
  auto doc = DecodeJsonMap(R"({"format": "zenovar-map", "version": 1,
      "planets": [{"x": 1500, "y": 2000}, {"x": 2000, "y": 2600}, {"x": 2000, "y": 2600}],
      "wormholes": [{"x1": 1, "y1": 2, "x2": 3, "y2": 4, "mass": 5, "instability": 40}]})");
  ASSERT_TRUE(doc) << doc.failure().Line();
  const MapData& map = doc.value().map;
  EXPECT_EQ(map.Header.PlanetCount, 3);
  // The planet farthest from the centre at 2000 has y = 2600, which is 600 away, and twice that is
  // 1200. The x of 1500 is 500 away and does not count.
  EXPECT_EQ(map.Header.MapSize, 1200);  // the square the host-file reader would work out
  EXPECT_EQ(map.Header.WormholeCount, 1);
  // Without a list, race r gets planet r, and this also holds for races 4 to 11, although the map
  // has three planets.
  for (int r = 1; r <= RaceCount; ++r) EXPECT_EQ(map.Header.Homeworld[r], r);
  EXPECT_EQ(map.Planets[1].Extra, 0);
  // With no instabilityBytes given, the stored real is made from the decimal.
  EXPECT_EQ(map.Wormholes[1].Instability, SixByteReal::FromDouble(40.0));
  EXPECT_EQ(doc.value().planetRecords, 3);
  EXPECT_FALSE(doc.value().recipe);
}

// A small valid map; each bad case replaces one piece of it.
const std::string GoodMap = R"({"format": "zenovar-map", "version": 1, "planetCount": 2, "mapSize": 2000,
  "homeworlds": [1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1],
  "planets": [{"x": 1500, "y": 2500, "extra": 0}, {"x": 2500, "y": 1500, "extra": 0}],
  "wormholes": [{"x1": 1500, "y1": 2500, "x2": 2500, "y2": 1500, "mass": 10, "instability": 10.00,
                 "instabilityBytes": "840000000020"}],
  "generated": {"layout": "circle", "seed": 1, "answers": {"planets": 100}}})";

// Replaces the first match and no other, so "x": 2500 hits the second planet, the first one with
// that x, and the error names planets[1]. A piece that is not found fails the test; otherwise the
// good map would come back unchanged and the case would test nothing.
std::string Replace(const std::string& from, const std::string& to) {
  std::string text = GoodMap;
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Gives the elements without brackets, so that a caller can put them into an array of its own.
std::string Planets(int count) {
  std::string list;
  for (int i = 0; i < count; ++i) list += std::string(i ? ", " : "") + R"({"x": 1500, "y": 2500})";
  return list;
}

std::string Wormholes(int count) {
  std::string list;
  for (int i = 0; i < count; ++i) {
    list += std::string(i ? ", " : "") + R"({"x1": 1, "y1": 1, "x2": 1, "y2": 1, "mass": 1, "instability": 0})";
  }
  return list;
}

// The good map as version 2 with the given names.
std::string Names(const std::string& list) { return Replace("\"version\": 1", "\"version\": 2, \"names\": " + list); }

// The names count from 0, as the JSON path does: after NameList(16) the next element is names[16].
std::string NameList(int count) {
  std::string list;
  for (int i = 0; i < count; ++i) list += std::string(i ? ", " : "") + "\"Planet " + std::to_string(i) + "\"";
  return list;
}

// Runs the real program on each bad text with three kinds of target, a .zvr file, a JSON file and
// a directory, since each has its own writer and none may start before the map is found good.
TEST(JsonMap, BadMapsAreRefusedWithTheirPathAndNothingIsWritten) {
  struct Case {
    std::string text;
    std::string error;  // after "zvmap: map.json: "
  };
  // This and the next text must match the good map character for character, or Replace does not
  // find them. The wormhole text stops before the instability, so that the 50 extra wormholes go
  // in ahead of it and the rest of the entry stays whole.
  const std::string planetsList = R"([{"x": 1500, "y": 2500, "extra": 0}, {"x": 2500, "y": 1500, "extra": 0}])";
  const std::string wormholeList = R"({"x1": 1500, "y1": 2500, "x2": 2500, "y2": 1500, "mass": 10,)";
  // Paths count from 0 but characters in a name from 1: "Tokyo " is six characters, so the first
  // one outside the code page is character 7. Where both forms of the instability are given they
  // have to agree; the bytes 840000000020 hold 1.25 times 8 = 10, so a decimal of 35 is refused.
  const std::vector<Case> cases = {
      {"{\"format\": ", "not JSON: line 1, column 12: syntax error while parsing value - unexpected end of "
                        "input; expected '[', '{', or a literal"},
      {"[1, 2]", "top level: an array is not an object"},
      {"{}", "format: missing: not a zenovar-map file"},
      {Replace("\"zenovar-map\"", "\"other-map\""), "format: \"other-map\" is not \"zenovar-map\""},
      {Replace("\"version\": 1", "\"version\": 3"), "version: 3 is not supported (this zvmap reads versions 1 and 2)"},
      {Replace("\"version\": 1", "\"version\": 1, \"names\": []"), "names: unknown key"},
      {Names("\"Vega\""), "names: \"Vega\" is not an array"},
      {Names("[" + NameList(499) + "]"), "names: 499 names, a name file holds 500 (one a planet)"},
      {Names("[" + NameList(501) + "]"), "names: 501 names, a name file holds 500 (one a planet)"},
      {Names("[" + NameList(16) + ", 17, " + NameList(483) + "]"), "names[16]: 17 is not a string"},
      {Names("[" + NameList(16) + ", \"Tokyo \u6771\u4eac\", " + NameList(483) + "]"),
       "names[16]: character 7 (U+6771) is not in code page 437"},
      {Names("[" + NameList(499) + ", \"" + std::string(21, 'x') + "\"]"),
       "names[499]: 21 characters, a name holds at most 20"},
      {Replace("\"version\": 1", "\"version\": \"1\""), "version: \"1\" is not a whole number"},
      {Replace("\"planetCount\"", "\"planetcount\""), "planetcount: unknown key"},
      {Replace("\"planets\": " + planetsList + ",", ""), "planets: missing"},
      {Replace(planetsList, "\"many\""), "planets: \"many\" is not an array"},
      {Replace(planetsList, "[" + Planets(501) + "]"), "planets: 501 planets, at most 500"},
      {Replace("\"x\": 2500", "\"x\": 70000"), "planets[1].x: 70000 is outside 0..65535"},
      {Replace("\"x\": 2500", "\"x\": -1"), "planets[1].x: -1 is outside 0..65535"},
      {Replace("\"x\": 1500", "\"x\": \"1500\""), "planets[0].x: \"1500\" is not a whole number"},
      {Replace("\"x\": 1500", "\"x\": 1500.5"), "planets[0].x: 1500.5 is not a whole number"},
      {Replace("\"y\": 2500, ", ""), "planets[0].y: missing"},
      {Replace("\"extra\": 0}, {", "\"extra\": 65536}, {"), "planets[0].extra: 65536 is outside 0..65535"},
      {Replace("\"extra\": 0}, {", "\"z\": 0}, {"), "planets[0].z: unknown key"},
      {Replace("\"planetCount\": 2", "\"planetCount\": 3"), "planetCount: 3 is more than the 2 planets given"},
      {Replace("\"planetCount\": 2", "\"planetCount\": 501"), "planetCount: 501 is outside 0..500"},
      {Replace("1, 2, 1, 2, 1]", "1, 2, 1, 2]"), "homeworlds: 10 planet ids, 11 are needed (one a race)"},
      {Replace("[1, 2, 1, 2, 1,", "[1, 2, 1, 2, 0,"), "homeworlds[4]: 0 is outside 1..500"},
      {Replace("1, 2, 1, 2, 1]", "1, 2, 1, 2, 501]"), "homeworlds[10]: 501 is outside 1..500"},
      {Replace("\"mapSize\": 2000", "\"mapSize\": 0"), "mapSize: 0 is outside 1..65535"},
      {Replace("\"mapSize\": 2000", "\"mapSize\": 65536"), "mapSize: 65536 is outside 1..65535"},
      {R"({"format": "zenovar-map", "version": 1, "planets": [{"x": 2000, "y": 2000}]})",
       "mapSize: missing, and the planets give no square around the centre"},
      {Replace("\"mass\": 10", "\"mass\": 40000"), "wormholes[0].mass: 40000 is outside -32768..32767"},
      {Replace("\"x2\": 2500, ", ""), "wormholes[0].x2: missing"},
      {Replace("\"instability\": 10.00,", "\"stability\": 90,"), "wormholes[0].stability: unknown key"},
      {Replace("\"instability\": 10.00,\n                 \"instabilityBytes\": \"840000000020\"", "\"x\": 0"),
       "wormholes[0].x: unknown key"},
      {Replace("\"840000000020\"", "\"8400\""), "wormholes[0].instabilityBytes: \"8400\" is not 12 hex digits"},
      {Replace("\"840000000020\"", "\"84000000002g\""),
       "wormholes[0].instabilityBytes: \"84000000002g\" is not 12 hex digits"},
      {Replace("\"instability\": 10.00", "\"instability\": 35"),
       "wormholes[0].instability: 35 does not match instabilityBytes, which hold 10.00"},
      {Replace("\"instability\": 10.00", "\"instability\": 1e39"),
       "wormholes[0].instability: 1e+39 is too large for the stored real (about 1.7e38)"},
      {Replace("\"instability\": 10.00", "\"instability\": \"10\""),
       "wormholes[0].instability: \"10\" is not a number"},
      {Replace("\"wormholes\": [" + wormholeList, "\"wormholes\": [" + Wormholes(50) + ", " + wormholeList),
       "wormholes: 51 wormholes, at most 50"},
      {Replace("\"planetCount\": 2", "\"planetCount\": 2, \"wormholeCount\": 2"),
       "wormholeCount: 2 does not match the wormholes listed (1)"},
      {Replace("\"seed\": 1", "\"seed\": -1"), "generated.seed: -1 is outside 0..4294967295"},
      {Replace("\"seed\": 1", "\"seed\": \"0x1G\""), "generated.seed: \"0x1G\" is not a seed (decimal or 0x hex)"},
      {Replace("\"layout\": \"circle\", ", ""), "generated.layout: missing"},
      {Replace("{\"planets\": 100}", "{\"planets\": [100]}"),
       "generated.answers.planets: an array is not a whole number or a name"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    dir.Write("map.json", c.text);
    for (const char* out : {"out.zvr", "out.json", "game/"}) {
      const ZvmapRun run = Zvmap({"convert", (dir.path() / "map.json").string(), (dir.path() / out).string()});
      EXPECT_EQ(run.code, 1);
      EXPECT_EQ(run.err, "zvmap: " + (dir.path() / "map.json").string() + ": " + c.error + "\n");
      EXPECT_EQ(run.out, "");
    }
    // The directory serves the whole table, with map.json written anew for each case, so any other
    // entry was left by a refused conversion.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"map.json"}) << "something was written";
  }
}

// These go straight to the decoder, so the expected text has no program or file name in front.
TEST(JsonMap, ShapesThatAreNotObjectsOrMissAnInstability) {
  struct Case {
    std::string text;
    std::string error;
  };
  // The second case takes out the decimal and the bytes together. The error names the decimal, as
  // that is the one a map cannot do without.
  const std::vector<Case> cases = {
      {Replace("{\"x\": 1500, \"y\": 2500, \"extra\": 0}", "[1500, 2500]"), "planets[0]: an array is not an object"},
      {Replace(", \"instability\": 10.00,\n                 \"instabilityBytes\": \"840000000020\"", ""),
       "wormholes[0].instability: missing"},
      {Replace("{\"layout\": \"circle\", \"seed\": 1, \"answers\": {\"planets\": 100}}", "\"circle\""),
       "generated: \"circle\" is not an object"},
  };
  for (const Case& c : cases) {
    auto doc = DecodeJsonMap(c.text);
    ASSERT_FALSE(doc) << c.error;
    EXPECT_EQ(doc.failure().Line(), c.error);
  }
}

// The table above rests on this: if the good map itself were refused, a bad case could fail for a
// reason other than the piece it replaced.
TEST(JsonMap, TheGoodMapOfTheTableIsGoodAsVersionOneAndWithNamesAsVersionTwo) {
  auto doc = DecodeJsonMap(GoodMap);
  ASSERT_TRUE(doc) << doc.failure().Line();
  // Race 3 takes the third entry of the list, which is index 2 in the JSON.
  EXPECT_EQ(doc.value().map.Header.Homeworld[3], 1);
  EXPECT_FALSE(doc.value().names);
  // 499 numbered names and this one make the 500 that a name file needs.
  auto named = DecodeJsonMap(Names("[" + NameList(499) + ", \"\u00c9toile \u2248 \"]"));
  ASSERT_TRUE(named) << named.failure().Line();
  ASSERT_TRUE(named.value().names);
  // Names are stored as fields of 20 characters: the eight of "Planet 0" are filled up with twelve
  // spaces.
  EXPECT_EQ(NameOf(*named.value().names, 1), "Planet 0            ");
  // The bytes are those of code page 437, 0x90 for the accented capital E and 0xF7 for the sign of
  // near equality. The space at the end of the given name becomes part of the padding.
  EXPECT_EQ(NameOf(*named.value().names, 500), "\x90toile \xF7" + std::string(12, ' '));  // as nameedit saves it
}

// Having names is what makes the text version 2. The comparison of the whole table shows that the
// padding, which is left out of the JSON, is restored on reading.
TEST(JsonMap, NamesGoOutAsVersionTwoOneALineAndComeBackAsTheSameFields) {
  MapDocument doc = OddMap();
  NameTable names = StockNames();
  // Picks bytes that are hard to carry over: 0x01 is a control code but goes out as the face that
  // code page 437 shows for it, and 0xFF is a no-break space, which must not be cut off with the
  // padding after it.
  SetName(names, 17, "K\x94ln \x01\xFF");
  doc.names = names;
  const std::string text = EncodeJsonMap(doc);
  EXPECT_NE(text.find("\"version\": 2,"), std::string::npos);
  EXPECT_NE(text.find(",\n    \"K\u00f6ln \u263a\u00a0\",\n"), std::string::npos) << text;
  auto back = DecodeJsonMap(text);
  ASSERT_TRUE(back) << back.failure().Line();
  EXPECT_EQ(back.value().names, doc.names);
  EXPECT_EQ(EncodeJsonMap(OddMap()).find("names"), std::string::npos) << "no names, no key";
}

}  // namespace
}  // namespace zv::test
