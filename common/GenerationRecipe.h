// The whole recipe of a generated map: the layout, the seed of the random generator at the
// start of the run and the value each dialog field stored. Both front ends print it as the
// command line that makes the same map again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Seeds.h"

namespace zv {

struct FieldAnswer {
  std::string name;   // the field's option name ("planets", "map-radius", ...)
  std::string value;  // as stored: a number, or a choice's short name

  friend bool operator==(const FieldAnswer&, const FieldAnswer&) = default;
};

struct GenerationRecipe {
  std::string layout;  // "circle", "oldstyle", ...
  uint32_t seed = 0;
  std::vector<FieldAnswer> answers;  // in the order the layout asked them

  friend bool operator==(const GenerationRecipe&, const GenerationRecipe&) = default;
};

// "--map-radius 1000": one answer as the option that gives it.
std::string OptionText(std::string_view name, std::string_view value);

// "zvmap generate circle --seed 0x1A2B3C4D --planets 500 --map-radius 1000 ..."
std::string ReproducingLine(const GenerationRecipe& recipe);

}  // namespace zv
