// The Old Style layout: planets scattered uniformly over a square around the map centre,
// homeworlds in one of the three arrangements, wormholes with ends anywhere in the square.
#include "generators/Generators.h"
#include "generators/LayoutSupport.h"

namespace zv {
namespace {

// Scatters planets and wormhole ends over a square centred on MapCenter and has the homeworlds
// placed in the chosen arrangement. The size must be asked before the fields whose upper bounds
// are worked out from it, and the questions close before the first draw. Planets come first, then
// homeworlds, then wormholes; planets and wormhole ends draw from one random sequence, so changing
// that order changes the map a seed gives.
constexpr Field SizeOfMap = NumberField("size-of-map", "size of map", 1000, 4000, 2000);
constexpr Field Homeworlds = ChoiceField("homeworlds", "homeworlds", HomeworldModeOptions);
// For a size of 1000 the maximum is 1000 / 2 - 100 = 400, below the first value of 500, so a table
// run without an answer stores 400.
constexpr Field HomeworldRadius = NumberField(
    "homeworld-radius", "homeworld radius", 100,
    {"size-of-map / 2 - 100", [](const StoredValues& v) { return v.Get("size-of-map") / 2 - 100; }}, 500,
    "homeworlds = circle");
constexpr Field BorderDistance = NumberField(
    "min-border-distance", "min hw-border dist", 0,
    {"size-of-map / 10", [](const StoredValues& v) { return v.Get("size-of-map") / 10; }}, 0, "homeworlds = random");
constexpr Field HomeworldDistance = NumberField(
    "min-homeworld-distance", "min homeworld dist", 0,
    {"size-of-map / 4", [](const StoredValues& v) { return v.Get("size-of-map") / 4; }}, 0, "homeworlds = random");

constexpr const Field* Fields[] = {&layout::PlanetsField, &SizeOfMap,      &layout::WormholesField, &Homeworlds,
                                   &HomeworldRadius,      &BorderDistance, &HomeworldDistance};

}  // namespace

FieldList OldStyleFields() { return Fields; }

Outcome OldStyleLayout(Generation& gen) {
  MapHeader& header = gen.map.Header;
  // Both stay 0 in the arrangement that asks for neither. The distance is a radius in circle mode
  // and a minimum spacing in random mode.
  uint16_t distance = 0;
  uint16_t border = 0;

  header.PlanetCount = gen.ask.Ask(layout::PlanetsField);
  header.MapSize = gen.ask.Ask(SizeOfMap);
  const int32_t size = header.MapSize;
  header.WormholeCount = gen.ask.Ask(layout::WormholesField);
  const auto mode = static_cast<HomeworldMode>(gen.ask.Ask(Homeworlds));
  if (mode == HomeworldMode::Circle) {
    distance = gen.ask.Ask(HomeworldRadius);
  } else if (mode == HomeworldMode::Random) {
    border = gen.ask.Ask(BorderDistance);
    distance = gen.ask.Ask(HomeworldDistance);
  }
  gen.ask.Close();

  // For size 2000 the draws are 0 to 1999, so coordinates run from MapCenter - 1000 to MapCenter +
  // 999.
  const int32_t corner = MapCenter - size / 2;
  auto squareCoordinate = [&] { return static_cast<int32_t>(gen.random(static_cast<uint32_t>(size))) + corner; };

  const int n = header.PlanetCount;
  gen.progress.Open("creating planets");
  // Slots 1 to RaceCount are left for the homeworlds.
  for (int i = RaceCount + 1; i <= n; ++i) {
    gen.progress.Step(i, n);
    const int32_t x = squareCoordinate();
    const int32_t y = squareCoordinate();
    layout::SetPlanet(gen.map, i, {x, y});
  }
  gen.progress.Close();

  // A break of the placement has already spread the homeworlds; the layout goes on.
  if (PlaceHomeworlds(gen, mode, distance, border) == Outcome::OverBudget) return Outcome::OverBudget;

  CreateWormholes(gen, header.WormholeCount, [&] {
    const int32_t x = squareCoordinate();
    const int32_t y = squareCoordinate();
    return std::pair{x, y};
  });
  return Outcome::Finished;
}

}  // namespace zv
