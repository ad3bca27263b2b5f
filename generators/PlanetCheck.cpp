// The planet check that ends every generation run: both coordinate sums brought onto the
// sums of the standard map, then planets that share a position moved apart.
#include <cstdlib>
#include <unordered_set>
#include <vector>

#include "generators/Generators.h"
#include "common/StandardMap.h"
#include "generators/LayoutSupport.h"

namespace zv {
namespace {

constexpr int32_t SpareSlotCeiling = 10000;
constexpr int32_t DuplicateShift = 5;
// A backstop only: a pass that has not settled after this many repetitions without ever
// coming back to an earlier state is ended like one that cycles.
constexpr int MaxDuplicateRepetitions = 20000;

using Axis = uint16_t PlanetRec::*;

int32_t AxisDeviation(const MapData& map, Axis axis, int32_t target) {
  int32_t sum = 0;
  for (int n = 1; n <= MaxPlanets; ++n) sum += map.Planets[n].*axis;
  return sum - target;
}

struct Bounds {
  int32_t Lo;
  int32_t Hi;
};

// The map square on either axis; above 4000 the square would reach past the unsigned
// coordinates, so it is cut at 0 and 65535.
Bounds SquareBounds(const MapData& map) {
  const int32_t half = map.Header.MapSize / 2;
  return {std::max<int32_t>(MapCenter - half, 0), std::min<int32_t>(MapCenter + half, 65535)};
}

// One axis pass. The deviation is kept as a running total: every change of a coordinate
// changes it by the same amount, so it always equals the full sum minus the target.
Outcome BalanceAxis(Generation& gen, Axis axis, EndlessLoop fineSteps, int32_t target) {
  MapData& map = gen.map;
  const int n = PlanetsInUse(map);
  const Bounds bounds = SquareBounds(map);
  int32_t dev = AxisDeviation(map, axis, target);

  gen.progress.Open("checking planets");
  const int32_t d0 = std::abs(dev);
  auto step = [&] { gen.progress.Step(d0 - std::abs(dev), d0); };
  auto set = [&](int planet, int32_t value) {
    uint16_t& a = map.Planets[planet].*axis;
    dev += value - a;
    a = static_cast<uint16_t>(value);
  };

  // Spare slots take up a shortfall, up to the ceiling each, from the last slot down.
  for (int slot = MaxPlanets; slot > n && dev != 0; --slot) {
    step();
    set(slot, std::clamp<int32_t>(map.Planets[slot].*axis - dev, 0, SpareSlotCeiling));
  }

  // Spread: the same share off every planet in use, which also pulls each into the square.
  const int32_t share = dev / n;
  for (int planet = 1; planet <= n; ++planet) {
    step();
    set(planet, std::clamp<int32_t>(map.Planets[planet].*axis - share, bounds.Lo, bounds.Hi));
  }

  // Fine steps: one unit at a time round the planets, skipping those on the square's edge.
  int planet = 1;
  Poll poll = Poll::Go;
  while (dev != 0 && poll == Poll::Go) {
    step();
    const int32_t a = map.Planets[planet].*axis;
    if (bounds.Lo < a && a < bounds.Hi) set(planet, dev > 0 ? a - 1 : a + 1);
    planet = planet % n + 1;
    poll = gen.progress.Ask(fineSteps);
  }
  gen.progress.Close();
  if (poll == Poll::UserBreak) return Outcome::UserBreak;
  return poll == Poll::OverBudget ? Outcome::OverBudget : Outcome::Finished;
}

uint32_t PositionKey(const PlanetRec& p) { return (static_cast<uint32_t>(p.X) << 16) | p.Y; }

// The planets already passed in one sweep of the duplicate pass, by position, so that a
// planet finds the earlier ones on its place without being compared with each of them.
class PlacedPlanets {
 public:
  explicit PlacedPlanets(int n) : next_(static_cast<size_t>(n) + 1) {
    while (mask_ + 1 < static_cast<uint32_t>(2 * n)) {
      mask_ = mask_ * 2 + 1;
      --shift_;
    }
    slots_.resize(mask_ + 1);
  }
  void Clear() { std::fill(slots_.begin(), slots_.end(), Slot{}); }
  // The first planet numbered above `after` that stands on the position, or 0.
  int FirstAfter(uint32_t key, int after) const {
    int planet = slots_[Find(key)].First;
    while (planet != 0 && planet <= after) planet = next_[planet];
    return planet;
  }
  // Planets are added in increasing order, so each chain stays sorted.
  void Add(uint32_t key, int planet) {
    Slot& slot = slots_[Find(key)];
    if (slot.First == 0) {
      slot = {key, planet, planet};
    } else {
      next_[slot.Last] = planet;
      slot.Last = planet;
    }
    next_[planet] = 0;
  }

 private:
  struct Slot {
    uint32_t Key = 0;
    int First = 0;  // 0: empty
    int Last = 0;
  };
  size_t Find(uint32_t key) const {
    size_t i = (key * 2654435761u) >> shift_;  // the high bits mix all of the key
    while (slots_[i].First != 0 && slots_[i].Key != key) i = (i + 1) & mask_;
    return i;
  }
  uint32_t mask_ = 15;
  int shift_ = 28;
  std::vector<Slot> slots_;
  std::vector<int> next_;
};

// Used when the duplicate pass would never settle: each planet still on an earlier planet's
// position moves to the nearest free place 5, 10, ... units along x (towards the centre line
// first), and then the X sum is brought back onto its target one unit at a time, on free
// places, inside the square wherever possible.
void SeparateAndRebalance(MapData& map, int32_t& devX) {
  const int n = PlanetsInUse(map);
  std::unordered_set<uint32_t> taken;
  taken.reserve(2 * n);
  auto shiftX = [&](int planet, int32_t x) {
    devX += x - map.Planets[planet].X;
    map.Planets[planet].X = static_cast<uint16_t>(x);
  };

  for (int k = 1; k <= n; ++k) {
    PlanetRec& p = map.Planets[k];
    if (taken.count(PositionKey(p)) != 0) {
      const int32_t toward = p.X >= MapCenter ? -1 : 1;
      bool placed = false;
      for (int32_t m = 1; !placed; ++m) {
        for (int32_t sign : {toward, -toward}) {
          const int32_t x = p.X + sign * DuplicateShift * m;
          if (x < 0 || x > 65535) continue;
          if (taken.count((static_cast<uint32_t>(x) << 16) | p.Y) == 0) {
            shiftX(k, x);
            placed = true;
            break;
          }
        }
      }
    }
    taken.insert(PositionKey(p));
  }

  const Bounds bounds = SquareBounds(map);
  bool insideOnly = true;
  int planet = 1;
  int sinceLastMove = 0;
  while (devX != 0) {
    PlanetRec& p = map.Planets[planet];
    const int32_t x = p.X + (devX > 0 ? -1 : 1);
    const bool allowed = insideOnly ? (bounds.Lo <= x && x <= bounds.Hi) : (0 <= x && x <= 65535);
    const uint32_t key = (static_cast<uint32_t>(x) << 16) | p.Y;
    if (allowed && taken.count(key) == 0) {
      taken.erase(PositionKey(p));
      shiftX(planet, x);
      taken.insert(key);
      sinceLastMove = 0;
    } else if (++sinceLastMove >= n) {
      // A whole round without a move: the outermost planet can always step outward, so
      // widening once is enough; if even that fails there is nothing left to move.
      if (!insideOnly) break;
      insideOnly = false;
      sinceLastMove = 0;
    }
    planet = planet % n + 1;
  }
}

void SeparateDuplicates(Generation& gen) {
  MapData& map = gen.map;
  const int n = PlanetsInUse(map);
  int32_t devX = SumDeviationX(map);

  gen.progress.Open("checking planets");
  // The pass is a deterministic function of the X coordinates of planets 1 to N, so once
  // they repeat it can never end. Brent's method finds that with one saved copy.
  PlacedPlanets placed(n);
  std::vector<uint16_t> saved;
  std::vector<uint16_t> current(n + 1);
  int power = 1;
  int sinceSaved = 0;
  bool settled = false;

  for (int repetition = 0; repetition < MaxDuplicateRepetitions; ++repetition) {
    bool moved = false;
    placed.Clear();
    for (int k = 1; k <= n; ++k) {
      gen.progress.Step(k, n);
      PlanetRec& pk = map.Planets[k];
      // Planet k against planets 1 to k - 1 in order; after a shift the later ones are
      // compared with its new place.
      int l = 0;
      while ((l = placed.FirstAfter(PositionKey(pk), l)) != 0) {
        const int32_t shift = pk.X >= MapCenter ? -DuplicateShift : DuplicateShift;
        pk.X = static_cast<uint16_t>(pk.X + shift);
        devX += shift;
        moved = true;
      }
      placed.Add(PositionKey(pk), k);
    }
    const int c = FindCentralPlanet(map);
    const int32_t x = std::clamp<int32_t>(map.Planets[c].X - devX, 0, 65535);
    devX += x - map.Planets[c].X;
    map.Planets[c].X = static_cast<uint16_t>(x);
    if (!moved) {
      settled = devX == 0;
      break;
    }

    for (int k = 1; k <= n; ++k) current[k] = map.Planets[k].X;
    if (current == saved) break;
    if (++sinceSaved == power) {
      saved = current;
      power *= 2;
      sinceSaved = 0;
    }
  }
  if (!settled) SeparateAndRebalance(map, devX);
  gen.progress.Close();
}

}  // namespace

int32_t SumDeviationX(const MapData& map) { return AxisDeviation(map, &PlanetRec::X, TargetSumX()); }

int32_t SumDeviationY(const MapData& map) { return AxisDeviation(map, &PlanetRec::Y, TargetSumY()); }

int FindCentralPlanet(const MapData& map) {
  const int n = PlanetsInUse(map);
  int best = 0;
  int32_t bestX = MapCenter;
  int32_t bestY = MapCenter;
  for (int i = 1; i <= n; ++i) {
    const int32_t dx = std::abs(map.Planets[i].X - MapCenter);
    const int32_t dy = std::abs(map.Planets[i].Y - MapCenter);
    if (dx < bestX && dy < bestY) {
      best = i;
      bestX = dx;
      bestY = dy;
    }
  }
  if (best != 0 || n == 0) return best;
  // No planet lies within 2000 of the centre on both axes: take the one nearest to it on
  // its farther axis, the first of equals.
  int32_t bestFar = INT32_MAX;
  for (int i = 1; i <= n; ++i) {
    const int32_t far = std::max(std::abs(map.Planets[i].X - MapCenter), std::abs(map.Planets[i].Y - MapCenter));
    if (far < bestFar) {
      best = i;
      bestFar = far;
    }
  }
  return best;
}

Outcome CheckPlanets(Generation& gen) {
  if (PlanetsInUse(gen.map) == 0) return Outcome::Finished;
  gen.progress.ShowMap();
  const Outcome x = BalanceAxis(gen, &PlanetRec::X, EndlessLoop::FineStepsX, TargetSumX());
  if (x != Outcome::Finished) return x;
  const Outcome y = BalanceAxis(gen, &PlanetRec::Y, EndlessLoop::FineStepsY, TargetSumY());
  if (y != Outcome::Finished) return y;
  SeparateDuplicates(gen);
  return Outcome::Finished;
}

}  // namespace zv
