// The Ring Galaxy layout: planets in a ring between the centre radius and the map radius,
// denser towards the outside, the homeworlds on a circle inside it, wormholes joining
// random points of the ring.
#include <cmath>

#include "generators/Generators.h"
#include "generators/LayoutSupport.h"

namespace zv {

namespace {

// Draws points in polar form between two radii and hands that rule, with the homeworld radius, to
// FillFromPointRule. The fields must be asked in order, since center radius is bounded by map
// radius, and homeworld radius by both. With a map radius of 1000, center radius ranges from 100
// to 900 and starts at 600, which makes the homeworld radius start at 800.
constexpr Field CentreRadius = NumberField(
    "center-radius", "center radius", 100,
    {"map-radius - 100", [](const StoredValues& v) { return v.Get("map-radius") - 100; }},
    {"map-radius - 400", [](const StoredValues& v) { return v.Get("map-radius") - 400; }});
constexpr Field HomeworldRadius = NumberField(
    "homeworld-radius", "homeworld radius",
    {"center-radius", [](const StoredValues& v) { return v.Get("center-radius"); }},
    {"map-radius", [](const StoredValues& v) { return v.Get("map-radius"); }},
    {"(center-radius + map-radius) / 2",
     [](const StoredValues& v) { return (v.Get("center-radius") + v.Get("map-radius")) / 2; }});

constexpr const Field* Fields[] = {&layout::PlanetsField, &layout::MapRadiusField, &CentreRadius,
                                   &layout::WormholesField, &HomeworldRadius};

}  // namespace

FieldList RingGalaxyFields() { return Fields; }

Outcome RingGalaxyLayout(Generation& gen) {
  MapHeader& header = gen.map.Header;
  header.PlanetCount = gen.ask.Ask(layout::PlanetsField);
  const uint16_t radius = gen.ask.Ask(layout::MapRadiusField);
  const uint16_t centreRadius = gen.ask.Ask(CentreRadius);
  header.MapSize = static_cast<uint16_t>(2 * radius);
  header.WormholeCount = gen.ask.Ask(layout::WormholesField);
  const uint16_t homeworldRadius = gen.ask.Ask(HomeworldRadius);
  gen.ask.Close();

  const uint32_t width = static_cast<uint32_t>(radius - centreRadius);
  auto ringPoint = [&] {
    const uint32_t u = gen.random(width);
    // The square root thins out the inner part: with width 400, u = 100 gives 200, so about a
    // quarter of the draws land in the inner half. The product fits 32 bits for widths up to
    // 65535.
    const int32_t d = centreRadius + layout::Round(std::sqrt(static_cast<double>(u * width)));
    // Whole degrees from 0 to 359, drawn after the distance; swapping the draws would change a
    // seed's map.
    const auto a = static_cast<int32_t>(gen.random(360));
    const layout::Point offset = layout::PolarOffset(d, a);
    return layout::Point{offset.X + MapCenter, offset.Y + MapCenter};
  };

  layout::FillFromPointRule(gen, ringPoint, homeworldRadius);
  return Outcome::Finished;
}

}  // namespace zv
