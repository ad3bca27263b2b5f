// Homeworld work shared by the layouts: placing planets 1 to 11 in one of three
// arrangements (Old Style only), and choosing the homeworld planets of a finished layout
// with the eleven positions moved onto them.
#include <array>

#include "generators/Generators.h"
#include "generators/LayoutSupport.h"

namespace zv {

uint16_t AxisDistance(uint16_t a, uint16_t b) { return a > b ? a - b : b - a; }

Outcome PlaceHomeworlds(Generation& gen, HomeworldMode mode, uint16_t distance, uint16_t border) {
  MapData& map = gen.map;
  const int32_t size = map.Header.MapSize;
  const int32_t corner = MapCenter - size / 2;

  Poll poll = Poll::Go;
  gen.progress.Open("setting homeworlds");
  int i = 1;
  do {
    gen.progress.Step(i, RaceCount);
    if (mode == HomeworldMode::Circle) {
      layout::SetPlanet(map, i, layout::HomeworldCirclePoint(i, distance));
    } else if (mode == HomeworldMode::Random) {
      const uint32_t span = static_cast<uint32_t>(std::max<int32_t>(size - 2 * border, 0));
      const int32_t x = static_cast<int32_t>(gen.random(span)) + corner + border;
      const int32_t y = static_cast<int32_t>(gen.random(span)) + corner + border;
      layout::SetPlanet(map, i, {x, y});
      const PlanetRec& p = map.Planets[i];
      for (int j = 1; j < i; ++j) {
        const PlanetRec& q = map.Planets[j];
        if (AxisDistance(p.X, q.X) < distance && AxisDistance(p.Y, q.Y) < distance) {
          --i;
          break;
        }
      }
    } else if (mode == HomeworldMode::Symmetrical && size > 0) {
      const int32_t cells = layout::Round(static_cast<double>(size * size) / 11.0);
      const int32_t p = i * cells;
      layout::SetPlanet(map, i, {corner + p % size, corner + p / size});
    }
    ++i;
    poll = gen.progress.Ask(EndlessLoop::HomeworldPlacement);
  } while (i <= RaceCount && poll == Poll::Go);

  if (poll == Poll::OverBudget) {
    gen.progress.Close();
    return Outcome::OverBudget;
  }
  if (poll == Poll::UserBreak) {
    gen.progress.Message("User Break!", "-> ignoring dist");
    for (int h = 1; h <= RaceCount; ++h) {
      const int32_t x = static_cast<int32_t>(gen.random(static_cast<uint32_t>(size))) + corner;
      const int32_t y = static_cast<int32_t>(gen.random(static_cast<uint32_t>(size))) + corner;
      layout::SetPlanet(map, h, {x, y});
    }
  }
  gen.progress.Close();
  return poll == Poll::UserBreak ? Outcome::UserBreak : Outcome::Finished;
}

void MixHomeworlds(Generation& gen) {
  MapData& map = gen.map;
  auto& id = map.Header.Homeworld;
  const int n = PlanetsInUse(map);

  gen.progress.Open("mixing homeworlds");
  // Fewer planets than races could never give eleven different ids.
  if (n < RaceCount) {
    gen.progress.Close();
    return;
  }

  std::array<layout::Point, RaceCount + 1> a{};  // position of planet r
  std::array<layout::Point, RaceCount + 1> b{};  // position of planet id(r)
  int r = 1;
  while (r <= RaceCount) {
    id[r] = static_cast<uint16_t>(gen.random(static_cast<uint32_t>(n)) + 1);
    a[r] = layout::PlanetAt(map, r);
    b[r] = layout::PlanetAt(map, id[r]);
    int j = 1;
    while (j < r && id[j] != id[r]) ++j;
    if (j == r) {
      ++r;
    } else if (j < r - 1) {
      --r;  // steps back: race r - 1 is drawn again, then race r
    }
  }
  gen.progress.Step(1, 3);

  // A planet among 1 to 11 that is nobody's homeworld takes the position given up by the
  // planet where its chain j, id(j), id(id(j)), ... first leaves 1 to 11. The chain cannot
  // loop, as the ids are distinct and j is none of them; when id(j) is above 11 this is
  // simply the position of id(j). So every position stays on the map exactly once.
  std::array<bool, RaceCount + 1> isHomeworld{};
  for (int race = 1; race <= RaceCount; ++race) {
    if (id[race] <= RaceCount) isHomeworld[id[race]] = true;
  }
  for (int j = 1; j <= RaceCount; ++j) {
    if (isHomeworld[j]) continue;
    int link = j;
    while (id[link] <= RaceCount) link = id[link];
    layout::SetPlanet(map, j, b[link]);
  }
  for (int race = 1; race <= RaceCount; ++race) layout::SetPlanet(map, id[race], a[race]);
  gen.progress.Step(2, 3);

  for (int race = 1; race <= RaceCount; ++race) {
    const int s = static_cast<int>(gen.random(RaceCount)) + 1;
    std::swap(id[race], id[s]);
  }
  gen.progress.Close();
}

}  // namespace zv
