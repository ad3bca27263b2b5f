// The fairness measures of a map, race by race: the distance to the nearest rival, the
// planets within reach, the territory of nearest planets and the distance to a wormhole,
// with their summaries and the findings that make a map unfair whatever the numbers say.
// Every comparison is made on exact integers (squared distances, territory in whole units),
// so no rounding decides a result.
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

// An exact ratio num / den. For distances both are squares and the ratio shown is its root.
struct Ratio {
  uint64_t num = 0;
  uint64_t den = 1;
  bool squared = false;

  double Value() const;
  friend std::strong_ordering operator<=>(const Ratio& a, const Ratio& b);
  friend bool operator==(const Ratio& a, const Ratio& b) { return (a <=> b) == 0; }
};

enum class MeasureKind { Rival, Reach, Territory, Wormhole };

struct MeasureId {
  MeasureKind kind = MeasureKind::Territory;
  uint32_t radius = 0;  // for Reach

  std::string Name() const;  // "rival", "reach-200", "territory", "wormhole"
  friend bool operator==(const MeasureId&, const MeasureId&) = default;
};

// "territory", "rival", "wormhole" or "reach-R" with R a whole number up to MaxReach.
std::optional<MeasureId> ParseMeasure(std::string_view text);
constexpr uint32_t MaxReach = 100000;

// One measure over the eleven races: the exact value per race (a squared distance, a count
// or territory units), none where the race has no value.
struct MeasureColumn {
  MeasureId id;
  std::array<std::optional<uint64_t>, RaceCount + 1> exact{};  // [1..11]

  bool Squared() const { return id.kind == MeasureKind::Rival || id.kind == MeasureKind::Wormhole; }
  // The value as people read it: a distance, a count, a number of planets.
  double Shown(uint64_t exactValue) const;
};

struct Summary {
  double min = 0, max = 0, mean = 0;
  Ratio balance;  // min / max; 1 where all are 0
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
  std::vector<uint32_t> reach;
  std::vector<MeasureColumn> columns;  // rival, reach-R for each R, territory, wormhole
  std::vector<Finding> findings;

  const MeasureColumn* Column(const MeasureId& id) const;
};

std::vector<uint32_t> DefaultReach();  // 100, 200

MapMeasures MeasureMap(const MapData& map, const std::vector<uint32_t>& reach = DefaultReach());

// The score of a map for a search: the balance of one measure, 0 where the map has findings
// or the measure has no value.
Ratio Score(const MapMeasures& measures, const MeasureId& by);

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
