// Seeds of one layout run headless, one generation per call, nothing shared between calls.
#include "zvmap/LayoutSeeds.h"

#include <charconv>
#include <string>

#include "common/GenerationRecipe.h"
#include "generators/RunRecipe.h"

namespace zv::zvmap {

// The returned function captures references, not copies. Each call fills a new SeedRun, so a run
// starts from a fresh header whatever seed came before.
fair::GenerateSeed SeedRunsOf(const LayoutInfo& layout, const Answers& answers) {
  return [&layout, &answers](uint32_t seed) {
    fair::SeedRun run;
    InitMapHeader(run.map.Header);
    const GenerationResult result = GenerateMap(layout, seed, answers, run.map);
    switch (result.Status) {
      case Outcome::Finished:
        // The line is built from the values the run reports, not from the answers passed in.
        run.line = ReproducingLine(RecipeOf(layout.Name, seed, result.Values));
        return run;
      // The map and line are left empty, so a half-made map does not reach the search.
      case Outcome::OverBudget: return fair::SeedRun{fair::SeedRun::Kind::Stopped, {}, {}, result.Error};
      case Outcome::UserBreak:
      case Outcome::BadAnswer: break;
    }
    return fair::SeedRun{fair::SeedRun::Kind::Failed, {}, {}, result.Error};
  };
}

// Writes error only when it returns nullopt; after a success the caller's string is unchanged.
std::optional<MadeMap> MakeMap(const LayoutInfo& layout, const Answers& answers, uint32_t seed, std::string& error) {
  MadeMap made;
  InitMapHeader(made.map.Header);
  const GenerationResult result = GenerateMap(layout, seed, answers, made.map);
  if (!result.Ok()) {
    error = result.Error;
    return std::nullopt;
  }
  made.recipe = RecipeOf(layout.Name, seed, result.Values);
  return made;
}

std::optional<MapData> MakeMap(const GenerationRecipe& recipe) {
  const LayoutInfo* layout = FindLayout(recipe.layout);
  if (layout == nullptr) return std::nullopt;
  Answers answers;
  for (const FieldAnswer& a : recipe.answers) answers[a.name] = a.value;
  std::string error;
  auto made = MakeMap(*layout, answers, recipe.seed, error);
  // The rerun must report the very recipe it was given, so a recipe whose values come out
  // differently gives nullopt instead of another map. The reason in error is dropped here.
  if (!made || !(made->recipe == recipe)) return std::nullopt;
  return made->map;
}

fair::HomeworldRules RulesOf(const GenerationRecipe& recipe) {
  fair::HomeworldRules rules;
  for (const FieldAnswer& a : recipe.answers) {
    std::optional<uint32_t>* rule = a.name == "min-border-distance"      ? &rules.minBorderDistance
                                    : a.name == "min-homeworld-distance" ? &rules.minHomeworldDistance
                                                                         : nullptr;
    if (rule == nullptr) continue;
    uint32_t value = 0;
    const auto [end, ec] = std::from_chars(a.value.data(), a.value.data() + a.value.size(), value);
    // from_chars stops at the first character it cannot use, so "12x" parses as 12 with end short
    // of the text. Requiring the full length leaves the rule unset for that, and ec does so for
    // empty, negative or overflowing text.
    if (ec == std::errc() && end == a.value.data() + a.value.size()) *rule = value;
  }
  return rules;
}

}  // namespace zv::zvmap
