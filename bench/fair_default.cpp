// How the default score of search and rebalance was chosen, and what it gives. Over 1 000 maps
// of every layout (seeds 1, 2, ... with the first answers; runs that stop at the budget are
// skipped): for each candidate score, how many of the best 1 % of each layout's maps by it are
// unfair by an early-game measure (a balance of safe-200, safe-300, contested-200,
// contested-300, near-territory, territory, reach-200 or reach-300 below 0.5; and the same
// without the contested ones); then, for the default, the distribution of each balance, its
// Spearman correlation with the score, and the best 1 % before and after zvmap rebalance.
//
// Usage: fair_default [maps per layout, default 1000]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

#include "analysis/Measures.h"
#include "analysis/Rebalance.h"
#include "generators/GeneratorCore.h"

namespace {

using namespace zv;
using namespace zv::fair;

// The maps are held in rising seed order, and their index in maps is the place that Best returns,
// so a tie in score goes to the lower seed.
struct LayoutMaps {
  std::string name;
  std::vector<MapData> maps;
};

// A text that does not parse ends the whole program with status 1 and the parser's reason. This
// can happen before main starts, since EarlyGame is built by this function.
std::vector<MeasureId> List(const std::string& text) {
  std::string error;
  const auto ids = ParseMeasureList(text, error);
  if (!ids) {
    std::fprintf(stderr, "fair_default: %s\n", error.c_str());
    std::exit(1);
  }
  return *ids;
}

// WorstEarly and Unfair dereference the column of each measure they look at without a check, so a
// map handed to them must have been measured with these ids. That is why main joins them to the
// score's own list with Union.
const std::vector<MeasureId> EarlyGame = List("safe-200,safe-300,contested-200,contested-300,near-territory,territory,reach-200,reach-300");

// The lowest early-game balance without contested-R, 0 for a map with findings.
double WorstEarly(const MapMeasures& m) {
  double worst = 1;
  for (const MeasureId& id : EarlyGame) {
    if (id.kind == MeasureKind::Contested) continue;
    const auto s = Summarize(*m.Column(id));
    // A missing summary or balance counts as 0, just as findings do, so a map that cannot be
    // judged pulls the mean down instead of dropping out of it. Balances of 0.8, 0.4 and 0.6 give
    // 0.4.
    worst = std::min(worst, m.findings.empty() && s && s->balance ? s->balance->Value() : 0.0);
  }
  return worst;
}

// The comparison is made between ratios, not doubles, so a balance of exactly one half is not
// below. Findings or a missing balance count as below, which agrees with the 0 that WorstEarly
// gives them.
bool Below(const MapMeasures& m, const MeasureId& id) {
  const auto s = Summarize(*m.Column(id));
  const Ratio half{1, 2, false};
  return !m.findings.empty() || !s || !s->balance || *s->balance < half;
}

// Unfair by any early-game measure; withContested false leaves contested-R out.
bool Unfair(const MapMeasures& m, bool withContested) {
  // Leaving measures out can only turn an unfair map into a fair one, so the count printed as b is
  // never above the count printed as a.
  for (const MeasureId& id : EarlyGame) {
    if (!withContested && id.kind == MeasureKind::Contested) continue;
    if (Below(m, id)) return true;
  }
  return false;
}

// The order of a is kept and the new ids of b follow it, so a measure named in both lists is not
// measured twice.
std::vector<MeasureId> Union(std::vector<MeasureId> a, const std::vector<MeasureId>& b) {
  for (const MeasureId& id : b)
    if (std::find(a.begin(), a.end(), id) == a.end()) a.push_back(id);
  return a;
}

// The places of the best `share` of maps by score, ties by place.
std::vector<std::size_t> Best(const std::vector<MapScore>& scores, std::size_t count) {
  std::vector<std::size_t> order(scores.size());
  std::iota(order.begin(), order.end(), 0);
  // The operands are swapped to put the highest score first. The sort has to be stable: equal
  // scores then keep their rising index order, and the choice is the same on every run.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return scores[b] < scores[a]; });
  // Without the min, a layout with fewer maps than count would have its list padded with zeros,
  // and map 0 would be counted again and again.
  order.resize(std::min(count, order.size()));
  return order;
}

// Ranks start at 0, and equal values share the mean of the ranks they cover. For 5, 3, 5 the 3
// gets rank 0 and both fives get (1 + 3 - 1) / 2 = 1.5, so the result is 1.5, 0, 1.5. The order
// the sort leaves among equal values therefore does not matter.
std::vector<double> Ranks(const std::vector<double>& v) {
  std::vector<std::size_t> order(v.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return v[a] < v[b]; });
  std::vector<double> ranks(v.size());
  for (std::size_t i = 0; i < order.size();) {
    std::size_t j = i;
    while (j < order.size() && v[order[j]] == v[order[i]]) ++j;
    for (std::size_t k = i; k < j; ++k) ranks[order[k]] = (static_cast<double>(i + j) - 1) / 2;
    i = j;
  }
  return ranks;
}

// This is the ordinary linear correlation taken over the ranks, which stays valid when values tie.
// Both lists must have the same length, with entry i of each belonging to the same map.
double Spearman(const std::vector<double>& a, const std::vector<double>& b) {
  const std::vector<double> x = Ranks(a), y = Ranks(b);
  const double mx = std::accumulate(x.begin(), x.end(), 0.0) / x.size();
  const double my = std::accumulate(y.begin(), y.end(), 0.0) / y.size();
  double sxy = 0, sxx = 0, syy = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    sxy += (x[i] - mx) * (y[i] - my);
    sxx += (x[i] - mx) * (x[i] - mx);
    syy += (y[i] - my) * (y[i] - my);
  }
  // A balance that is the same on every map has no spread in its ranks; it gives 0 here instead of
  // a division by zero.
  return sxx > 0 && syy > 0 ? sxy / std::sqrt(sxx * syy) : 0;
}

double BalanceValue(const MapMeasures& m, const MeasureId& id) {
  const auto s = Summarize(*m.Column(id));
  return m.findings.empty() && s && s->balance ? s->balance->Value() : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t perLayout = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000;
  // One map in a hundred, rounded down but at least one: 1000 gives 10, 250 gives 2 and 50 gives
  // 1.
  const std::size_t top = std::max<std::size_t>(perLayout / 100, 1);

  std::vector<LayoutMaps> layouts;
  for (const LayoutInfo& layout : Layouts()) {
    LayoutMaps l{std::string(layout.Name), {}};
    // The limit on seeds keeps a layout whose runs often fail from looping on. With 1000 maps
    // wanted, seeds 1 to 4999 are tried at most, and the layout may end up with fewer maps.
    for (uint32_t seed = 1; l.maps.size() < perLayout && seed < 5 * perLayout; ++seed) {
      MapData map;
      InitMapHeader(map.Header);
      if (GenerateMap(layout, seed, {}, map).Ok()) l.maps.push_back(map);
    }
    layouts.push_back(std::move(l));
  }

  struct Candidate {
    std::string by;
    uint32_t nearFull, nearZero;
  };
  std::vector<Candidate> candidates;
  for (const char* by : {"territory", "reach-200", "safe-300", "near-territory", "near-territory,safe-300",
                         "near-territory,safe-200", "near-territory,safe-200,safe-300", "safe-200,safe-300",
                         "near-territory,safe-300,reach-200", "safe-300,reach-200,reach-300", "near-territory,reach-200",
                         "territory,safe-300", "near-territory,safe-200,reach-300",
                         "near-territory,safe-200,safe-300,reach-200,reach-300"})
    candidates.push_back({by, MeasureSettings::DefaultNearFull(), MeasureSettings::DefaultNearZero()});
  // Each list tried with these limits holds near-territory, the measure they belong to. Three
  // pairs with six lists add 18 candidates to the 14 above.
  for (const auto& [full, zero] : std::vector<std::pair<uint32_t, uint32_t>>{{100, 300}, {200, 400}, {100, 400}})
    for (const char* by : {"near-territory", "near-territory,safe-200", "near-territory,safe-300", "near-territory,safe-200,safe-300",
                           "near-territory,safe-200,reach-300", "near-territory,safe-200,safe-300,reach-200,reach-300"})
      candidates.push_back({by, full, zero});

  std::printf("maps per layout: %zu; best 1 %%: %zu of each; unfair: an early-game balance below 0.5\n", perLayout, top);
  std::printf("(a: any of safe-200/300, contested-200/300, near-territory, territory, reach-200/300;\n"
              " b: the same without contested-R; worst: the mean over those maps of their lowest balance in b)\n\n");
  std::printf("%-50s %-9s", "score (--by)", "--near");
  for (const LayoutMaps& l : layouts) std::printf(" %8.8s", l.name.c_str());
  std::printf("  %7s  %7s  %6s\n", "all a", "all b", "worst");
  for (const Candidate& c : candidates) {
    MeasureSettings settings;
    settings.nearFull = c.nearFull;
    settings.nearZero = c.nearZero;
    const std::vector<MeasureId> by = List(c.by);
    // One measurement serves both the score and the judging. The early-game measures are thus
    // taken with the candidate's settings too, so a row's near limits also affect which maps count
    // as unfair.
    const std::vector<MeasureId> ids = Union(by, EarlyGame);
    int allA = 0, allB = 0;
    double worst = 0;
    char near[32];
    std::snprintf(near, sizeof near, "%u,%u", c.nearFull, c.nearZero);
    std::printf("%-50s %-9s", c.by.c_str(), near);
    for (const LayoutMaps& l : layouts) {
      std::vector<MapMeasures> measured;
      std::vector<MapScore> scores;
      for (const MapData& map : l.maps) {
        // The measurements are kept until the ranking is known. Both lists must grow in step,
        // because an index from Best is used to look up measured.
        measured.push_back(MeasureMap(map, ids, settings));
        scores.push_back(ScoreOf(measured.back(), by));
      }
      int a = 0, b = 0;
      for (std::size_t i : Best(scores, top)) {
        a += Unfair(measured[i], true) ? 1 : 0;
        b += Unfair(measured[i], false) ? 1 : 0;
        worst += WorstEarly(measured[i]);
      }
      allA += a;
      allB += b;
      std::printf(" %4d/%-3d", a, b);
    }
    std::printf("  %3d/%-3zu  %3d/%-3zu  %6.3f\n", allA, top * layouts.size(), allB, top * layouts.size(),
                worst / static_cast<double>(top * layouts.size()));
  }

  // The default: distributions, correlations, and the repair.
  const std::vector<MeasureId> by = DefaultScore();
  const MeasureSettings settings;
  // Joining in the default's own measures lets ScoreOf read the score from the same measurement
  // that supplies the balances.
  const std::vector<MeasureId> shown =
      Union(List("safe-200,safe-300,contested-200,contested-300,near-territory,territory,reach-200,reach-300,"
                 "rivals-300,wormholes-300,rival,wormhole"),
            by);
  std::printf("\ndefault score: %s (margin %s, near-territory %u..%u)\n", MeasureListText(by).c_str(),
              settings.MarginText().c_str(), settings.nearFull, settings.nearZero);
  std::printf("\nbalances over all %zu maps: min, median, max; Spearman correlation with the score within each\n"
              "layout (the mean of the seven) and within Circle\n",
              perLayout * layouts.size());
  // These pool the maps of all layouts for the minimum, median and maximum, while own holds a
  // single layout's values, so that differences between layouts do not enter the correlations.
  std::vector<std::vector<double>> values(shown.size());
  std::vector<double> rhoSum(shown.size()), rhoCircle(shown.size());
  for (const LayoutMaps& l : layouts) {
    std::vector<std::vector<double>> own(shown.size());
    std::vector<double> scoreValues;
    for (const MapData& map : l.maps) {
      const MapMeasures m = MeasureMap(map, shown, settings);
      for (std::size_t k = 0; k < shown.size(); ++k) own[k].push_back(BalanceValue(m, shown[k]));
      // The correlation needs one number for each map, so maps whose scores have the same lowest
      // value tie here even if Best would tell them apart.
      scoreValues.push_back(ScoreOf(m, by).Lowest().Value());
    }
    for (std::size_t k = 0; k < shown.size(); ++k) {
      const double rho = Spearman(own[k], scoreValues);
      rhoSum[k] += rho;
      if (l.name == "circle") rhoCircle[k] = rho;
      values[k].insert(values[k].end(), own[k].begin(), own[k].end());
    }
  }
  std::printf("%-16s %6s %6s %6s %9s %9s\n", "balance", "min", "median", "max", "spearman", "circle");
  for (std::size_t k = 0; k < shown.size(); ++k) {
    std::vector<double> v = values[k];
    std::sort(v.begin(), v.end());
    // For an even number of values the median is the upper of the middle two: with 7000 values it
    // is v[3500].
    std::printf("%-16s %6.2f %6.2f %6.2f %9.2f %9.2f\n", shown[k].Name().c_str(), v.front(), v[v.size() / 2], v.back(),
                rhoSum[k] / static_cast<double>(layouts.size()), rhoCircle[k]);
  }

  std::printf("\nthe best 1 %% by the default score, unfair (a/b) before and after zvmap rebalance (its defaults)\n");
  std::printf("%-20s %8s %8s %14s %14s\n", "layout", "before", "after", "score before", "score after");
  const std::vector<MeasureId> ids = Union(by, EarlyGame);
  for (const LayoutMaps& l : layouts) {
    std::vector<MapScore> scores;
    for (const MapData& map : l.maps) scores.push_back(ScoreMap(map, by, settings));
    int beforeA = 0, beforeB = 0, afterA = 0, afterB = 0;
    double scoreBefore = 0, scoreAfter = 0;
    const std::vector<std::size_t> best = Best(scores, top);
    for (std::size_t i : best) {
      // The ranking above kept only scores, so the chosen maps are measured again, with the same
      // ids and settings before and after the repair to keep the two counts comparable.
      const MapMeasures before = MeasureMap(l.maps[i], ids, settings);
      const RebalanceResult repaired = Rebalance(l.maps[i], RebalanceOptions{});
      const MapMeasures after = MeasureMap(repaired.map, ids, settings);
      beforeA += Unfair(before, true);
      beforeB += Unfair(before, false);
      afterA += Unfair(after, true);
      afterB += Unfair(after, false);
      // Both scores are taken from the repair's own result, so they follow the options given to
      // Rebalance, not the by and settings of this function.
      scoreBefore += repaired.before.Lowest().Value();
      scoreAfter += repaired.after.Lowest().Value();
    }
    char b[32], a[32];
    std::snprintf(b, sizeof b, "%d/%d", beforeA, beforeB);
    std::snprintf(a, sizeof a, "%d/%d", afterA, afterB);
    std::printf("%-20s %8s %8s %14.2f %14.2f\n", l.name.c_str(), b, a, scoreBefore / best.size(), scoreAfter / best.size());
  }
  return 0;
}
