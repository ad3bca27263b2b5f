// Every stated property of the stock names, and what the duplicate check reports on them.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "nameedit/NameCommands.h"
#include "nameedit/StockNames.h"
#include "platform/console/MemoryBackend.h"

namespace zv::nameedit {
namespace {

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
  std::map<std::string, std::vector<int>> planetsOf;
  for (int planet = 1; planet <= NameCount; ++planet) {
    const std::string name = TrimName(NameOf(StockNames(), planet));
    planetsOf[name].push_back(planet);
    if (planet != 469) {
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

TEST(StockNames, DuplicateCheckReportsExactlyTheFourPairsInOrder) {
  con::MemoryBackend backend;
  backend.Key(' ');
  con::Console console(backend);
  CheckDuplicateNames(StockNames(), console);
  const con::TextScreen& report = backend.LastFrame();
  EXPECT_EQ(TrimName(report.RowText(1)), "Checking for duplicate names...");
  EXPECT_EQ(report.RowText(2).substr(0, 29), " 26= 28: " + Padded("Taulus"));
  EXPECT_EQ(report.RowText(3).substr(0, 29), " 85=111: " + Padded("Fornax"));
  EXPECT_EQ(report.RowText(4).substr(0, 29), " 80=120: " + Padded("Lacerta"));
  EXPECT_EQ(report.RowText(5).substr(0, 29), "175=178: " + Padded("Carillon"));
  EXPECT_EQ(TrimName(report.RowText(6)), "Done.");
  EXPECT_EQ(TrimName(report.RowText(7)), "Press any key...");
}

}  // namespace
}  // namespace zv::nameedit
