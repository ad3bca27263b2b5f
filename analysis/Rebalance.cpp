// The homeworld repair: first-improvement local search over moves of one homeworld to a
// planet near its input place (a swap where that planet is another race's homeworld), races
// in order and planets nearest first, until a whole pass finds nothing or the budget ends.
#include "analysis/Rebalance.h"

#include <algorithm>
#include <array>

namespace zv::fair {

namespace {

// Signed 64-bit differences may go negative before squaring: (0, 0) to (3, 4) gives 9 + 16 = 25.
// Results are compared only with other squares, so no root is taken.
uint64_t DistanceSquared(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  const int64_t dx = x1 - x2, dy = y1 - y2;
  return static_cast<uint64_t>(dx * dx + dy * dy);
}

// The constructor derives the input places, the closest pair and each race's candidates once. Run
// then changes only its own copy of the map, and Allowed judges every trial against those fixed
// values. The class keeps references, so map, options and rules must outlive it.
class Search {
 public:
  Search(const MapData& map, const RebalanceOptions& o, const HomeworldRules& rules)
      : map_(map), o_(o), rules_(rules), n_(PlanetsInUse(map)) {
    radiusSquared_ = uint64_t{o.radius} * o.radius;
    for (int r = 1; r <= RaceCount; ++r) {
      const int id = map.Header.Homeworld[r];
      // A homeworld id outside 1 to n_ gives the race no place and no candidates, and Run never
      // moves it.
      onMap_[r] = id >= 1 && id <= n_;
      if (!onMap_[r]) continue;
      x_[r] = map.Planets[id].X;
      y_[r] = map.Planets[id].Y;
    }
    // The closest pair of the input is the least distance the result may have.
    bool any = false;
    for (int r = 1; r <= RaceCount; ++r)
      for (int s = r + 1; s <= RaceCount; ++s) {
        if (!onMap_[r] || !onMap_[s]) continue;
        const uint64_t d = DistanceSquared(x_[r], y_[r], x_[s], y_[s]);
        // With fewer than two homeworlds on the map this stays 0, and no distance is below that.
        minPair_ = any ? std::min(minPair_, d) : d;
        any = true;
      }
    for (int r = 1; r <= RaceCount; ++r) {
      if (!onMap_[r]) continue;
      std::vector<std::pair<uint64_t, int>> near;
      for (int p = 1; p <= n_; ++p) {
        // Measured from the input place, not the current one, so repeated moves cannot carry a
        // homeworld beyond the radius.
        const uint64_t d = DistanceSquared(map.Planets[p].X, map.Planets[p].Y, x_[r], y_[r]);
        if (d <= radiusSquared_ && p != map.Header.Homeworld[r]) near.push_back({d, p});
      }
      std::sort(near.begin(), near.end());
      for (const auto& [d, p] : near) candidates_[r].push_back(static_cast<uint16_t>(p));
    }
  }

  RebalanceResult Run() {
    RebalanceResult result;
    result.map = map_;
    MapData& m = result.map;
    result.before = ScoreMap(m, o_.by, o_.settings);
    // Scoring the input is the first step, so a budget of 1 tries no move.
    result.steps = 1;
    MapScore current = result.before;
    for (bool improved = true; improved && result.steps < o_.budget;) {
      improved = false;
      for (int r = 1; r <= RaceCount && result.steps < o_.budget; ++r) {
        if (!onMap_[r]) continue;
        for (uint16_t p : candidates_[r]) {
          if (result.steps >= o_.budget) break;
          const uint16_t was = m.Header.Homeworld[r];
          if (p == was) continue;
          int other = 0;
          for (int s = 1; s <= RaceCount; ++s)
            if (s != r && m.Header.Homeworld[s] == p) other = s;
          m.Header.Homeworld[r] = p;
          if (other != 0) m.Header.Homeworld[other] = was;
          // Allowed reads the ids in m, so both sides of a swap are written before either is
          // judged. The displaced race must also stay within the radius of its own input place.
          const bool valid = Allowed(m, r) && (other == 0 || (onMap_[other] && Allowed(m, other)));
          if (valid) {
            const MapScore score = ScoreMap(m, o_.by, o_.settings);
            ++result.steps;
            // An equal score is undone too, so every kept move raises the score, no arrangement
            // recurs, and the search would end even without a budget.
            if (score > current) {
              current = score;
              improved = true;
              continue;
            }
          }
          m.Header.Homeworld[r] = was;
          if (other != 0) m.Header.Homeworld[other] = p;
        }
      }
    }
    result.after = current;
    // Taken from the final ids: several moves of one race show as one, and a race back on its
    // input planet is left out.
    for (int r = 1; r <= RaceCount; ++r)
      if (m.Header.Homeworld[r] != map_.Header.Homeworld[r])
        result.moves.push_back({r, map_.Header.Homeworld[r], m.Header.Homeworld[r]});
    return result;
  }

 private:
  // Whether race r's homeworld in m keeps every rule: near its input place, inside the
  // recipe's border, on a planet of its own, and far enough from every other homeworld.
  bool Allowed(const MapData& m, int r) const {
    const int id = m.Header.Homeworld[r];
    if (id < 1 || id > n_) return false;
    const int64_t x = m.Planets[id].X, y = m.Planets[id].Y;
    if (DistanceSquared(x, y, x_[r], y_[r]) > radiusSquared_) return false;
    if (rules_.minBorderDistance) {
      // For a MapSize of 400 and a border of 20, x and y may run from MapCenter - 180 to MapCenter
      // + 180, both ends included.
      const int64_t low = MapCenter - m.Header.MapSize / 2 + int64_t{*rules_.minBorderDistance};
      const int64_t high = MapCenter - m.Header.MapSize / 2 + m.Header.MapSize - int64_t{*rules_.minBorderDistance};
      if (x < low || x > high || y < low || y > high) return false;
    }
    for (int s = 1; s <= RaceCount; ++s) {
      if (s == r) continue;
      const int other = m.Header.Homeworld[s];
      if (other == id) return false;
      if (other < 1 || other > n_) continue;
      const int64_t ox = m.Planets[other].X, oy = m.Planets[other].Y;
      if (DistanceSquared(x, y, ox, oy) < minPair_) return false;
      if (rules_.minHomeworldDistance) {
        // The larger of the two axis distances: 30 along x and 5 along y counts as 30.
        const int64_t apart = std::max(x > ox ? x - ox : ox - x, y > oy ? y - oy : oy - y);
        if (apart < int64_t{*rules_.minHomeworldDistance}) return false;
      }
    }
    return true;
  }

  const MapData& map_;
  const RebalanceOptions& o_;
  const HomeworldRules& rules_;
  const int n_;
  uint64_t radiusSquared_ = 0;
  uint64_t minPair_ = 0;
  std::array<bool, RaceCount + 1> onMap_{};
  std::array<int64_t, RaceCount + 1> x_{}, y_{};  // the input places
  std::array<std::vector<uint16_t>, RaceCount + 1> candidates_;
};

}  // namespace

RebalanceResult Rebalance(const MapData& map, const RebalanceOptions& options, const HomeworldRules& rules) {
  return Search(map, options, rules).Run();
}

}  // namespace zv::fair
