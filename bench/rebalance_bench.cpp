// zvmap rebalance's time on 500-planet maps: the repair with its defaults (radius 150, budget
// 4000, the default score) of 200 maps of each layout (seeds 1, 2, ... with the first answers
// and 500 planets where the layout asks for them; runs that stop at the budget skipped), one
// core: the median and worst time, the steps, and with --radius 300 the same. The aim is under
// a second for the worst.
//
// Usage: rebalance_bench [maps per layout, default 200]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "analysis/Rebalance.h"
#include "generators/GeneratorCore.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
  double median = 0, worst = 0;
  uint64_t medianSteps = 0, worstSteps = 0;
};

Figures Time(const std::vector<zv::MapData>& maps, const zv::fair::RebalanceOptions& o) {
  std::vector<double> ms;
  std::vector<uint64_t> steps;
  for (const zv::MapData& map : maps) {
    const auto start = Clock::now();
    const zv::fair::RebalanceResult r = zv::fair::Rebalance(map, o);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    steps.push_back(r.steps);
  }
  std::vector<double> sorted = ms;
  std::sort(sorted.begin(), sorted.end());
  std::vector<uint64_t> sortedSteps = steps;
  std::sort(sortedSteps.begin(), sortedSteps.end());
  return {sorted[sorted.size() / 2], sorted.back(), sortedSteps[sortedSteps.size() / 2], sortedSteps.back()};
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 200;
  std::printf("%-20s %7s %5s  %10s %10s %8s %8s  %10s %10s\n", "layout", "planets", "maps", "median ms", "worst ms",
              "steps", "max", "r300 med", "r300 worst");
  double worstOfAll = 0;
  for (const zv::LayoutInfo& layout : zv::Layouts()) {
    zv::Answers answers;
    for (const zv::Field* field : layout.Fields)
      if (field->Name == "planets") answers["planets"] = "500";
    std::vector<zv::MapData> maps;
    for (uint32_t seed = 1; maps.size() < count && seed < 5 * count; ++seed) {
      zv::MapData map;
      zv::InitMapHeader(map.Header);
      if (zv::GenerateMap(layout, seed, answers, map).Ok()) maps.push_back(map);
    }
    if (maps.empty()) continue;
    const Figures f = Time(maps, zv::fair::RebalanceOptions{});
    zv::fair::RebalanceOptions wide;
    wide.radius = 300;
    const Figures w = Time(maps, wide);
    worstOfAll = std::max(worstOfAll, f.worst);
    std::printf("%-20.20s %7d %5zu  %10.2f %10.2f %8llu %8llu  %10.2f %10.2f\n", std::string(layout.Name).c_str(),
                maps.front().Header.PlanetCount, maps.size(), f.median, f.worst,
                static_cast<unsigned long long>(f.medianSteps), static_cast<unsigned long long>(f.worstSteps), w.median,
                w.worst);
  }
  std::printf("\nworst with the defaults: %.2f ms\n", worstOfAll);
  return 0;
}
