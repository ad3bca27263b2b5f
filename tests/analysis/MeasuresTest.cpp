// The measures on small hand-made maps whose answers can be seen at a glance: a fair map,
// ties, no wormholes, broken homeworlds and shared positions; and the exact ratios.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "analysis/FairnessReport.h"
#include "analysis/Measures.h"

namespace zv::fair {
namespace {

constexpr MeasureId Rival{MeasureKind::Rival};
constexpr MeasureId Territory{MeasureKind::Territory};
constexpr MeasureId Wormhole{MeasureKind::Wormhole};
constexpr MeasureId Reach100{MeasureKind::Reach, 100};

// Eleven homeworlds in a row 100 apart at y 2000, each with one planet 10 above it: every
// race has the same rival distance, one planet in reach and one planet of territory.
MapData FairRow() {
  MapData map;
  InitMapHeader(map.Header);
  map.Header.MapSize = 2000;
  for (int r = 1; r <= RaceCount; ++r) {
    map.Planets[r] = {static_cast<uint16_t>(1000 + 100 * r), 2000, 0};
    map.Planets[RaceCount + r] = {static_cast<uint16_t>(1000 + 100 * r), 2010, 0};
  }
  map.Header.PlanetCount = 2 * RaceCount;
  return map;
}

struct Case {
  const char* name;
  std::function<void(MapData&)> change;
  std::vector<FindingKind> findings;
  const char* territoryBalance;  // as the report shows it, "-" for none
  const char* rivalBalance;
  std::function<void(const MapMeasures&)> check;
};

std::string BalanceOf(const MapMeasures& m, const MeasureId& id) {
  const auto s = Summarize(*m.Column(id));
  return s ? BalanceText(s->balance) : "-";
}

TEST(Measures, HandMadeMaps) {
  const std::vector<Case> cases = {
      {"a fair row", [](MapData&) {}, {}, "1.00", "1.00",
       [](const MapMeasures& m) {
         for (int r = 1; r <= RaceCount; ++r) {
           EXPECT_EQ(m.Column(Rival)->exact[r], 100u * 100u) << r;
           EXPECT_EQ(m.Column(Reach100)->exact[r], 1u) << r;  // the next planets are 100.5 away
           EXPECT_EQ(m.Column(Territory)->exact[r], TerritoryUnits) << r;
         }
         EXPECT_DOUBLE_EQ(Score(m, Territory).Value(), 1.0);
         // no wormholes: no value for anyone, and no summary
         EXPECT_FALSE(Summarize(*m.Column(Wormhole)));
         for (int r = 1; r <= RaceCount; ++r) EXPECT_FALSE(m.Column(Wormhole)->exact[r]);
       }},
      {"a planet midway between two homeworlds counts half to each",
       [](MapData& map) { map.Planets[RaceCount + 1] = {1150, 2000, 0}; }, {}, "0.33", "1.00",
       [](const MapMeasures& m) {
         EXPECT_EQ(m.Column(Territory)->exact[1], TerritoryUnits / 2);
         EXPECT_EQ(m.Column(Territory)->exact[2], TerritoryUnits + TerritoryUnits / 2);
         EXPECT_EQ(m.Column(Reach100)->exact[1], 1u);  // exactly 50 away: within reach
       }},
      {"a planet equally near three homeworlds counts a third to each",
       [](MapData& map) {
         map.Planets[1] = {1000, 1000, 0};
         map.Planets[2] = {1200, 1000, 0};
         map.Planets[3] = {1100, 1100, 0};
         map.Planets[RaceCount + 1] = {1100, 1000, 0};  // 100 from each of the three
       },
       {}, "0.11", "0.70",
       [](const MapMeasures& m) {
         for (int r = 1; r <= 3; ++r) EXPECT_EQ(m.Column(Territory)->exact[r], TerritoryUnits / 3) << r;
       }},
      {"only homeworlds: every territory is 0 and the balance 1.00",
       [](MapData& map) { map.Header.PlanetCount = RaceCount; }, {}, "1.00", "1.00",
       [](const MapMeasures& m) { EXPECT_EQ(m.Column(Territory)->exact[5], 0u); }},
      {"the nearer end of a wormhole counts",
       [](MapData& map) {
         map.Header.WormholeCount = 1;
         map.Wormholes[1] = {3000, 3000, 1100, 1970, SixByteReal{}, 100};
       },
       {}, "1.00", "1.00",
       [](const MapMeasures& m) {
         EXPECT_EQ(m.Column(Wormhole)->exact[1], 30u * 30u);
         EXPECT_EQ(m.Column(Wormhole)->exact[2], 100u * 100u + 30u * 30u);
         EXPECT_EQ(BalanceOf(m, Wormhole), "0.02");  // 30 / 1000.45, rounded down
       }},
      {"two races on one planet",
       [](MapData& map) { map.Header.Homeworld[5] = 2; }, {FindingKind::SharedHomeworld}, "0.25", "0.00",
       [](const MapMeasures& m) {
         EXPECT_EQ(m.findings[0].races, (std::vector<int>{2, 5}));
         EXPECT_EQ(m.findings[0].Text(), "races 2 (Gorn) and 5 (Orion Bands) share homeworld planet 2");
         EXPECT_EQ(m.findings[0].ShortText(), "races 2 and 5 share homeworld planet 2");
         EXPECT_EQ(m.Column(Rival)->exact[5], 0u);
         EXPECT_EQ(Score(m, Territory), (Ratio{0, 1}));
       }},
      {"a homeworld id above N",
       [](MapData& map) { map.Header.Homeworld[3] = 400; }, {FindingKind::HomeworldOutside}, "0.50", "1.00",
       [](const MapMeasures& m) {
         EXPECT_EQ(m.findings[0].Text(), "race 3 (Romulan Empire): homeworld planet 400 is above the map's 22 planets");
         EXPECT_EQ(m.findings[0].ShortText(), "race 3: homeworld planet 400 is not on the map");
         EXPECT_FALSE(m.Column(Rival)->exact[3]);
         EXPECT_FALSE(m.Column(Territory)->exact[3]);
         EXPECT_EQ(Score(m, Rival), (Ratio{0, 1}));
       }},
      {"homeworld 0 and an empty map",
       [](MapData& map) {
         map.Header.PlanetCount = 0;
         map.Header.Homeworld[1] = 0;
       },
       std::vector<FindingKind>(RaceCount, FindingKind::HomeworldOutside), "-", "-",
       [](const MapMeasures& m) {
         EXPECT_EQ(m.findings[0].Text(), "race 1 (United Federation): homeworld planet 0 does not exist");
         EXPECT_EQ(Score(m, Territory), (Ratio{0, 1}));
       }},
      {"planets on one position",
       [](MapData& map) {
         map.Planets[20] = map.Planets[13];
         map.Planets[21] = map.Planets[13];
         map.Planets[15] = map.Planets[1];
       },
       {FindingKind::SharedPosition, FindingKind::SharedPosition}, "0.00", "1.00",
       [](const MapMeasures& m) {
         EXPECT_EQ(m.findings[0].Text(), "planets 1 and 15 share the position (1100, 2000)");
         EXPECT_EQ(m.findings[1].Text(), "planets 13, 20 and 21 share the position (1200, 2010)");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapData map = FairRow();
    c.change(map);
    const MapMeasures m = MeasureMap(map);
    std::vector<FindingKind> kinds;
    for (const Finding& f : m.findings) kinds.push_back(f.kind);
    EXPECT_EQ(kinds, c.findings);
    EXPECT_EQ(BalanceOf(m, Territory), c.territoryBalance);
    EXPECT_EQ(BalanceOf(m, Rival), c.rivalBalance);
    if (!c.findings.empty()) {
      EXPECT_EQ(Score(m, Territory), (Ratio{0, 1}));
    }
    c.check(m);
  }
}

TEST(Measures, RatiosCompareExactly) {
  // 1/3 against 333333333333/1000000000000: doubles would round both to one value.
  EXPECT_GT((Ratio{1, 3}), (Ratio{333333333333ull, 1000000000000ull}));
  EXPECT_EQ((Ratio{2, 4}), (Ratio{1, 2}));
  EXPECT_LT((Ratio{UINT64_MAX - 1, UINT64_MAX}), (Ratio{1, 1}));
  // Balances are rounded down, so 1.00 only where all are equal.
  EXPECT_EQ(BalanceText(Ratio{999, 1000}), "0.99");
  EXPECT_EQ(BalanceText(Ratio{29, 100}), "0.29");
  EXPECT_EQ(BalanceText(Ratio{81, 100, true}), "0.90");
  EXPECT_EQ(BalanceText(Ratio{80, 100, true}), "0.89");
}

TEST(Measures, MeasureNames) {
  struct Case { const char* text; std::optional<MeasureId> id; };
  const std::vector<Case> cases = {
      {"territory", Territory}, {"rival", Rival}, {"wormhole", Wormhole},
      {"reach-100", Reach100}, {"reach-0", MeasureId{MeasureKind::Reach, 0}},
      {"reach-100000", MeasureId{MeasureKind::Reach, 100000}}, {"reach-100001", std::nullopt},
      {"reach-", std::nullopt}, {"reach-1x", std::nullopt}, {"reach--5", std::nullopt}, {"Rival", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseMeasure(c.text), c.id) << c.text;
    if (c.id) {
      EXPECT_EQ(c.id->Name(), c.text);
    }
  }
}

}  // namespace
}  // namespace zv::fair
