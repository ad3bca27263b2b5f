// A map as zvmap carries it between its sources and sinks: the map record, how many planet
// records the source held, and the recipe when the map was generated.
#pragma once

#include <optional>

#include "common/GenerationRecipe.h"
#include "common/MapRecord.h"

namespace zv::zvmap {

struct MapDocument {
  MapData map;
  // Planets 1 to this are the records the source held: all 500 from a game directory, the
  // standard map or a run, 1 to PlanetCount from a .ZVR, as many as a JSON map lists.
  int planetRecords = MaxPlanets;
  std::optional<GenerationRecipe> recipe;
};

}  // namespace zv::zvmap
