// The name table shared by nameedit and zvmap: TrimName, the stock names' stated properties,
// PLANET.NM read from a directory, and names as text and back.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "common/PlanetNames.h"
#include "common/StockNames.h"
#include "tests/common/TempDir.h"

namespace zv {
namespace {

// resize also cuts a name longer than NameLength, so the result has the field's width in either
// case.
std::string Padded(std::string name) {
  name.resize(NameLength, ' ');
  return name;
}

TEST(StockNames, EveryNameIsOneToNineteenPrintableCharactersFilledWithSpaces) {
  for (int planet = 1; planet <= NameCount; ++planet) {
    const std::string field = NameOf(StockNames(), planet);
    const std::string name = TrimName(field);
    EXPECT_GE(name.size(), 1u) << planet;
    EXPECT_LE(name.size(), 19u) << planet;
    // TrimName would also stop at a zero byte, so it takes this comparison to show that the rest
    // of the field is spaces.
    EXPECT_EQ(field, Padded(name)) << planet;
    for (unsigned char c : name) EXPECT_TRUE(c >= 32 && c <= 126) << planet;
    EXPECT_NE(name.front(), ' ') << planet;
  }
}

TEST(StockNames, QuotedNamesStandAtTheirPlanets) {
  const std::map<int, std::string> expected = {
      {1, "Ceti Alpha one"}, {2, "Orionis I"}, {3, "Wolf 359"},    {4, "Alioth"},
      {26, "Taulus"},        {28, "Taulus"},   {85, "Fornax"},     {111, "Fornax"},
      {80, "Lacerta"},       {120, "Lacerta"}, {175, "Carillon"},  {178, "Carillon"},
      {469, "terangui"},     {498, "Alexandria"}, {499, "Yukindo"}, {500, "Fantasia"}};
  for (const auto& [planet, name] : expected) EXPECT_EQ(NameOf(StockNames(), planet), Padded(name)) << planet;
}

TEST(StockNames, OnlyTheFourPairsRepeatAndOnlyTeranguiStartsInLowerCase) {
  // The loop runs upward, so the planets of a name are in rising order and can be compared with
  // the expected lists directly.
  std::map<std::string, std::vector<int>> planetsOf;
  for (int planet = 1; planet <= NameCount; ++planet) {
    const std::string name = TrimName(NameOf(StockNames(), planet));
    planetsOf[name].push_back(planet);
    if (planet != 469) {
      // islower is undefined for negative values other than EOF, which a plain char above 127 may
      // give; hence the cast.
      EXPECT_FALSE(std::islower(static_cast<unsigned char>(name.front()))) << planet;
    }
  }
  std::map<std::string, std::vector<int>> repeated;
  for (const auto& [name, planets] : planetsOf) {
    if (planets.size() > 1) repeated[name] = planets;
  }
  const std::map<std::string, std::vector<int>> expected = {
      {"Taulus", {26, 28}}, {"Fornax", {85, 111}}, {"Lacerta", {80, 120}}, {"Carillon", {175, 178}}};
  EXPECT_EQ(repeated, expected);
}

TEST(TrimName, TrailingSpacesGoThenTheTextEndsAtItsFirstZeroByte) {
  // The lengths are spelled out because a string built from a bare literal would end at its first
  // zero byte and the cases would lose what follows it.
  const struct {
    std::string text;
    std::string trimmed;
  } cases[] = {
      {"Orion" + std::string(15, ' '), "Orion"},
      {std::string(20, ' '), ""},
      {std::string("Vega\0", 5) + std::string(15, 'x'), "Vega"},
      {" Vega  ", " Vega"},  // leading spaces stay
      {std::string("Vega\0  ", 7), "Vega"},
      {std::string("\0Vega", 5), ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TrimName(c.text), c.trimmed) << c.text;
}

TEST(ReadNameFile, TellsWhetherTheFileIsThereAndWhyItGivesNoNames) {
  {
    test::TempDir dir;
    const NameFileRead read = ReadNameFile(dir.path());
    EXPECT_FALSE(read.present);
    EXPECT_FALSE(read.names);
  }
  {
    test::TempDir dir;
    dir.Write("planet.nm", std::string(10001, 'a'));  // any letter case; the rest ignored
    const NameFileRead read = ReadNameFile(dir.path());
    ASSERT_TRUE(read.names);
    // Planet 500 fills bytes 9980 to 9999, so the one byte past 10000 belongs to no name.
    EXPECT_EQ(NameOf(*read.names, 500), std::string(20, 'a'));
  }
  {
    test::TempDir dir;
    dir.Write("PLANET.NM", std::string(9999, 'a'));
    const NameFileRead read = ReadNameFile(dir.path());
    // One byte short gives no names, as with a missing file, but present and problem let a caller
    // tell the two apart.
    EXPECT_TRUE(read.present);
    EXPECT_FALSE(read.names);
    EXPECT_EQ(read.problem, "holds 9999 bytes, a name file 10000 (500 names of 20)");
  }
}

TEST(NameText, IsTheTrimmedNameInUtf8AndComesBackAsTheSameField) {
  NameTable table = StockNames();
  // Byte 255 at the end is not a space, so trimming leaves it and it comes out as U+00A0.
  SetName(table, 7, "K\x94ln \x01 \xFF");  // ö, a picture glyph and the blank of 255
  EXPECT_EQ(NameText(table, 7), "K\u00f6ln \u263a \u00a0");
  // Planet 9 starts at (9 - 1) * 20 = 160. Seven bytes are overwritten, so what remains of the
  // stock name behind the zeros must not show in the text.
  std::copy_n("Vega\0\0\0", 7, table.begin() + 20 * 8);  // zero bytes after the name
  EXPECT_EQ(NameText(table, 9), "Vega");
  for (int planet : {1, 7, 9, 469}) {
    std::string why;
    const auto bytes = NameFromText(NameText(table, planet), why);
    ASSERT_TRUE(bytes) << planet << why;
    // Starting from zeros shows that SetName fills the rest of the field with spaces itself.
    NameTable back{};
    SetName(back, planet, *bytes);
    // Planet 9 comes back filled with spaces where it held zero bytes.
    const std::string expected = planet == 9 ? Padded("Vega") : NameOf(table, planet);
    EXPECT_EQ(NameOf(back, planet), expected) << planet;
  }
}

TEST(NameFromText, RefusesWhatCodePage437CannotHoldAndNamesLongerThanTwenty) {
  // Positions count characters from 1, not bytes: "Tokyo " has six, so the first one refused is
  // the 7th. A control character is refused although byte 1 has a glyph, because that glyph's text
  // form is U+263A.
  const struct {
    std::string text;
    const char* why;  // empty: accepted
  } cases[] = {
      {"", ""},
      {std::string(20, 'x'), ""},
      {"\u00e9toile \u2248", ""},  // é and ≈ are in the code page
      {std::string(21, 'x'), "21 characters, a name holds at most 20"},
      {"Tokyo \u6771\u4eac", "character 7 (U+6771) is not in code page 437"},
      {"tab\there", "character 4 (U+0009) is not in code page 437"},
      {std::string("nul\0", 4), "character 4 (U+0000) is not in code page 437"},
      {"\U0001F600", "character 1 (U+1F600) is not in code page 437"},
  };
  for (const auto& c : cases) {
    std::string why;
    const auto bytes = NameFromText(c.text, why);
    EXPECT_EQ(bytes.has_value(), std::string(c.why).empty()) << c.text;
    // The reason must stay empty on success, so a caller gets a text exactly when the name is
    // refused.
    EXPECT_EQ(why, c.why) << c.text;
  }
}

}  // namespace
}  // namespace zv
