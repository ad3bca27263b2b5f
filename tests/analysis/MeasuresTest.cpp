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

// Builds small maps in memory, measures them, and compares the exact values per race, the
// findings, the printed balances and the scores with answers worked out by hand. The table tests
// give each case a new FairRow to change, so no case can affect the next. MeasureMap has to run
// first, because Summarize and ScoreOf read the columns it fills. The last three tests need no
// map: they check how margins, measure lists, ratios and measure names are parsed, compared and
// printed.
constexpr MeasureId Rival{MeasureKind::Rival};
constexpr MeasureId Territory{MeasureKind::Territory};
constexpr MeasureId Wormhole{MeasureKind::Wormhole};
constexpr MeasureId Reach100{MeasureKind::Reach, 100};
constexpr MeasureId Near{MeasureKind::NearTerritory};
// The radius is part of a measure's identity: Safe(10) and Safe(9) are two measures and give
// different answers on the same row.
constexpr MeasureId Safe(uint32_t r) { return {MeasureKind::Safe, r}; }
constexpr MeasureId Contested(uint32_t r) { return {MeasureKind::Contested, r}; }
constexpr MeasureId Rivals(uint32_t r) { return {MeasureKind::Rivals, r}; }
constexpr MeasureId Wormholes(uint32_t r) { return {MeasureKind::Wormholes, r}; }

// Eleven homeworlds in a row 100 apart at y 2000, each with one planet 10 above it: every
// race has the same rival distance, one planet in reach and one planet of territory.
MapData FairRow() {
  MapData map;
  InitMapHeader(map.Header);
  map.Header.MapSize = 2000;
  // Planet ids 1 to 11 are the homeworlds and 12 to 22 the planets above them: race 3 has planet 3
  // at (1300, 2000) and planet 14 at (1300, 2010). The homeworld ids are not set here, so the row
  // relies on InitMapHeader giving race r planet r.
  for (int r = 1; r <= RaceCount; ++r) {
    map.Planets[r] = {static_cast<uint16_t>(1000 + 100 * r), 2000, 0};
    map.Planets[RaceCount + r] = {static_cast<uint16_t>(1000 + 100 * r), 2010, 0};
  }
  // The count decides which planets belong to the map. A case that adds a planet must raise it,
  // and one case lowers it to 11 to leave only the homeworlds.
  map.Header.PlanetCount = 2 * RaceCount;
  return map;
}

// One change to the fair row and what must follow from it. The findings, in order, and the two
// balances are compared for every case; check holds what is particular to this one.
struct Case {
  const char* name;
  std::function<void(MapData&)> change;
  std::vector<FindingKind> findings;
  const char* territoryBalance;  // as the report shows it, "-" for none
  const char* rivalBalance;
  std::function<void(const MapMeasures&)> check;
};

// The measure must have been measured, because its column is dereferenced without a test. A "-"
// can arise in two ways: there is no summary because no race has a value, or there is a summary
// with nothing to measure, which BalanceText itself prints as "-".
std::string BalanceOf(const MapMeasures& m, const MeasureId& id) {
  const auto s = Summarize(*m.Column(id));
  return s ? BalanceText(s->balance) : "-";
}

TEST(Measures, HandMadeMaps) {
  const std::vector<Case> cases = {
      {"a fair row", [](MapData&) {}, {}, "1.00", "1.00",
       [](const MapMeasures& m) {
         for (int r = 1; r <= RaceCount; ++r) {
           // Distances are kept squared, so they stay whole numbers: the neighbour 100 away gives
           // 10000.
           EXPECT_EQ(m.Column(Rival)->exact[r], 100u * 100u) << r;
           EXPECT_EQ(m.Column(Reach100)->exact[r], 1u) << r;  // the next planets are 100.5 away
           // TerritoryUnits stands for one whole planet, which lets a half or a third of a planet
           // be a whole number too.
           EXPECT_EQ(m.Column(Territory)->exact[r], TerritoryUnits) << r;
         }
         EXPECT_DOUBLE_EQ(ScoreOf(m, {Territory}).Lowest().Value(), 1.0);
         // no wormholes: no value for anyone, and no summary
         EXPECT_FALSE(Summarize(*m.Column(Wormhole)));
         for (int r = 1; r <= RaceCount; ++r) EXPECT_FALSE(m.Column(Wormhole)->exact[r]);
       }},
      {"a planet midway between two homeworlds counts half to each",
       [](MapData& map) { map.Planets[RaceCount + 1] = {1150, 2000, 0}; }, {}, "0.33", "1.00",
       [](const MapMeasures& m) {
         // Planet 12 moves to 50 from both races, so race 1 has 1/2 and race 2 has its own planet
         // plus 1/2. The balance is the least over the most: 0.5 / 1.5 = 0.33.
         EXPECT_EQ(m.Column(Territory)->exact[1], TerritoryUnits / 2);
         EXPECT_EQ(m.Column(Territory)->exact[2], TerritoryUnits + TerritoryUnits / 2);
         EXPECT_EQ(m.Column(Reach100)->exact[1], 1u);  // exactly 50 away: within reach
       }},
      {"a planet equally near three homeworlds counts a third to each",
       [](MapData& map) {
         // Moving races 2 and 3 away leaves their old planets 13 and 14 nearest to race 4, which
         // then has 3. The territory balance is (1/3) / 3 = 0.11. The nearest rival of races 1 to
         // 3 is now 141.4 away and that of the others still 100, which gives 0.70.
         map.Planets[1] = {1000, 1000, 0};
         map.Planets[2] = {1200, 1000, 0};
         map.Planets[3] = {1100, 1100, 0};
         map.Planets[RaceCount + 1] = {1100, 1000, 0};  // 100 from each of the three
       },
       {}, "0.11", "0.70",
       [](const MapMeasures& m) {
         for (int r = 1; r <= 3; ++r) EXPECT_EQ(m.Column(Territory)->exact[r], TerritoryUnits / 3) << r;
       }},
      {"only homeworlds: territory has nothing to measure and scores 0",
       [](MapData& map) { map.Header.PlanetCount = RaceCount; }, {}, "-", "1.00",
       [](const MapMeasures& m) {
         EXPECT_EQ(m.Column(Territory)->exact[5], 0u);
         // All values are 0 here but they exist, so there is a summary to dereference, unlike a
         // column in which no race has a value.
         EXPECT_TRUE(Summarize(*m.Column(Territory))->NothingToMeasure());
         EXPECT_EQ(ScoreOf(m, {Territory}).Lowest(), (Ratio{0, 1}));
       }},
      {"the nearer end of a wormhole counts",
       [](MapData& map) {
         map.Header.WormholeCount = 1;
         // The first end is far from the whole row; the second lies 30 from race 1. Race 11 is the
         // farthest from it, at 1000 across and 30 up, which is the 1000.45 in the balance below.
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
         // Planet 13 is now halved between races 2 and 5. Race 5's old planets 5 and 16 lie midway
         // between races 4 and 6, giving each of those 1 + 1/2 + 1/2 = 2, so the territory balance
         // is 0.5 / 2 = 0.25. The rival distance of 0 makes the other balance 0.00.
         EXPECT_EQ(m.findings[0].races, (std::vector<int>{2, 5}));
         EXPECT_EQ(m.findings[0].Text(), "races 2 (Gorn) and 5 (Orion Bands) share homeworld planet 2");
         EXPECT_EQ(m.findings[0].ShortText(), "races 2 and 5 share homeworld planet 2");
         EXPECT_EQ(m.Column(Rival)->exact[5], 0u);
         EXPECT_EQ(ScoreOf(m, {Territory}).Lowest(), (Ratio{0, 1}));
       }},
      {"a homeworld id above N",
       [](MapData& map) { map.Header.Homeworld[3] = 400; }, {FindingKind::HomeworldOutside}, "0.50", "1.00",
       [](const MapMeasures& m) {
         EXPECT_EQ(m.findings[0].Text(), "race 3 (Romulan Empire): homeworld planet 400 is above the map's 22 planets");
         EXPECT_EQ(m.findings[0].ShortText(), "race 3: homeworld planet 400 is not on the map");
         // A race without a homeworld on the map has no value, which is not the same as 0, and it
         // stays out of the balances. Planets 3 and 14 are split between races 2 and 4, so the
         // territory balance is 1 / 2 = 0.50 over the ten races left.
         EXPECT_FALSE(m.Column(Rival)->exact[3]);
         EXPECT_FALSE(m.Column(Territory)->exact[3]);
         EXPECT_EQ(ScoreOf(m, {Rival}).Lowest(), (Ratio{0, 1}));
       }},
      {"homeworld 0 and an empty map",
       [](MapData& map) {
         // With no planets every homeworld id is outside the map, hence one finding per race. Race
         // 1 has id 0 besides, which gets its own wording in the first finding.
         map.Header.PlanetCount = 0;
         map.Header.Homeworld[1] = 0;
       },
       std::vector<FindingKind>(RaceCount, FindingKind::HomeworldOutside), "-", "-",
       [](const MapMeasures& m) {
         EXPECT_EQ(m.findings[0].Text(), "race 1 (United Federation): homeworld planet 0 does not exist");
         EXPECT_EQ(ScoreOf(m, {Territory}).Lowest(), (Ratio{0, 1}));
       }},
      {"planets on one position",
       [](MapData& map) {
         // Planets 20, 21 and 15 were the only ones of races 9, 10 and 4, so those races fall to 0
         // territory and the balance is 0.00. Planet 15 now lies on race 1's homeworld but is no
         // homeworld itself, so the rival balance stays 1.00.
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
    // The vector type is spelled out to choose the overload that takes reach radii, here 100,
    // rather than a list of measures.
    const MapMeasures m = MeasureMap(map, std::vector<uint32_t>{100});
    std::vector<FindingKind> kinds;
    for (const Finding& f : m.findings) kinds.push_back(f.kind);
    EXPECT_EQ(kinds, c.findings);
    EXPECT_EQ(BalanceOf(m, Territory), c.territoryBalance);
    EXPECT_EQ(BalanceOf(m, Rival), c.rivalBalance);
    // A finding forces the score to 0 whatever the balances say: the homeworld above N still has a
    // territory balance of 0.50.
    if (!c.findings.empty()) {
      EXPECT_EQ(ScoreOf(m, {Territory}).Lowest(), (Ratio{0, 1}));
    }
    c.check(m);
  }
}

// The early-game measures on the fair row (each race has one planet 10 above it, safe by far),
// changed by one planet or wormhole. Race 1's homeworld is at (1100, 2000), race 2's at (1200, 2000).
TEST(Measures, EarlyGameMeasures) {
  struct Case {
    const char* name;
    std::function<void(MapData&)> change;
    MeasureId id;
    std::vector<uint64_t> exact;  // races 1, 2 and 3
    const char* balance;          // "-": nothing to measure
  };
  auto add = [](uint16_t x, uint16_t y) {
    // The count is raised before it is used as the index, so the new planet gets id 23, the first
    // free one.
    return [x, y](MapData& map) { map.Planets[++map.Header.PlanetCount] = {x, y, 0}; };
  };
  // The near-territory value of one planet at full weight; fractions of it are written as whole
  // numbers in the cases below.
  const uint64_t nearUnit = MeasureSettings{}.NearDenominator();
  // A planet is safe for its nearest race when the next race is at least 5/4 as far away, compared
  // as 16 * d2² >= 25 * d1². At x 699 the distances are 401 and 501: 4016016 is below 4020025, so
  // the planet turns contested. Near-territory goes to the nearest race only, in full up to 150
  // and falling to nothing at 350.
  const std::vector<Case> cases = {
      {"the fair row: one safe planet each", [](MapData&) {}, Safe(10), {1, 1, 1}, "1.00"},
      {"a planet 10 away is not within 9", [](MapData&) {}, Safe(9), {0, 0, 0}, "-"},
      // 400 from race 1 and 500 from race 2: 16 * 500^2 = 25 * 400^2, on the margin.
      {"a planet exactly on the margin and at R exactly is safe", add(700, 2000), Safe(400), {2, 1, 1}, "0.50"},
      {"one unit nearer R it is outside", add(700, 2000), Safe(399), {1, 1, 1}, "1.00"},
      {"past the margin it is contested for every race it is within R of", add(699, 2000), Contested(501), {1, 1, 0},
       "0.00"},
      {"and safe for nobody", add(699, 2000), Safe(1000), {1, 1, 1}, "1.00"},
      {"a planet midway is contested for both", add(1150, 2000), Contested(50), {1, 1, 0}, "0.00"},
      {"contested nowhere is equal, not nothing to measure", [](MapData&) {}, Contested(300), {0, 0, 0}, "1.00"},
      {"near-territory: full weight up to R1", add(1100, 1850), Near, {2 * nearUnit, nearUnit, nearUnit}, "0.50"},
      // (350² - 250²) / (350² - 150²) = 0.6
      {"near-territory falls with the squared distance", add(1100, 1750), Near,
       {nearUnit + nearUnit * 6 / 10, nearUnit, nearUnit}, "0.62"},
      {"near-territory: nothing from R2", add(1100, 1650), Near, {nearUnit, nearUnit, nearUnit}, "1.00"},
      {"a tie splits near-territory", add(1150, 2000), Near, {nearUnit * 3 / 2, nearUnit * 3 / 2, nearUnit}, "0.66"},
      {"rivals at R exactly count", [](MapData&) {}, Rivals(100), {1, 2, 2}, "0.50"},
      {"no rivals near is equal", [](MapData&) {}, Rivals(99), {0, 0, 0}, "1.00"},
      {"both ends of a wormhole count",
       [](MapData& map) {
         map.Header.WormholeCount = 1;
         map.Wormholes[1] = {1100, 2100, 1200, 2100, SixByteReal{}, 100};
       },
       Wormholes(100), {1, 1, 0}, "0.00"},
      {"no wormholes: nothing to measure", [](MapData&) {}, Wormholes(100), {0, 0, 0}, "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapData map = FairRow();
    c.change(map);
    const MapMeasures m = MeasureMap(map, {c.id}, MeasureSettings{});
    // Only one measure was asked for, so its column is the first.
    const MeasureColumn& column = m.columns.at(0);
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(column.exact[r], c.exact[static_cast<std::size_t>(r - 1)]) << r;
    const auto summary = Summarize(column);
    // A summary exists even where the table says "-", because every race has a value, if only 0.
    // Without the assertion the next line would dereference nothing.
    ASSERT_TRUE(summary);
    EXPECT_EQ(BalanceText(summary->balance), c.balance);
    // A score by a measure with nothing to measure is 0.
    if (summary->NothingToMeasure()) {
      EXPECT_EQ(ScoreOf(m, {c.id}).Lowest(), (Ratio{0, 1}));
    }
  }
}

TEST(Measures, SummariesNameTheWorstOffAndJainsIndex) {
  MapData map = FairRow();
  // At (1200, 2015) the planet is 15 from race 2 and more than 100 from the others, well inside
  // the margin, so race 2 has two safe planets.
  map.Planets[++map.Header.PlanetCount] = {1200, 2010 + 5, 0};  // a second planet for race 2
  const MapMeasures m = MeasureMap(map, {Safe(50), Rivals(100)}, MeasureSettings{});
  const auto safe = Summarize(m.columns[0]);
  EXPECT_EQ(safe->worstOff, 1);  // the first of the races with the least
  // Jain's index is the squared sum over n times the sum of squares: ten races with 1 and one with
  // 2 give 12² = 144 over 11 * (10 + 4) = 154, about 0.935.
  EXPECT_NEAR(*safe->jain, 144.0 / (11 * 14), 1e-9);
  const auto rivals = Summarize(m.columns[1]);
  // The ends of the row, races 1 and 11, have one rival within 100 and the others two, so race 2
  // is the first with the most.
  EXPECT_EQ(rivals->worstOff, 2);  // less is better: the first with the most
  // All equal: nobody is worst off.
  EXPECT_EQ(Summarize(*MeasureMap(FairRow(), {Safe(50)}, MeasureSettings{}).Column(Safe(50)))->worstOff, 0);
}

TEST(Measures, ScoresOverSeveralMeasures) {
  MapData map = FairRow();
  map.Planets[++map.Header.PlanetCount] = {700, 2000, 0};  // a second safe planet for race 1
  const MapMeasures m = MeasureMap(map, {Safe(400), Territory, Rival}, MeasureSettings{});
  // The measures are named in another order than they were measured in, so ScoreOf has to find
  // each column by its measure and not by its position.
  const MapScore score = ScoreOf(m, {Territory, Safe(400), Rival});
  // territory 1/2, safe 1/2, rival 100/100 (squared 10000/10000): lowest first.
  ASSERT_EQ(score.balances.size(), 3u);
  EXPECT_EQ(score.balances[0], (Ratio{1, 2}));
  EXPECT_EQ(score.balances[1], (Ratio{1, 2}));
  EXPECT_EQ(score.balances[2], (Ratio{1, 1, true}));
  // The next lowest breaks a tie of the lowest.
  EXPECT_GT((MapScore{{{1, 2}, {3, 4}}}), (MapScore{{{1, 2}, {2, 3}}}));
  // The lowest balance decides before the others are looked at: 1/3 loses to 1/2 although its
  // second balance is the higher.
  EXPECT_LT((MapScore{{{1, 3}, {1, 1}}}), (MapScore{{{1, 2}, {1, 2}}}));
}

TEST(Measures, MarginsAndLists) {
  // A margin is read as hundredths and reduced: 125/100 becomes 5/4. Both ends of the range, 1 and
  // 10.00, are accepted, and a point needs one or two digits after it and at least one before it.
  EXPECT_EQ(ParseMargin("1.25"), (std::pair<uint32_t, uint32_t>{5, 4}));
  EXPECT_EQ(ParseMargin("1"), (std::pair<uint32_t, uint32_t>{1, 1}));
  EXPECT_EQ(ParseMargin("10.00"), (std::pair<uint32_t, uint32_t>{10, 1}));
  EXPECT_EQ(ParseMargin("2.5"), (std::pair<uint32_t, uint32_t>{5, 2}));
  for (const char* wrong : {"0.99", "10.01", "1.255", "1.", ".5", "-1", "1,25", "", "x"}) EXPECT_FALSE(ParseMargin(wrong)) << wrong;
  EXPECT_EQ((MeasureSettings{5, 2}).MarginText(), "2.50");
  std::string error;
  // Printing a parsed list gives back the same text in the same order.
  EXPECT_EQ(MeasureListText(*ParseMeasureList("near-territory,safe-300", error)), "near-territory,safe-300");
  EXPECT_FALSE(ParseMeasureList("safe-300,safe-300", error));
  EXPECT_EQ(error, "safe-300 is given twice");
  // The trailing comma leaves an empty last name, which refuses the whole list.
  EXPECT_FALSE(ParseMeasureList("safe-300,", error));
}

TEST(Measures, RatiosCompareExactly) {
  // 1/3 against 333333333333/1000000000000: doubles would round both to one value.
  EXPECT_GT((Ratio{1, 3}), (Ratio{333333333333ull, 1000000000000ull}));
  EXPECT_EQ((Ratio{2, 4}), (Ratio{1, 2}));
  // As doubles both sides would be exactly 1, since UINT64_MAX and the number below it round to
  // the same value.
  EXPECT_LT((Ratio{UINT64_MAX - 1, UINT64_MAX}), (Ratio{1, 1}));
  // Balances are rounded down, so 1.00 only where all are equal.
  EXPECT_EQ(BalanceText(Ratio{999, 1000}), "0.99");
  // In doubles 0.29 * 100 comes out just below 29, and cutting that off would print 0.28.
  EXPECT_EQ(BalanceText(Ratio{29, 100}), "0.29");
  EXPECT_EQ(BalanceText(Ratio{81, 100, true}), "0.90");
  // The third field marks a ratio of squared distances, which is printed as its root: the root of
  // 0.80 is 0.894, cut to 0.89.
  EXPECT_EQ(BalanceText(Ratio{80, 100, true}), "0.89");
  // A distance balance (squared) meets a count balance squared, beyond 128 bits.
  EXPECT_EQ((Ratio{1, 4, true}), (Ratio{1, 2}));
  // Against a squared ratio the plain one is squared first: 26/100 is above 1/4 and 24/100 below
  // it.
  EXPECT_GT((Ratio{26, 100, true}), (Ratio{1, 2}));
  EXPECT_LT((Ratio{24, 100, true}), (Ratio{1, 2}));
  const uint64_t big = 8589672450ull;  // 2 * 65535², the largest squared distance
  EXPECT_EQ((Ratio{big - 1, big, true}) <=> (Ratio{UINT64_MAX - 1, UINT64_MAX}), std::strong_ordering::less);
  // The same fraction on both sides differs only in the mark, and below 1 a number is smaller than
  // its root.
  EXPECT_EQ((Ratio{UINT64_MAX - 1, UINT64_MAX}) <=> (Ratio{UINT64_MAX - 1, UINT64_MAX, true}),
            std::strong_ordering::less);
}

TEST(Measures, MeasureNames) {
  struct Case { const char* text; std::optional<MeasureId> id; };
  // The kinds with a radius need one, from 0 to 100000, in digits only; the others refuse a
  // number. Names are case-sensitive.
  const std::vector<Case> cases = {
      {"territory", Territory}, {"rival", Rival}, {"wormhole", Wormhole}, {"near-territory", Near},
      {"safe-300", Safe(300)}, {"contested-0", Contested(0)}, {"rivals-200", Rivals(200)},
      {"wormholes-300", Wormholes(300)}, {"safe-", std::nullopt}, {"near-territory-5", std::nullopt},
      {"reach-100", Reach100}, {"reach-0", MeasureId{MeasureKind::Reach, 0}},
      {"reach-100000", MeasureId{MeasureKind::Reach, 100000}}, {"reach-100001", std::nullopt},
      {"reach-", std::nullopt}, {"reach-1x", std::nullopt}, {"reach--5", std::nullopt}, {"Rival", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseMeasure(c.text), c.id) << c.text;
    // An accepted name must also print back as it was written.
    if (c.id) {
      EXPECT_EQ(c.id->Name(), c.text);
    }
  }
}

}  // namespace
}  // namespace zv::fair
