// Where zvmap takes a map from, told by the argument: a game directory (its host files and
// PLANET.NM when it is there), a
// .ZVR file (any letter case), a JSON map (.json), or the word "standard" for the built-in
// standard map, or "-" for standard input. The readers are those of the other programs, with their decisions; only a
// directory without a usable map is an error here, where the window falls back to the
// standard map.
#pragma once

#include <istream>
#include <string>

#include "zvmap/MapDocument.h"
#include "zvmap/Outcome.h"

namespace zv::zvmap {

enum class MapKind { GameDirectory, MapFile, JsonMap, Standard, StandardInput };

// By the text alone: "standard", "-", a name ending in .zvr or .json (any letter case), else
// a directory.
MapKind KindOfArgument(const std::string& argument);

// What "-" reads: a .ZVR when the bytes begin with its signature, else a JSON map; bounded
// at 4 MiB as a JSON map file is.
struct StandardInput {
  std::istream* stream = nullptr;  // std::cin when null
};

Result<MapDocument> LoadMapSource(const std::string& argument, const StandardInput& input = {});

}  // namespace zv::zvmap
