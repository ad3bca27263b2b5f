// The recipe of a generated map as text: the seed in hex and the reproducing command line.
#include "common/GenerationRecipe.h"

#include <charconv>
#include <cstdio>

namespace zv {

std::string FormatSeed(uint32_t seed) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(seed));
  return text;
}

std::optional<uint32_t> ParseSeed(std::string_view text) {
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  // from_chars would take a sign for base 10; a seed has none.
  if (text.empty() || text[0] == '-' || text[0] == '+') return std::nullopt;
  uint32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string ReproducingLine(const GenerationRecipe& recipe) {
  std::string line = "zvmap generate " + recipe.layout + " --seed " + FormatSeed(recipe.seed);
  for (const FieldAnswer& answer : recipe.answers) line += " --" + answer.name + " " + answer.value;
  return line;
}

}  // namespace zv
