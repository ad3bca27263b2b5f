// The frame of every generation run: a cleared planet table, the layout, the homeworld
// mixing and the planet check.
#include "generators/Generators.h"

namespace zv {

Outcome RunGeneration(Generation& gen, Layout layout) {
  gen.map.Planets.fill(PlanetRec{});
  const Outcome laidOut = layout(gen);
  if (gen.ask.Failed()) return Outcome::BadAnswer;
  if (laidOut == Outcome::OverBudget) return laidOut;
  MixHomeworlds(gen);
  return CheckPlanets(gen);
}

}  // namespace zv
