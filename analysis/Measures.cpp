// The fairness measures: homeworld sites, the four measures per race, their summaries and
// the findings, all on exact integers.
#include "analysis/Measures.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <numeric>

#include "common/RaceNames.h"

namespace zv::fair {

namespace {

__extension__ typedef unsigned __int128 Wide;  // products of two 64-bit values

uint64_t DistanceSquared(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  const int64_t dx = x1 - x2, dy = y1 - y2;
  return static_cast<uint64_t>(dx * dx + dy * dy);
}

std::string RaceLabel(int race) {
  return std::to_string(race) + " (" + std::string(RaceName(race)) + ")";
}

// "a and b", "a, b and c"
std::string ListOf(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
    text += items[i];
  }
  return text;
}

void FindSharedHomeworlds(MapMeasures& m) {
  std::array<bool, RaceCount + 1> done{};
  for (int r = 1; r <= RaceCount; ++r) {
    if (done[r]) continue;
    Finding f{FindingKind::SharedHomeworld, {r}, {m.homeworlds[r].planet}};
    for (int s = r + 1; s <= RaceCount; ++s) {
      if (m.homeworlds[s].planet == m.homeworlds[r].planet) {
        f.races.push_back(s);
        done[s] = true;
      }
    }
    if (f.races.size() > 1) m.findings.push_back(std::move(f));
  }
}

void FindHomeworldsOutside(MapMeasures& m) {
  for (int r = 1; r <= RaceCount; ++r) {
    if (m.homeworlds[r].onMap) continue;
    Finding f{FindingKind::HomeworldOutside, {r}, {m.homeworlds[r].planet}};
    f.planetCount = m.planetCount;
    m.findings.push_back(std::move(f));
  }
}

// Whether two of the planets 1 to n share a position: one pass over a small open-addressing
// table, so that the sort below runs only for maps that have such planets.
bool AnySharedPosition(const MapData& map, int n) {
  constexpr std::size_t Slots = 1024;  // a power of two above twice MaxPlanets
  std::array<uint32_t, Slots> table;
  std::array<bool, Slots> used{};
  for (int i = 1; i <= n; ++i) {
    const uint32_t key = (uint32_t{map.Planets[i].X} << 16) | map.Planets[i].Y;
    std::size_t slot = (key * 2654435761u) >> 22;  // the top 10 bits of a multiplicative hash
    while (used[slot]) {
      if (table[slot] == key) return true;
      slot = (slot + 1) & (Slots - 1);
    }
    used[slot] = true;
    table[slot] = key;
  }
  return false;
}

void FindSharedPositions(const MapData& map, MapMeasures& m) {
  if (!AnySharedPosition(map, m.planetCount)) return;
  // Position above, planet id below: sorted, the planets of one position lie together and in
  // ascending order.
  std::vector<uint64_t> keys(static_cast<std::size_t>(m.planetCount));
  for (int n = 1; n <= m.planetCount; ++n) {
    const PlanetRec& p = map.Planets[n];
    keys[static_cast<std::size_t>(n - 1)] = (uint64_t{p.X} << 32) | (uint64_t{p.Y} << 16) | static_cast<uint64_t>(n);
  }
  std::sort(keys.begin(), keys.end());
  auto position = [](uint64_t key) { return key >> 16; };
  std::vector<Finding> found;
  for (std::size_t i = 0; i < keys.size();) {
    std::size_t j = i + 1;
    while (j < keys.size() && position(keys[j]) == position(keys[i])) ++j;
    if (j - i > 1) {
      Finding f{FindingKind::SharedPosition, {}, {}};
      for (std::size_t k = i; k < j; ++k) f.planets.push_back(static_cast<int>(keys[k] & 0xFFFF));
      f.x = static_cast<uint16_t>(keys[i] >> 32);
      f.y = static_cast<uint16_t>(keys[i] >> 16);
      found.push_back(std::move(f));
    }
    i = j;
  }
  std::sort(found.begin(), found.end(),
            [](const Finding& a, const Finding& b) { return a.planets.front() < b.planets.front(); });
  for (Finding& f : found) m.findings.push_back(std::move(f));
}

}  // namespace

double Ratio::Value() const {
  if (den == 0) return 0;
  const double v = static_cast<double>(num) / static_cast<double>(den);
  return squared ? std::sqrt(v) : v;
}

std::strong_ordering operator<=>(const Ratio& a, const Ratio& b) {
  // The root is monotonic, so squared ratios compare as they stand.
  return Wide{a.num} * b.den <=> Wide{b.num} * a.den;
}

std::string MeasureId::Name() const {
  switch (kind) {
    case MeasureKind::Rival: return "rival";
    case MeasureKind::Reach: return "reach-" + std::to_string(radius);
    case MeasureKind::Territory: return "territory";
    case MeasureKind::Wormhole: return "wormhole";
  }
  return "";
}

std::optional<MeasureId> ParseMeasure(std::string_view text) {
  if (text == "rival") return MeasureId{MeasureKind::Rival};
  if (text == "territory") return MeasureId{MeasureKind::Territory};
  if (text == "wormhole") return MeasureId{MeasureKind::Wormhole};
  constexpr std::string_view prefix = "reach-";
  if (text.substr(0, prefix.size()) != prefix) return std::nullopt;
  const std::string_view digits = text.substr(prefix.size());
  uint32_t radius = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), radius);
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || radius > MaxReach)
    return std::nullopt;
  return MeasureId{MeasureKind::Reach, radius};
}

double MeasureColumn::Shown(uint64_t exactValue) const {
  if (Squared()) return std::sqrt(static_cast<double>(exactValue));
  if (id.kind == MeasureKind::Territory) return static_cast<double>(exactValue) / TerritoryUnits;
  return static_cast<double>(exactValue);
}

std::optional<Summary> Summarize(const MeasureColumn& column) {
  std::optional<uint64_t> lo, hi;
  double sum = 0;
  int count = 0;
  for (int r = 1; r <= RaceCount; ++r) {
    const auto& v = column.exact[r];
    if (!v) continue;
    lo = lo ? std::min(*lo, *v) : *v;
    hi = hi ? std::max(*hi, *v) : *v;
    sum += column.Shown(*v);
    ++count;
  }
  if (count == 0) return std::nullopt;
  Summary s;
  s.min = column.Shown(*lo);
  s.max = column.Shown(*hi);
  s.mean = sum / count;
  s.balance = *hi == 0 ? Ratio{1, 1, false} : Ratio{*lo, *hi, column.Squared()};
  return s;
}

std::string_view Finding::KindName() const {
  switch (kind) {
    case FindingKind::SharedHomeworld: return "shared-homeworld";
    case FindingKind::HomeworldOutside: return "homeworld-outside";
    case FindingKind::SharedPosition: return "shared-position";
  }
  return "";
}

std::string Finding::Text() const {
  switch (kind) {
    case FindingKind::SharedHomeworld: {
      std::vector<std::string> labels;
      for (int r : races) labels.push_back(RaceLabel(r));
      return "races " + ListOf(labels) + " share homeworld planet " + std::to_string(planets.front());
    }
    case FindingKind::HomeworldOutside: {
      const std::string head =
          "race " + RaceLabel(races.front()) + ": homeworld planet " + std::to_string(planets.front());
      if (planets.front() == 0) return head + " does not exist";
      return head + " is above the map's " + std::to_string(planetCount) + " planets";
    }
    case FindingKind::SharedPosition: {
      std::vector<std::string> ids;
      for (int n : planets) ids.push_back(std::to_string(n));
      return "planets " + ListOf(ids) + " share the position (" + std::to_string(x) + ", " +
             std::to_string(y) + ")";
    }
  }
  return "";
}

std::string Finding::ShortText() const {
  std::vector<std::string> ids;
  for (int r : races) ids.push_back(std::to_string(r));
  switch (kind) {
    case FindingKind::SharedHomeworld:
      return "races " + ListOf(ids) + " share homeworld planet " + std::to_string(planets.front());
    case FindingKind::HomeworldOutside:
      return "race " + ids.front() + ": homeworld planet " + std::to_string(planets.front()) + " is not on the map";
    case FindingKind::SharedPosition: return Text();
  }
  return "";
}

const MeasureColumn* MapMeasures::Column(const MeasureId& id) const {
  for (const MeasureColumn& c : columns)
    if (c.id == id) return &c;
  return nullptr;
}

std::vector<uint32_t> DefaultReach() { return {100, 200}; }

uint32_t NearestRaces(const Sites& sites, int64_t x, int64_t y) {
  uint32_t mask = 0;
  uint64_t best = UINT64_MAX;
  for (int r = 1; r <= RaceCount; ++r) {
    if (!sites.present[r]) continue;
    const uint64_t d = DistanceSquared(x, y, sites.x[r], sites.y[r]);
    if (d < best) {
      best = d;
      mask = 1u << r;
    } else if (d == best) {
      mask |= 1u << r;
    }
  }
  return mask;
}

Sites HomeworldSites(const MapData& map) {
  Sites sites;
  const int n = PlanetsInUse(map);
  for (int r = 1; r <= RaceCount; ++r) {
    const int id = map.Header.Homeworld[r];
    if (id < 1 || id > n) continue;
    sites.x[r] = map.Planets[id].X;
    sites.y[r] = map.Planets[id].Y;
    sites.present[r] = true;
  }
  return sites;
}

int OnlyRace(uint32_t mask) { return std::popcount(mask) == 1 ? std::countr_zero(mask) : 0; }

MapMeasures MeasureMap(const MapData& map, const std::vector<uint32_t>& reach) {
  MapMeasures m;
  m.planetCount = PlanetsInUse(map);
  m.reach = reach;
  const int n = m.planetCount;

  const Sites sites = HomeworldSites(map);
  std::array<bool, MaxPlanets + 1> isHomeworld{};
  for (int r = 1; r <= RaceCount; ++r) {
    RaceHomeworld& h = m.homeworlds[r];
    h.planet = map.Header.Homeworld[r];
    h.onMap = sites.present[r];
    if (!h.onMap) continue;
    h.x = map.Planets[h.planet].X;
    h.y = map.Planets[h.planet].Y;
    isHomeworld[h.planet] = true;
  }

  MeasureColumn rival{{MeasureKind::Rival}};
  for (int r = 1; r <= RaceCount; ++r) {
    if (!sites.present[r]) continue;
    for (int s = 1; s <= RaceCount; ++s) {
      if (s == r || !sites.present[s]) continue;
      const uint64_t d = DistanceSquared(sites.x[r], sites.y[r], sites.x[s], sites.y[s]);
      rival.exact[r] = rival.exact[r] ? std::min(*rival.exact[r], d) : d;
    }
  }

  std::vector<MeasureColumn> reachColumns;
  for (uint32_t radius : reach) reachColumns.push_back({{MeasureKind::Reach, radius}});
  MeasureColumn territory{{MeasureKind::Territory}};

  // The hot loop of a search: distances of every planet to every homeworld, taken without
  // branches that depend on the map.
  std::vector<uint64_t> radiiSquared;
  for (uint32_t radius : reach) radiiSquared.push_back(uint64_t{radius} * radius);
  std::vector<std::array<uint32_t, RaceCount + 1>> reachCounts(reach.size());
  for (auto& counts : reachCounts) counts.fill(0);
  std::array<uint64_t, RaceCount + 1> territoryUnits{};
  for (int p = 1; p <= n; ++p) {
    if (isHomeworld[p]) continue;
    const int64_t px = map.Planets[p].X, py = map.Planets[p].Y;
    std::array<uint64_t, RaceCount + 1> d;
    uint64_t best = UINT64_MAX;
    for (int r = 1; r <= RaceCount; ++r) {
      d[r] = sites.present[r] ? DistanceSquared(px, py, sites.x[r], sites.y[r]) : UINT64_MAX;
      best = std::min(best, d[r]);
    }
    if (best == UINT64_MAX) continue;  // no race has a homeworld on the map
    uint32_t nearest = 0;
    for (int r = 1; r <= RaceCount; ++r) nearest |= static_cast<uint32_t>(d[r] == best) << r;
    if ((nearest & (nearest - 1)) == 0) {
      territoryUnits[static_cast<std::size_t>(std::countr_zero(nearest))] += TerritoryUnits;
    } else {
      const uint64_t share = TerritoryUnits / static_cast<uint64_t>(std::popcount(nearest));
      for (uint32_t rest = nearest; rest != 0; rest &= rest - 1)
        territoryUnits[static_cast<std::size_t>(std::countr_zero(rest))] += share;
    }
    for (std::size_t k = 0; k < radiiSquared.size(); ++k)
      for (int r = 1; r <= RaceCount; ++r) reachCounts[k][r] += d[r] <= radiiSquared[k] ? 1u : 0u;
  }
  for (int r = 1; r <= RaceCount; ++r) {
    if (!sites.present[r]) continue;
    territory.exact[r] = territoryUnits[r];
    for (std::size_t k = 0; k < reachColumns.size(); ++k) reachColumns[k].exact[r] = reachCounts[k][r];
  }

  MeasureColumn wormhole{{MeasureKind::Wormhole}};
  const int wormholes = std::min<int>(map.Header.WormholeCount, MaxWormholes);
  for (int r = 1; r <= RaceCount; ++r) {
    if (!sites.present[r]) continue;
    for (int w = 1; w <= wormholes; ++w) {
      const WormholeRec& hole = map.Wormholes[w];
      const uint64_t d = std::min(DistanceSquared(sites.x[r], sites.y[r], hole.X1, hole.Y1),
                                  DistanceSquared(sites.x[r], sites.y[r], hole.X2, hole.Y2));
      wormhole.exact[r] = wormhole.exact[r] ? std::min(*wormhole.exact[r], d) : d;
    }
  }

  m.columns.push_back(rival);
  for (MeasureColumn& c : reachColumns) m.columns.push_back(c);
  m.columns.push_back(territory);
  m.columns.push_back(wormhole);

  FindSharedHomeworlds(m);
  FindHomeworldsOutside(m);
  FindSharedPositions(map, m);
  return m;
}

Ratio Score(const MapMeasures& measures, const MeasureId& by) {
  const Ratio zero{0, 1, false};
  if (!measures.findings.empty()) return zero;
  const MeasureColumn* column = measures.Column(by);
  if (!column) return zero;
  const std::optional<Summary> summary = Summarize(*column);
  return summary ? summary->balance : zero;
}

}  // namespace zv::fair
