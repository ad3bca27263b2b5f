// The seed search of Circle with its first answers, headless, as zvmap search runs it, scored
// by the default score:
// seeds searched per second on one core, the speed-up and efficiency (speed-up / cores) at
// 2, 4, 8 and all cores, and the time of a search over 100 000 seeds on all cores. The aim
// is an efficiency of 0.8 at all cores and 100 000 seeds in under 10 s on 15 cores.
// Also what one seed costs: the generation alone, the default score alone and all the
// report's measures. On a machine that
// others use too, wall-clock speed-up falls with their load; the CPU time per seed (and its
// ratio to one core's, "cpu eff.") shows whether the search itself loses anything to
// running on many threads.
//
// Usage: search_bench [seeds per core, default 400]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include <sys/resource.h>

#include "analysis/SearchRecord.h"
#include "analysis/SeedSearch.h"
#include "generators/GeneratorCore.h"
#include "zvmap/LayoutSeeds.h"

namespace {

using Clock = std::chrono::steady_clock;

const zv::Answers NoAnswers;
const zv::fair::GenerateSeed CircleRun = zv::zvmap::SeedRunsOf(*zv::FindLayout("circle"), NoAnswers);

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Timing {
  double seconds = 1e9;
  double cpuSeconds = 0;
};

// The best of three searches of count seeds on jobs threads.
Timing SearchTiming(uint32_t from, uint64_t count, int jobs) {
  Timing best;
  for (int round = 0; round < 3; ++round) {
    zv::fair::SearchOptions o;
    o.range = {from, count};
    o.jobs = jobs;
    const auto start = Clock::now();
    const double cpuStart = CpuSeconds();
    const zv::fair::SearchOutcome outcome = zv::fair::RunSearch(o, CircleRun);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpu = CpuSeconds() - cpuStart;
    if (outcome.error) {
      std::fprintf(stderr, "search_bench: %s\n", outcome.error->c_str());
      std::exit(1);
    }
    if (seconds < best.seconds) best = {seconds, cpu};
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  const uint64_t perCore = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 400;
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

  // One seed's parts, on one core.
  {
    constexpr int runs = 300;
    std::vector<zv::fair::SeedRun> maps;
    auto start = Clock::now();
    for (int i = 0; i < runs; ++i) maps.push_back(CircleRun(static_cast<uint32_t>(i)));
    const double generate = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / runs;
    start = Clock::now();
    uint64_t sink = 0;
    for (const auto& run : maps) sink += zv::fair::ScoreMap(run.map, zv::fair::DefaultScore(), {}).Lowest().num;
    const double measure = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / runs;
    start = Clock::now();
    for (const auto& run : maps) sink += zv::fair::MeasureMap(run.map).columns.size();
    const double report = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / runs;
    std::printf("one Circle seed: generation %.0f us, the default score (%s) %.1f us, all the report's measures %.1f us (%llu)\n",
                generate, zv::fair::MeasureListText(zv::fair::DefaultScore()).c_str(), measure, report,
                static_cast<unsigned long long>(sink % 10));
  }

  std::printf("\n%5s  %8s  %9s  %13s  %8s  %10s  %12s  %9s\n", "cores", "seeds", "seconds", "seeds/s/core",
              "speed-up", "efficiency", "cpu us/seed", "cpu eff.");
  std::vector<int> counts = {1, 2, 4, 8, cores};
  counts.erase(std::remove_if(counts.begin(), counts.end(), [&](int n) { return n > cores; }), counts.end());
  std::sort(counts.begin(), counts.end());
  counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
  double oneCore = 0, oneCoreCpu = 0;
  for (int jobs : counts) {
    const uint64_t seeds = perCore * static_cast<uint64_t>(jobs);
    const Timing t = SearchTiming(1, seeds, jobs);
    const double rate = static_cast<double>(seeds) / t.seconds;
    const double cpuPerSeed = t.cpuSeconds / static_cast<double>(seeds) * 1e6;
    if (jobs == 1) {
      oneCore = rate;
      oneCoreCpu = cpuPerSeed;
    }
    const double speedUp = rate / oneCore;
    std::printf("%5d  %8llu  %9.3f  %13.0f  %8.2f  %10.2f  %12.1f  %9.2f\n", jobs,
                static_cast<unsigned long long>(seeds), t.seconds, rate / jobs, speedUp, speedUp / jobs, cpuPerSeed,
                oneCoreCpu / cpuPerSeed);
  }

  const auto start = Clock::now();
  zv::fair::SearchOptions o;
  o.range = {1, 100000};
  o.jobs = cores;
  const zv::fair::SearchOutcome outcome = zv::fair::RunSearch(o, CircleRun);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("\n100000 Circle seeds on %d cores: %.2f s (%llu measured, %llu stopped)\n", cores, seconds,
              static_cast<unsigned long long>(outcome.measured), static_cast<unsigned long long>(outcome.stopped));
  return outcome.error ? 1 : 0;
}
