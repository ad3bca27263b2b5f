// The Old Style layout: planets scattered uniformly over a square around the map centre,
// homeworlds in one of the three arrangements, wormholes with ends anywhere in the square.
#include "zenovar/MenuText.h"
#include "zenovar/Widgets.h"
#include "zenovar/generators/Generators.h"
#include "zenovar/generators/LayoutSupport.h"

namespace zv {

void OldStyleLayout(App& app) {
  MapHeader& header = app.map.Header;
  uint16_t mode = 1;
  uint16_t distance = 0;
  uint16_t border = 0;

  OpenDialog(app, "#planets");
  DialogNumber(app, header.PlanetCount, 100, 500, 500);
  DialogLabel(app, "size of map");
  DialogNumber(app, header.MapSize, 1000, 4000, 2000);
  // Both homeworld arrangements below take their limits from this value, so the map size has to be
  // answered first. A size of 2000 allows a homeworld radius up to 900, or a border distance up to
  // 200 and a spacing up to 500.
  const int32_t size = header.MapSize;
  DialogLabel(app, "#wormholes");
  DialogNumber(app, header.WormholeCount, 0, 50, 10);
  DialogLabel(app, "homeworlds");
  DialogChoice(app, mode, ChoiceOptions(HomeworldArrangements));
  if (mode == 1) {
    DialogLabel(app, "homeworld radius");
    DialogNumber(app, distance, 100, size / 2 - 100, 500);
  } else if (mode == 2) {
    DialogLabel(app, "min hw-border dist");
    DialogNumber(app, border, 0, size / 10, 0);
    DialogLabel(app, "min homeworld dist");
    DialogNumber(app, distance, 0, size / 4, 0);
  }
  CloseDialog(app);

  // The lower edge of the square on both axes. With size 2000, coordinates run from MapCenter -
  // 1000 to MapCenter + 999, as the draw excludes its upper bound.
  const int32_t corner = MapCenter - size / 2;
  auto squareCoordinate = [&] { return static_cast<int32_t>(app.random(static_cast<uint32_t>(size))) + corner; };

  const int n = header.PlanetCount;
  OpenProgress(app, "creating planets");
  for (int i = RaceCount + 1; i <= n; ++i) {
    StepProgress(app, i, n);
    // x is drawn before y; swapping the two would give a different map from the same random
    // sequence.
    const int32_t x = squareCoordinate();
    const int32_t y = squareCoordinate();
    layout::SetPlanet(app.map, i, {x, y});
  }
  CloseProgress(app);

  // The loop above left slots 1 to RaceCount unset for the homeworlds.
  PlaceHomeworlds(app, mode, distance, border);

  CreateWormholes(app, header.WormholeCount, [&] {
    const int32_t x = squareCoordinate();
    const int32_t y = squareCoordinate();
    return std::pair{x, y};
  });
}

}  // namespace zv
