// The registry of the seven layouts and the headless generation run.
#include <algorithm>

#include "generators/GeneratorCore.h"

namespace zv {

// Keeps a table of layouts, each entry joining a lookup name, a title, a run function and a field
// list, and runs one of them from given answers. GenerateMap first refuses answers that name no
// field of the layout, then ties map, random generator, questions and progress together in one
// Generation, hands it to RunGeneration and gathers the result from them. The table is static, so
// pointers from FindLayout stay valid.
std::span<const LayoutInfo> Layouts() {
  static const LayoutInfo layouts[] = {
      {"oldstyle", "Old Style", OldStyleLayout, OldStyleFields()},
      {"circle", "Circle", CircleLayout, CircleFields()},
      {"circle-of-galaxies", "Circle of Galaxies", CircleOfGalaxiesLayout, CircleOfGalaxiesFields()},
      {"central-galaxy", "with Centralgalaxy", CentralGalaxyLayout, CentralGalaxyFields()},
      {"different-galaxies", "Different Galaxies", DifferentGalaxiesLayout, DifferentGalaxiesFields()},
      {"spiral", "Spiral Galaxy", SpiralGalaxyLayout, SpiralGalaxyFields()},
      {"ring", "Ring Galaxy", RingGalaxyLayout, RingGalaxyFields()},
  };
  return layouts;
}

const LayoutInfo* FindLayout(std::string_view name) {
  for (const LayoutInfo& layout : Layouts())
    if (layout.Name == name) return &layout;
  return nullptr;
}

std::string DescribeField(const Field& field) {
  std::string line = std::string(field.Name) + "  \"" + std::string(field.Label) + "\"  ";
  if (field.Type == Field::Kind::Choice) {
    for (std::size_t i = 0; i < field.Options.size(); ++i) {
      if (i > 0) line += " | ";
      // Options count from 1 because a table answer may give that number and Ask returns it.
      line += std::to_string(i + 1) + " " + std::string(field.Options[i].Name);
    }
    line += "  first 1";
  } else {
    // A computed bound prints its expression, since no answers exist here: "100..size-of-map / 2 -
    // 100  first 500".
    line += field.Min.Describe() + ".." + field.Max.Describe() + "  first " + field.First.Describe();
  }
  if (!field.AskedWhen.empty()) line += "  when " + std::string(field.AskedWhen);
  return line;
}

GenerationResult GenerateMap(const LayoutInfo& layout, uint32_t seed, const Answers& answers, MapData& map,
                             const StepBudget& budget) {
  GenerationResult result;
  for (const auto& answer : answers) {
    // A named variable, not a structured binding: clang 14 (the fuzz build) cannot capture one.
    const std::string& name = answer.first;
    // Checked before anything is drawn, so a misspelt name leaves the map untouched. A known field
    // that the run does not ask for passes here and turns up in Unasked instead.
    const bool known = std::any_of(layout.Fields.begin(), layout.Fields.end(),
                                   [&](const Field* field) { return field->Name == name; });
    if (!known) {
      result.Status = Outcome::BadAnswer;
      result.Error = std::string(layout.Name) + " has no field " + name;
      return result;
    }
  }

  Random random(seed);
  TableQuestions ask(answers);
  BatchProgress progress(budget);
  Generation gen{map, random, ask, progress};
  result.Status = RunGeneration(gen, layout.Run);
  // Taken whatever the status, so a stopped run still reports the values stored up to then.
  result.Values = ask.Stored();
  result.Unasked = ask.Unasked();
  result.Messages = progress.Messages();
  if (result.Status == Outcome::BadAnswer) result.Error = ask.Error();
  if (result.Status == Outcome::OverBudget) {
    result.Loop = progress.Exceeded();
    result.Error = progress.ExceededReason();
  }
  return result;
}

}  // namespace zv
