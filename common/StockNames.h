// The built-in table of 500 stock planet names: the default when PLANET.NM cannot be read,
// and what "[O] use original names" puts back.
#pragma once

#include "common/PlanetNames.h"

namespace zv {

const NameTable& StockNames();

}  // namespace zv
