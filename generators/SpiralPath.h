// The tracing of the Spiral Galaxy layout, apart from its dialog and homeworld swaps, so
// the passes of the path can be looked at on their own.
#pragma once

#include <vector>

#include "generators/Generation.h"

namespace zv {

// Lays planets 1 to PlanetCount along the spiral for a map of side MapSize, under the
// progress box "creating planets". Returns the planet numbers at which a pass ended.
std::vector<int> TraceSpiral(Generation& gen);

}  // namespace zv
