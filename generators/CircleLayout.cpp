// The Circle layout: planets spread evenly over a disc, the homeworlds on a smaller circle
// at equal angles, random wormholes within the disc.
#include <cmath>

#include "generators/Generators.h"
#include "generators/LayoutSupport.h"

namespace zv {
namespace {

constexpr Field HomeworldRadius = NumberField(
    "homeworld-radius", "homeworld radius", 100,
    {"map-radius - 100", [](const StoredValues& v) { return v.Get("map-radius") - 100; }}, 500);

constexpr const Field* Fields[] = {&layout::PlanetsField, &layout::MapRadiusField, &layout::WormholesField,
                                   &HomeworldRadius};

}  // namespace

FieldList CircleFields() { return Fields; }

Outcome CircleLayout(Generation& gen) {
  MapHeader& header = gen.map.Header;
  header.PlanetCount = gen.ask.Ask(layout::PlanetsField);
  const uint16_t radius = gen.ask.Ask(layout::MapRadiusField);
  header.MapSize = static_cast<uint16_t>(2 * radius);
  header.WormholeCount = gen.ask.Ask(layout::WormholesField);
  const uint16_t homeworldRadius = gen.ask.Ask(HomeworldRadius);
  gen.ask.Close();

  // The square root makes d squared nearly uniform, so the points cover the area evenly.
  auto discPoint = [&] {
    const uint32_t u = gen.random(radius);
    const int32_t d = layout::Round(std::sqrt(static_cast<double>(u * radius)));
    const auto a = static_cast<int32_t>(gen.random(360));
    const layout::Point offset = layout::PolarOffset(d, a);
    return layout::Point{MapCenter + offset.X, MapCenter + offset.Y};
  };

  layout::FillFromPointRule(gen, discPoint, homeworldRadius);
  return Outcome::Finished;
}

}  // namespace zv
