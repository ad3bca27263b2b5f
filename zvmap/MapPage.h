// The map page: one self-contained HTML file (styles, script and the map as SVG inline, no
// request of its own) that shows a map to people in a browser: zoom and pan, each planet's
// number, name and position, a search, switchable layers; for the host also the homeworlds,
// the territory, reach circles and the fairness report's table, the recipe, and the
// SHA-256 of the host files a save writes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/PlanetNames.h"
#include "zvmap/MapDocument.h"

namespace zv::zvmap {

struct PageNames {
  NameTable table;
  std::string source;  // where they came from, as the page says it ("the stock names")
};

struct PageOptions {
  std::string title;
  // For the players: no homeworlds, territory, race table or recipe.
  bool players = false;
  bool wormholes = true;
  std::vector<uint32_t> reach;  // the reach-R measures and circles
};

std::string BuildMapPage(const MapDocument& document, const PageNames& names, const PageOptions& options);

}  // namespace zv::zvmap
