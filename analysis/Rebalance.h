// The repair of a map's starts: homeworlds moved to other planets near their places so that
// the map's score rises, with every planet and wormhole left where it is. A deterministic
// local search (moves and swaps tried in a fixed order, each kept only when the score rises),
// bounded by a number of steps, so the same map and options always give the same result.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/Measures.h"
#include "common/MapRecord.h"

namespace zv::fair {

struct RebalanceOptions {
  uint32_t radius = 150;  // a homeworld stays within this of its place in the input
  uint64_t budget = DefaultBudget();  // scores worked out, at most
  std::vector<MeasureId> by = DefaultScore();
  MeasureSettings settings;

  // Enough for a 500-planet map to settle, and under a second.
  static constexpr uint64_t DefaultBudget() { return 4000; }
  friend bool operator==(const RebalanceOptions&, const RebalanceOptions&) = default;
};
constexpr uint32_t MaxRebalanceRadius = 100000;
constexpr uint64_t MaxRebalanceBudget = 100000000;

// What the input's recipe asks of homeworlds, where it has the answers (Old Style with random
// homeworlds): the border and the distance the generator kept, in its own terms.
struct HomeworldRules {
  std::optional<uint32_t> minBorderDistance;    // from each side of the map's square
  std::optional<uint32_t> minHomeworldDistance;  // on at least one axis
};

struct HomeworldMove {
  int race = 0;
  uint16_t from = 0, to = 0;  // planet ids
  friend bool operator==(const HomeworldMove&, const HomeworldMove&) = default;
};

struct RebalanceResult {
  MapData map;  // the input with the new homeworld ids
  MapScore before, after;
  std::vector<HomeworldMove> moves;  // races in order, only those that moved
  uint64_t steps = 0;                // scores worked out
  bool Improved() const { return after > before; }
};

RebalanceResult Rebalance(const MapData& map, const RebalanceOptions& options, const HomeworldRules& rules = {});

}  // namespace zv::fair
