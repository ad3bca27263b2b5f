// A map as zvmap carries it between its sources and sinks: the map record, how many planet
// records the source held, the recipe when the map was generated, and the repair when its
// homeworlds were moved by zvmap rebalance.
#pragma once

#include <optional>
#include <vector>

#include "analysis/Rebalance.h"
#include "common/GenerationRecipe.h"
#include "common/MapRecord.h"

namespace zv::zvmap {

// The options of a repair and the homeworlds it moved.
struct RebalanceRecord {
  fair::RebalanceOptions options;
  std::vector<fair::HomeworldMove> moves;
  friend bool operator==(const RebalanceRecord&, const RebalanceRecord&) = default;
};

struct MapDocument {
  MapData map;
  // Planets 1 to this are the records the source held: all 500 from a game directory, the
  // standard map or a run, 1 to PlanetCount from a .ZVR, as many as a JSON map lists.
  int planetRecords = MaxPlanets;
  std::optional<GenerationRecipe> recipe;
  std::optional<RebalanceRecord> rebalanced;
};

}  // namespace zv::zvmap
