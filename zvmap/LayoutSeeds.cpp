// Seeds of one layout run headless, one generation per call, nothing shared between calls.
#include "zvmap/LayoutSeeds.h"

#include <string>

#include "common/GenerationRecipe.h"
#include "generators/RunRecipe.h"

namespace zv::zvmap {

fair::GenerateSeed SeedRunsOf(const LayoutInfo& layout, const Answers& answers) {
  return [&layout, &answers](uint32_t seed) {
    fair::SeedRun run;
    InitMapHeader(run.map.Header);
    const GenerationResult result = GenerateMap(layout, seed, answers, run.map);
    switch (result.Status) {
      case Outcome::Finished:
        run.line = ReproducingLine(RecipeOf(layout.Name, seed, result.Values));
        return run;
      case Outcome::OverBudget: return fair::SeedRun{fair::SeedRun::Kind::Stopped, {}, {}, result.Error};
      case Outcome::UserBreak:
      case Outcome::BadAnswer: break;
    }
    return fair::SeedRun{fair::SeedRun::Kind::Failed, {}, {}, result.Error};
  };
}

}  // namespace zv::zvmap
