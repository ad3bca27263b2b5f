// The recipe of a generated map as text: the seed in hex and the reproducing command line.
#include "common/GenerationRecipe.h"

namespace zv {

std::string OptionText(std::string_view name, std::string_view value) {
  std::string text = "--";
  text += name;
  text += ' ';
  text += value;
  return text;
}

std::string ReproducingLine(const GenerationRecipe& recipe) {
  std::string line = "zvmap generate " + recipe.layout + " --seed " + FormatSeed(recipe.seed);
  for (const FieldAnswer& answer : recipe.answers) line += " " + OptionText(answer.name, answer.value);
  return line;
}

}  // namespace zv
