// The fairness report of the standard map, as text and as JSON, pinned as fixtures; and the
// report of a map with findings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "analysis/FairnessReport.h"
#include "analysis/Measures.h"
#include "common/StandardMap.h"

namespace zv::fair {
namespace {

// Compares whole reports on the standard map with fixture files byte for byte, and checks a
// damaged copy of that map by searching its text and JSON. ExpectFixture may first write a missing
// fixture and then reads it back through ReadFixture. Files are opened as binary so that line ends
// are compared as they are. A fixture that can't be opened reads as empty text, so the comparison
// fails and prints the whole report.
std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(ZV_FIXTURE_DIR) + "/analysis/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// ZV_WRITE_FIXTURES=1 writes a missing fixture from the code once, to be checked by hand.
void ExpectFixture(const std::string& name, const std::string& got) {
  const std::string path = std::string(ZV_FIXTURE_DIR) + "/analysis/" + name;
  // An existing fixture is not overwritten, so a changed report needs the old file removed first.
  // The temporary stream closes at the end of this statement, which puts the text on disk before
  // the next line reads it; in that run the comparison only confirms the writing.
  if (std::getenv("ZV_WRITE_FIXTURES") && !std::ifstream(path)) std::ofstream(path, std::ios::binary) << got;
  EXPECT_EQ(got, ReadFixture(name)) << name;
}

MapData StandardMap() {
  MapData map;
  InitMapHeader(map.Header);
  LoadStandardMap(map);
  return map;
}

TEST(Report, StandardMapAsText) {
  const MapData map = StandardMap();
  ExpectFixture("standard_report.txt", ReportText(map, MeasureMap(map), DefaultScore()));
}

TEST(Report, StandardMapAsJson) {
  const MapData map = StandardMap();
  // dump leaves no newline at the end, so one is added to match the fixture.
  ExpectFixture("standard_report.json", ReportJson(map, MeasureMap(map), DefaultScore()).dump(2) + "\n");
}

TEST(Report, FindingsAreListedAndEveryValueOfARaceWithoutHomeworldIsEmpty) {
  MapData map = StandardMap();
  // Each line breaks one rule: a homeworld shared with race 2, an id one above the 500 planets, an
  // id of 0, and two planets on one position.
  map.Header.Homeworld[4] = 2;
  map.Header.Homeworld[7] = 501;
  map.Header.Homeworld[11] = 0;
  map.Planets[300] = map.Planets[299];
  const MapMeasures m = MeasureMap(map, {150});
  const std::string text = ReportText(map, m, DefaultScore());
  // The heading and findings are matched as one block, which pins their order too. The match ends
  // at the open bracket, so the test does not depend on the coordinates of planet 299.
  EXPECT_NE(text.find("findings (score 0):\n"
                      "  races 2 (Gorn) and 4 (Klingon Empire) share homeworld planet 2\n"
                      "  race 7 (Tholians): homeworld planet 501 is above the map's 500 planets\n"
                      "  race 11 (Lost Colonies): homeworld planet 0 does not exist\n"
                      "  planets 299 and 300 share the position ("),
            std::string::npos)
      << text;
  // Race 7 has no value in any measure.
  std::istringstream lines(text);
  int rows = 0;
  for (std::string line; std::getline(lines, line);) {
    // The search from position 0 matches only at the start of a line, so the finding that names
    // race 7 is passed over.
    if (line.rfind(" 7 Tholians", 0) != 0) continue;
    ++rows;
    std::istringstream words(line.substr(std::string(" 7 Tholians").size()));
    std::string word;
    words >> word;
    // The homeworld id is still shown, though it is not on the map; the columns after it must be
    // empty.
    EXPECT_EQ(word, "501");
    while (words >> word) EXPECT_EQ(word, "-") << line;
  }
  // Without this count the loop would pass if no row matched at all.
  EXPECT_EQ(rows, 2);  // the race table is split in two
  EXPECT_NE(text.find("score by near-territory,safe-200,safe-300,reach-200,reach-300: 0.00\n"), std::string::npos) << text;
  const Json doc = ReportJson(map, m);
  EXPECT_EQ(doc["findings"].size(), 4u);
  EXPECT_EQ(doc["findings"][0]["kind"], "shared-homeworld");
  EXPECT_EQ(doc["findings"][0]["races"], Json::parse("[2, 4]"));
  // The array counts from 0, so index 6 is race 7.
  EXPECT_TRUE(doc["races"][6]["values"]["rival"].is_null());
  EXPECT_TRUE(doc["races"][6]["exact"]["safe-150"].is_null());
  EXPECT_TRUE(doc["races"][6]["x"].is_null());
  EXPECT_EQ(doc["reach"], Json::parse("[150]"));
  EXPECT_TRUE(doc["races"][0]["values"].contains("reach-150"));
}

}  // namespace
}  // namespace zv::fair
