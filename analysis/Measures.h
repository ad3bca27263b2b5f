// The fairness measures of a map, race by race: what a race can take early without a fight
// (safe and contested planets near home, territory weighted by nearness, planets in reach),
// how crowded its start is (rivals near it, the nearest rival), its wormholes, with their
// summaries and the findings that make a map unfair whatever the numbers say; and the score
// of a map over several measures. Every comparison is made on exact integers (squared
// distances, counts, territory in whole units), so no rounding decides a result.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/MapRecord.h"

namespace zv::fair {

// A planet equally near to k homeworlds counts 1/k to each; 27720 is the least common
// multiple of 1 to 12, so every share of up to eleven races is a whole number of units.
constexpr uint64_t TerritoryUnits = 27720;

// An exact ratio num / den, at most 1 for a balance. For distances both are squares and the
// ratio shown is its root; a squared and a plain ratio compare exactly (the plain one squared).
struct Ratio {
  uint64_t num = 0;
  uint64_t den = 1;
  bool squared = false;

  double Value() const;
  friend std::strong_ordering operator<=>(const Ratio& a, const Ratio& b);
  friend bool operator==(const Ratio& a, const Ratio& b) { return (a <=> b) == 0; }
};

enum class MeasureKind {
  Rival,          // distance to the nearest other homeworld
  Rivals,         // other homeworlds within R
  Reach,          // planets within R
  Safe,           // planets within R nearer to this homeworld than to any other by the margin
  Contested,      // planets within R safe for nobody
  Territory,      // planets whose nearest homeworld it is
  NearTerritory,  // territory weighted by nearness
  Wormhole,       // distance to the nearest wormhole end
  Wormholes,      // wormhole ends within R
};

struct MeasureId {
  MeasureKind kind = MeasureKind::Territory;
  uint32_t radius = 0;  // R of the measures "-R"

  // "rival", "rivals-300", "reach-200", "safe-300", "contested-300", "territory",
  // "near-territory", "wormhole", "wormholes-300"
  std::string Name() const;
  bool HasRadius() const;
  // Whether a race is better off with more of it (safe, reach, territory, rival distance,
  // wormholes near) or with less (contested, rivals, the distance to a wormhole).
  bool MoreIsBetter() const;
  friend bool operator==(const MeasureId&, const MeasureId&) = default;
};

constexpr uint32_t MaxReach = 100000;
// One of the names above with R a whole number from 0 to MaxReach.
std::optional<MeasureId> ParseMeasure(std::string_view text);
// A comma-separated list of measures, each given once; nullopt with the reason.
std::optional<std::vector<MeasureId>> ParseMeasureList(std::string_view text, std::string& error);
std::string MeasureListText(const std::vector<MeasureId>& ids);  // "near-territory,safe-300"
constexpr std::size_t MaxScoreMeasures = 16;  // measures in one score

// What the measures other than their radius depend on.
struct MeasureSettings {
  // The margin of safe-R as a reduced fraction: a planet is safe for a race when
  // marginDen² · d(other)² ≥ marginNum² · d(own)² for every other homeworld.
  uint32_t marginNum = 5, marginDen = 4;
  // near-territory: weight 1 up to nearFull, falling linearly in d² to 0 at nearZero.
  uint32_t nearFull = DefaultNearFull(), nearZero = DefaultNearZero();

  static constexpr uint32_t DefaultNearFull() { return 150; }
  static constexpr uint32_t DefaultNearZero() { return 350; }
  std::string MarginText() const;  // "1.25"
  // The denominator of near-territory's exact values: TerritoryUnits · (nearZero² − nearFull²).
  uint64_t NearDenominator() const;
  friend bool operator==(const MeasureSettings&, const MeasureSettings&) = default;
};
constexpr uint32_t MaxMarginHundredths = 1000;  // 10.00
// "1.25": 1.00 to 10.00 with at most two decimals; nullopt for anything else.
std::optional<std::pair<uint32_t, uint32_t>> ParseMargin(std::string_view text);

// One measure over the eleven races: the exact value per race (a squared distance, a count,
// or units of 1/denominator), none where the race has no value.
struct MeasureColumn {
  MeasureId id;
  std::array<std::optional<uint64_t>, RaceCount + 1> exact{};  // [1..11]
  uint64_t denominator = 1;  // territory: TerritoryUnits; near-territory: NearDenominator()

  bool Squared() const { return id.kind == MeasureKind::Rival || id.kind == MeasureKind::Wormhole; }
  bool Count() const;  // shown as a whole number
  // The value as people read it: a distance, a count, a number of planets.
  double Shown(uint64_t exactValue) const;
};

struct Summary {
  double min = 0, max = 0, mean = 0;
  // min / max; 1 where all are equal. None where more is better and every race has 0: the
  // map has nothing of it to measure.
  std::optional<Ratio> balance;
  std::optional<double> jain;  // (Σx)² / (n·Σx²), shown only; none where all are 0
  int worstOff = 0;  // the race with the least (more is better) or most, first of equals; 0 where all are equal
  bool NothingToMeasure() const { return !balance; }
};
// None where no race has a value.
std::optional<Summary> Summarize(const MeasureColumn& column);

enum class FindingKind { SharedHomeworld, HomeworldOutside, SharedPosition };

struct Finding {
  FindingKind kind;
  std::vector<int> races;      // SharedHomeworld: the races; HomeworldOutside: the race
  std::vector<int> planets;    // SharedHomeworld, HomeworldOutside: the planet; SharedPosition: all of them
  uint16_t x = 0, y = 0;       // SharedPosition
  int planetCount = 0;         // HomeworldOutside: the map's N

  std::string Text() const;
  std::string ShortText() const;  // races by number only, for a narrow table
  std::string_view KindName() const;  // "shared-homeworld", "homeworld-outside", "shared-position"
};

struct RaceHomeworld {
  uint16_t planet = 0;
  bool onMap = false;  // planet lies within 1..N
  uint16_t x = 0, y = 0;
};

struct MapMeasures {
  int planetCount = 0;  // N: PlanetCount, at most 500
  std::array<RaceHomeworld, RaceCount + 1> homeworlds{};  // [1..11]
  std::vector<uint32_t> reach;  // the R of the report's measures
  MeasureSettings settings;
  std::vector<MeasureColumn> columns;  // in the order asked
  std::vector<Finding> findings;

  const MeasureColumn* Column(const MeasureId& id) const;
};

// 200, 300: the early game, a few turns out from home.
std::vector<uint32_t> DefaultReach();
// The report's measures for the distances R: rival, rivals-R, reach-R, safe-R, contested-R,
// territory, near-territory, wormhole, wormholes-R (each R in the order given).
std::vector<MeasureId> ReportMeasures(const std::vector<uint32_t>& reach);

// The given measures, in their order.
MapMeasures MeasureMap(const MapData& map, const std::vector<MeasureId>& ids, const MeasureSettings& settings);
// The report's measures for reach.
MapMeasures MeasureMap(const MapData& map, const std::vector<uint32_t>& reach = DefaultReach(),
                       const MeasureSettings& settings = {});

// The score of a map for a search over several measures: their balances, lowest first.
// One score is better than another when its lowest balance is higher, then its next lowest,
// and so on. A map with findings scores 0 in every balance, and so does a measure with
// nothing to measure.
struct MapScore {
  std::vector<Ratio> balances;  // ascending
  Ratio Lowest() const { return balances.empty() ? Ratio{} : balances.front(); }
  friend std::strong_ordering operator<=>(const MapScore& a, const MapScore& b);
  friend bool operator==(const MapScore& a, const MapScore& b) { return (a <=> b) == 0; }
};
// The map must have been measured with every measure of by.
MapScore ScoreOf(const MapMeasures& measures, const std::vector<MeasureId>& by);
// Measures what by needs and scores it.
MapScore ScoreMap(const MapData& map, const std::vector<MeasureId>& by, const MeasureSettings& settings);

// The default score: the list that, over 1 000 maps of every layout, leaves the fewest of
// its best 1 % unfair by another early-game measure (bench/fair_default prints the table).
std::vector<MeasureId> DefaultScore();

// The races at the smallest squared distance from (x, y) among the given sites, as a bit
// mask (bit r for race r); sites not present take no part. Shared by the territory measure
// and the territory picture.
struct Sites {
  std::array<int64_t, RaceCount + 1> x{}, y{};
  std::array<bool, RaceCount + 1> present{};
};
uint32_t NearestRaces(const Sites& sites, int64_t x, int64_t y);
// The homeworld positions of the races whose homeworld is one of the planets 1 to N.
Sites HomeworldSites(const MapData& map);
// The one race of a mask, 0 for none or several.
int OnlyRace(uint32_t mask);

}  // namespace zv::fair
