// A map as zvmap carries it between its sources and sinks: the map record, how many planet
// records the source held, the recipe when the map was generated, the repair when its
// homeworlds were moved by zvmap rebalance, and the planet names when the source had them.
#pragma once

#include <optional>
#include <vector>

#include "analysis/Rebalance.h"
#include "common/GenerationRecipe.h"
#include "common/MapRecord.h"
#include "common/PlanetNames.h"
#include "zvmap/Outcome.h"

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
  // From a JSON map's names or a game directory's PLANET.NM, as the 10000 bytes of the file.
  std::optional<NameTable> names;
  // A game directory's PLANET.NM that is there but gives no names: the file and why. The
  // commands that carry names refuse such a source; the others do not look at names.
  std::optional<Failure> namesFailure;
  std::optional<RebalanceRecord> rebalanced;
};

}  // namespace zv::zvmap
