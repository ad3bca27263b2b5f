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

void FindSharedPositions(const MapData& map, MapMeasures& m) {
  std::vector<int> order(static_cast<std::size_t>(m.planetCount));
  std::iota(order.begin(), order.end(), 1);
  auto key = [&](int n) { return (uint32_t{map.Planets[n].X} << 16) | map.Planets[n].Y; };
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key(a) < key(b); });
  std::vector<Finding> found;
  for (std::size_t i = 0; i < order.size();) {
    std::size_t j = i + 1;
    while (j < order.size() && key(order[j]) == key(order[i])) ++j;
    if (j - i > 1) {
      Finding f{FindingKind::SharedPosition, {}, {}};
      // stable: the ids of one position are already in ascending order
      f.planets.assign(order.begin() + static_cast<std::ptrdiff_t>(i), order.begin() + static_cast<std::ptrdiff_t>(j));
      f.x = map.Planets[order[i]].X;
      f.y = map.Planets[order[i]].Y;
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
  const int n = std::min<int>(map.Header.PlanetCount, MaxPlanets);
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
  m.planetCount = std::min<int>(map.Header.PlanetCount, MaxPlanets);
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
  for (uint32_t radius : reach) {
    MeasureColumn c{{MeasureKind::Reach, radius}};
    for (int r = 1; r <= RaceCount; ++r)
      if (sites.present[r]) c.exact[r] = 0;
    reachColumns.push_back(c);
  }
  MeasureColumn territory{{MeasureKind::Territory}};
  for (int r = 1; r <= RaceCount; ++r)
    if (sites.present[r]) territory.exact[r] = 0;

  for (int p = 1; p <= n; ++p) {
    if (isHomeworld[p]) continue;
    const int64_t px = map.Planets[p].X, py = map.Planets[p].Y;
    const uint32_t nearest = NearestRaces(sites, px, py);
    if (nearest != 0) {
      const uint64_t share = TerritoryUnits / static_cast<uint64_t>(std::popcount(nearest));
      for (int r = 1; r <= RaceCount; ++r)
        if (nearest & (1u << r)) *territory.exact[r] += share;
    }
    for (int r = 1; r <= RaceCount; ++r) {
      if (!sites.present[r]) continue;
      const uint64_t d = DistanceSquared(px, py, sites.x[r], sites.y[r]);
      for (MeasureColumn& c : reachColumns)
        if (d <= uint64_t{c.id.radius} * c.id.radius) ++*c.exact[r];
    }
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
