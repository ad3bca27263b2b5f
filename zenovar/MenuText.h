// The texts of the main screen's menu, each table under its own name: the buttons of the
// three tabs, the race names, the homeworld arrangements and the wormhole presets. The
// trailing spaces belong to the texts (they are drawn and offered as they stand).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/RaceNames.h"
#include "generators/HomeworldMode.h"

namespace zv {

inline constexpr std::array<std::string_view, 5> MapTabButtons = {
    "LOAD -  F3", "SAVE -  F2", "Load .ZVR", "Save .ZVR", "QUIT - ESC"};
inline constexpr std::array<std::string_view, 8> LayoutTabButtons = {
    "Old Style", "Circle", "Circle of Galaxies", "with Centralgalaxy", "Different Galaxies",
    "Spiral Galaxy", "Ring Galaxy", "Zyr's Echo Cluster"};
inline constexpr std::array<std::string_view, 2> SpecialTabButtons = {"Homeworlds manual",
                                                                       "Wormholes manual"};

// The race names (RaceNames) live in common/, for the programs without a window too.

// Old Style's homeworld choice, in the order of its choice numbers 1..3; the generator core
// holds them with their short names.
inline constexpr std::array<std::string_view, 3> HomeworldArrangements = {
    HomeworldModeOptions[0].Label, HomeworldModeOptions[1].Label, HomeworldModeOptions[2].Label};

// The manual wormhole editor's presets, in the order of their choice numbers 1..4.
inline constexpr std::array<std::string_view, 4> WormholeStabilityPresets = {"stable  ", "unstable",
                                                                             "random  ", "manual  "};
inline constexpr std::array<std::string_view, 4> WormholeMassPresets = {"1000    ", "3000    ",
                                                                        "random  ", "manual  "};

// A table as the options of a choice field.
template <std::size_t N>
std::vector<std::string> ChoiceOptions(const std::array<std::string_view, N>& table) {
  return {table.begin(), table.end()};
}

}  // namespace zv
