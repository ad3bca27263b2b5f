// The passes the endless loops of a run make when the map lets them end: the figures the
// step budget of runs without a screen is set far above. Old Style's random homeworlds over
// a grid of map sizes, borders and distances, and the fine steps of every layout, each over
// many seeds. A run still going at the cap (the budget) counts as boxed in, not as a figure.
// The grid takes some minutes on 8 threads, most of them spent in the boxed-in runs.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "generators/GeneratorCore.h"

namespace {

constexpr uint64_t Cap = 20'000'000;

struct Figures {
  std::array<uint64_t, 9> PlacementDecades{};  // ended runs by passes: <10, <100, ...
  uint64_t MaxPlacement = 0;
  uint64_t MaxFineSteps = 0;
  uint64_t Runs = 0;
  uint64_t BoxedIn = 0;
};

void Run(const zv::LayoutInfo& layout, const zv::Answers& answers, uint32_t seed, Figures& f) {
  zv::MapData map;
  zv::Random random(seed);
  zv::TableQuestions ask(answers);
  zv::BatchProgress progress({Cap, Cap});
  zv::Generation gen{map, random, ask, progress};
  const zv::Outcome outcome = zv::RunGeneration(gen, layout.Run);
  ++f.Runs;
  if (outcome == zv::Outcome::OverBudget) {
    ++f.BoxedIn;
    return;
  }
  const uint64_t passes = progress.Passes(zv::EndlessLoop::HomeworldPlacement);
  f.MaxPlacement = std::max(f.MaxPlacement, passes);
  size_t decade = 0;
  for (uint64_t limit = 10; passes >= limit && decade + 1 < f.PlacementDecades.size(); limit *= 10) ++decade;
  ++f.PlacementDecades[decade];
  f.MaxFineSteps = std::max({f.MaxFineSteps, progress.Passes(zv::EndlessLoop::FineStepsX),
                             progress.Passes(zv::EndlessLoop::FineStepsY)});
}

}  // namespace

int main() {
  std::vector<zv::Answers> oldStyle;
  for (int size = 1000; size <= 4000; size += 500)
    for (int border = 0; border <= size / 10; border += size / 40)
      for (int distance = 0; distance <= size / 4; distance += size / 20)
        oldStyle.push_back({{"size-of-map", std::to_string(size)}, {"homeworlds", "random"},
                            {"min-border-distance", std::to_string(border)},
                            {"min-homeworld-distance", std::to_string(distance)}});
  constexpr uint32_t PlacementSeeds = 200;
  constexpr uint32_t LayoutSeeds = 2000;

  const unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  std::vector<Figures> placement(threads), fine(threads);
  std::atomic<size_t> next{0};
  const size_t placementJobs = oldStyle.size() * PlacementSeeds;
  const size_t layoutJobs = zv::Layouts().size() * LayoutSeeds * 2;
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      for (size_t job; (job = next++) < placementJobs + layoutJobs;) {
        if (job < placementJobs) {
          Run(*zv::FindLayout("oldstyle"), oldStyle[job / PlacementSeeds],
              static_cast<uint32_t>(job % PlacementSeeds) * 2654435761u, placement[t]);
        } else {
          // Each layout with its first values, and with 100 planets (the most spare slots).
          const size_t k = job - placementJobs;
          const zv::LayoutInfo& layout = zv::Layouts()[k / (LayoutSeeds * 2)];
          zv::Answers answers;
          if ((k / LayoutSeeds) % 2 == 1 && layout.Name != "different-galaxies") answers["planets"] = "100";
          Run(layout, answers, static_cast<uint32_t>(k % LayoutSeeds) * 40503u + 7u, fine[t]);
        }
      }
    });
  }
  for (std::thread& th : pool) th.join();

  Figures p, f;
  for (unsigned t = 0; t < threads; ++t) {
    p.MaxPlacement = std::max(p.MaxPlacement, placement[t].MaxPlacement);
    for (size_t d = 0; d < p.PlacementDecades.size(); ++d) p.PlacementDecades[d] += placement[t].PlacementDecades[d];
    p.MaxFineSteps = std::max(p.MaxFineSteps, placement[t].MaxFineSteps);
    p.Runs += placement[t].Runs;
    p.BoxedIn += placement[t].BoxedIn;
    f.MaxFineSteps = std::max(f.MaxFineSteps, fine[t].MaxFineSteps);
    f.Runs += fine[t].Runs;
    f.BoxedIn += fine[t].BoxedIn;
  }
  const zv::StepBudget budget;
  std::printf("Old Style random homeworlds: %llu runs, %llu boxed in (still going after %llu passes)\n",
              static_cast<unsigned long long>(p.Runs), static_cast<unsigned long long>(p.BoxedIn),
              static_cast<unsigned long long>(Cap));
  std::printf("  most placement passes of a run that ended: %llu (budget %llu)\n",
              static_cast<unsigned long long>(p.MaxPlacement), static_cast<unsigned long long>(budget.HomeworldPlacement));
  std::printf("  runs that ended, by placement passes:");
  uint64_t limit = 10;
  for (size_t d = 0; d < p.PlacementDecades.size(); ++d, limit *= 10)
    std::printf(" <%llu: %llu", static_cast<unsigned long long>(limit), static_cast<unsigned long long>(p.PlacementDecades[d]));
  std::printf("\n  most fine steps of one pass: %llu\n", static_cast<unsigned long long>(p.MaxFineSteps));
  std::printf("Every layout, first values and 100 planets: %llu runs, %llu over the cap\n",
              static_cast<unsigned long long>(f.Runs), static_cast<unsigned long long>(f.BoxedIn));
  std::printf("  most fine steps of one pass: %llu (budget %llu)\n", static_cast<unsigned long long>(f.MaxFineSteps),
              static_cast<unsigned long long>(budget.FineSteps));
  return 0;
}
