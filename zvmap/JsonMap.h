// The JSON map format ("format": "zenovar-map", "version": 2), described in
// docs/json-map-format.md: the header fields, the planet records, the homeworlds, the
// wormholes with their stored instability bytes, the recipe of a generated map, and (from
// version 2) the planet names.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "zvmap/MapDocument.h"
#include "zvmap/Outcome.h"

namespace zv::zvmap {

constexpr const char* JsonMapFormat = "zenovar-map";
// The version written; version 1, the same without names, is read too.
constexpr int JsonMapVersion = 2;
// Far above any real map (500 planets take about 20 KB).
constexpr std::size_t MaxJsonMapBytes = 4 << 20;

// One planet and one wormhole a line, so that maps compare well with diff.
std::string EncodeJsonMap(const MapDocument& document);

// Checks every type, range and count; a failure's `what` is the JSON path of the first
// fault ("planets[17].x", 0-based indices as in JSON) and its `why` the fault. Planets on
// one position and two races on one planet are accepted, as the other readers accept them.
Result<MapDocument> DecodeJsonMap(std::string_view text);

}  // namespace zv::zvmap
