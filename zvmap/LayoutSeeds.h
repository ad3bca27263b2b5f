// A layout with its answers as the generation function of the seed search: each seed's
// headless run, its map and the line that makes it again; a run that stops at the batch
// budget is reported as stopped, a refused answer as a failure.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "analysis/Rebalance.h"
#include "analysis/SeedSearch.h"
#include "common/GenerationRecipe.h"
#include "generators/GeneratorCore.h"

namespace zv::zvmap {

// The layout and answers must outlive the function.
fair::GenerateSeed SeedRunsOf(const LayoutInfo& layout, const Answers& answers);

// One seed's map made again with the recipe it came from; nullopt with the reason where the
// run does not finish.
struct MadeMap {
  MapData map;
  GenerationRecipe recipe;
};
std::optional<MadeMap> MakeMap(const LayoutInfo& layout, const Answers& answers, uint32_t seed, std::string& error);
// A recipe made by this program again; nullopt where its layout is unknown or the run fails.
std::optional<MapData> MakeMap(const GenerationRecipe& recipe);

// What a recipe asked of the homeworlds, for the repair to keep.
fair::HomeworldRules RulesOf(const GenerationRecipe& recipe);

}  // namespace zv::zvmap
