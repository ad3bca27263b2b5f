// The Central galaxy layout: the ring of galaxies with one more galaxy in the middle, which
// takes its turn in the dealing of planets but holds no homeworld; every ring galaxy has a
// fixed wormhole into the inner part of the central one.
#include "generators/Generators.h"
#include "generators/LayoutSupport.h"

namespace zv {
namespace {

constexpr Field CentreRadius = NumberField(
    "center-radius", "center radius", 100,
    {"map-radius - galaxy-radius", [](const StoredValues& v) { return v.Get("map-radius") - v.Get("galaxy-radius"); }},
    500);

constexpr const Field* Fields[] = {&layout::PlanetsField, &layout::GalaxiesField, &layout::RingRadiusField,
                                   &layout::GalaxyRadiusField, &CentreRadius};

}  // namespace

FieldList CentralGalaxyFields() { return Fields; }

Outcome CentralGalaxyLayout(Generation& gen) {
  MapData& map = gen.map;
  MapHeader& header = map.Header;
  const auto [galaxies, ringRadius, galaxyRadius] = layout::AskGalaxyRing(gen);
  header.MapSize = static_cast<uint16_t>(2 * (ringRadius + galaxyRadius));
  const uint16_t centreRadius = gen.ask.Ask(CentreRadius);
  gen.ask.Close();

  // Galaxy 0 is the central one on planet 12; ring galaxy k (1 to G) is centred on 12 + k.
  const int g = galaxies;
  const int n = header.PlanetCount;
  gen.progress.Open("creating planets");
  layout::SetPlanet(map, 12, {MapCenter, MapCenter});
  for (int i = 1; i <= g; ++i) {
    gen.progress.Step(i + 12, n);
    const layout::Point offset = layout::PolarOffset(ringRadius, (i * 360) / g);
    layout::SetPlanet(map, 12 + i, {MapCenter + offset.X, MapCenter + offset.Y});
  }
  for (int i = g + 13; i <= n; ++i) {
    gen.progress.Step(i, n);
    const int k = i % (g + 1);
    layout::SetPlanet(map, i, layout::GalaxyPoint(gen, 12 + k, k == 0 ? centreRadius : galaxyRadius));
  }
  gen.progress.Close();

  gen.progress.Open("setting homeworlds");
  for (int i = 1; i <= RaceCount; ++i) {
    gen.progress.Step(i, RaceCount);
    layout::SetPlanet(map, i, layout::GalaxyPoint(gen, 13 + i % g, galaxyRadius));
  }
  gen.progress.Close();

  gen.progress.Open("creating wormholes");
  header.WormholeCount = static_cast<uint16_t>(g);
  const layout::Point centre = layout::PlanetAt(map, 12);
  for (int i = 1; i <= g; ++i) {
    gen.progress.Step(i, g);
    const layout::Point start = layout::LinkEnd(gen, 13 + i % g, galaxyRadius);
    // The inner end points the way of the same ring galaxy; the division is done in reals
    // here, so it can differ by a degree from the truncated angle of the ring centre.
    const int32_t direction = layout::Round((i + 1) * 360.0 / g);
    const layout::Point end = layout::PolarOffset(centreRadius / 3, direction);
    layout::SetLinkWormhole(map, i, start, {centre.X + end.X, centre.Y + end.Y});
  }
  gen.progress.Close();
  return Outcome::Finished;
}

}  // namespace zv
