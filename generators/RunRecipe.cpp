// The recipe of a run from the values its fields stored.
#include "generators/RunRecipe.h"

#include <string>

namespace zv {

GenerationRecipe RecipeOf(std::string_view layout, uint32_t seed, const StoredValues& stored) {
  GenerationRecipe recipe{std::string(layout), seed, {}};
  for (const StoredValue& v : stored.All()) {
    recipe.answers.push_back({std::string(v.Name), v.Option.empty() ? std::to_string(v.Value) : std::string(v.Option)});
  }
  return recipe;
}

}  // namespace zv
