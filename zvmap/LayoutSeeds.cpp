// Seeds of one layout run headless, one generation per call, nothing shared between calls.
#include "zvmap/LayoutSeeds.h"

#include <string>

namespace zv::zvmap {

GenerationRecipe RecipeOf(const LayoutInfo& layout, uint32_t seed, const StoredValues& values) {
  GenerationRecipe recipe{std::string(layout.Name), seed, {}};
  for (const StoredValue& v : values.All())
    recipe.answers.push_back({std::string(v.Name), v.Option.empty() ? std::to_string(v.Value) : std::string(v.Option)});
  return recipe;
}

fair::GenerateSeed SeedRunsOf(const LayoutInfo& layout, const Answers& answers) {
  return [&layout, &answers](uint32_t seed) {
    fair::SeedRun run;
    InitMapHeader(run.map.Header);
    const GenerationResult result = GenerateMap(layout, seed, answers, run.map);
    switch (result.Status) {
      case Outcome::Finished:
        run.line = ReproducingLine(RecipeOf(layout, seed, result.Values));
        return run;
      case Outcome::OverBudget: return fair::SeedRun{fair::SeedRun::Kind::Stopped, {}, {}, result.Error};
      case Outcome::UserBreak:
      case Outcome::BadAnswer: break;
    }
    return fair::SeedRun{fair::SeedRun::Kind::Failed, {}, {}, result.Error};
  };
}

}  // namespace zv::zvmap
