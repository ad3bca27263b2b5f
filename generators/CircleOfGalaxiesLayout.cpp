// The Circle of Galaxies layout: a ring of small round galaxies around the map centre, the
// planets and homeworlds dealt to them in turn, and fixed wormholes joining neighbours.
#include "generators/Generators.h"
#include "generators/LayoutSupport.h"

namespace zv {

FieldList CircleOfGalaxiesFields() { return layout::GalaxyRingFields; }

Outcome CircleOfGalaxiesLayout(Generation& gen) {
  MapData& map = gen.map;
  MapHeader& header = map.Header;
  const auto [galaxies, ringRadius, galaxyRadius] = layout::AskGalaxyRing(gen);
  gen.ask.Close();
  header.MapSize = static_cast<uint16_t>(2 * (ringRadius + galaxyRadius));

  // Galaxy k (0 to G - 1) is centred on planet 12 + k.
  const int g = galaxies;
  const int n = header.PlanetCount;
  gen.progress.Open("creating planets");
  for (int i = 1; i <= g; ++i) {
    gen.progress.Step(i + 11, n);
    const layout::Point offset = layout::PolarOffset(ringRadius, (i * 360) / g);
    layout::SetPlanet(map, 11 + i, {MapCenter + offset.X, MapCenter + offset.Y});
  }
  for (int i = g + 12; i <= n; ++i) {
    gen.progress.Step(i, n);
    layout::SetPlanet(map, i, layout::GalaxyPoint(gen, 12 + i % g, galaxyRadius));
  }
  gen.progress.Close();

  gen.progress.Open("setting homeworlds");
  for (int i = 1; i <= RaceCount; ++i) {
    gen.progress.Step(i, RaceCount);
    layout::SetPlanet(map, i, layout::GalaxyPoint(gen, 12 + i % g, galaxyRadius));
  }
  gen.progress.Close();

  gen.progress.Open("creating wormholes");
  header.WormholeCount = static_cast<uint16_t>(g);
  for (int i = 1; i <= g; ++i) {
    gen.progress.Step(i, g);
    const layout::Point from = layout::LinkEnd(gen, 12 + i % g, galaxyRadius);
    const layout::Point to = layout::LinkEnd(gen, 12 + (i + 1) % g, galaxyRadius);
    layout::SetLinkWormhole(map, i, from, to);
  }
  gen.progress.Close();
  return Outcome::Finished;
}

}  // namespace zv
