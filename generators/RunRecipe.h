// The recipe of a run as both front ends report it: the layout's name, the seed at the start
// of the run and what each field stored, so the window's line and zvmap's are the same.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/GenerationRecipe.h"
#include "generators/GeneratorCore.h"

namespace zv {

// A number field's value, or a choice's short name.
GenerationRecipe RecipeOf(std::string_view layout, uint32_t seed, const StoredValues& stored);

}  // namespace zv
