// The computation of one whole generation run of each layout, with the homeworld mixing and
// the planet check: 500 planets and the first value of every dialog field, answered by
// scripted Enter keys. The scripted clock does not really sleep, so the 250 ms pauses of the
// progress boxes cost nothing here. The figure to hold is 1 ms a run.
//
// The worst cases of each layout (the answers whose runs cost most, found by trying the
// ends of every range) print the median, p99 and maximum of the compute (CPU time) of a run
// over a few thousand seeds; the figure to hold is a p99 under 1 ms.
//
// The same runs without a screen (GenerateMap: table answers, counting progress) show what
// a run costs a tool that makes many maps.
//
// The wall time of a run in the real window, pauses included, is measured by
// generators_window.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "bench/FineStepsMap.h"
#include "platform/graphics/Platform.h"
#include "platform/graphics/ScriptedBackend.h"
#include "zenovar/App.h"
#include "zenovar/RunGenerator.h"
#include "generators/GeneratorCore.h"

namespace {

// The scripted backend without its copy of every presented frame, which only tests look at:
// the figure is the run's own work.
class ScriptWithoutFrames : public zv::gfx::ScriptedBackend {
 public:
  void Present(const uint8_t*) override {}
};

void Run(benchmark::State& state, const char* layout, int enters) {
  ScriptWithoutFrames script;
  zv::gfx::Platform platform(script);
  zv::App app(platform);
  zv::InitMapHeader(app.map.Header);
  uint32_t seed = 1;
  for (auto _ : state) {
    app.random.SetSeed(seed++);
    for (int i = 0; i < enters; ++i) script.Key(13);
    zv::RunGenerator(app, *zv::FindLayout(layout));
    benchmark::DoNotOptimize(app.map.Planets.data());
  }
}

void OldStyle(benchmark::State& s) { Run(s, "oldstyle", 5); }
void Circle(benchmark::State& s) { Run(s, "circle", 4); }
void CircleOfGalaxies(benchmark::State& s) { Run(s, "circle-of-galaxies", 4); }
void CentralGalaxy(benchmark::State& s) { Run(s, "central-galaxy", 5); }
void DifferentGalaxies(benchmark::State& s) { Run(s, "different-galaxies", 0); }
void SpiralGalaxy(benchmark::State& s) { Run(s, "spiral", 1); }
void RingGalaxy(benchmark::State& s) { Run(s, "ring", 5); }

BENCHMARK(OldStyle)->Unit(benchmark::kMillisecond);
BENCHMARK(Circle)->Unit(benchmark::kMillisecond);
BENCHMARK(CircleOfGalaxies)->Unit(benchmark::kMillisecond);
BENCHMARK(CentralGalaxy)->Unit(benchmark::kMillisecond);
BENCHMARK(DifferentGalaxies)->Unit(benchmark::kMillisecond);
BENCHMARK(SpiralGalaxy)->Unit(benchmark::kMillisecond);
BENCHMARK(RingGalaxy)->Unit(benchmark::kMillisecond);

// Answers as typed: "*" takes the value shown, a number replaces it (Esc, digits, Enter),
// ">k" moves a choice k places to the right.
void TypeAnswers(zv::gfx::ScriptedBackend& script, const std::string& answers) {
  std::istringstream words(answers);
  std::string word;
  while (words >> word) {
    if (word == "*") {
      script.Key(13);
    } else if (word[0] == '>') {
      for (int i = 0; i < std::stoi(word.substr(1)); ++i) script.ExtendedKey(0x4D);
      script.Key(13);
    } else {
      script.Key(27).Text(word).Key(13);
    }
  }
}

constexpr int WorstCaseSeeds = 3000;

// The compute of a run is the CPU time of this thread: on a busy machine the wall time of a
// millisecond's work also holds whatever ran in between.
double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void WorstCase(benchmark::State& state, const char* layout, const std::string& answers) {
  ScriptWithoutFrames script;
  zv::gfx::Platform platform(script);
  zv::App app(platform);
  zv::InitMapHeader(app.map.Header);
  std::vector<double> ms;
  for (auto _ : state) {
    ms.clear();
    for (uint32_t seed = 1; seed <= WorstCaseSeeds; ++seed) {
      app.random.SetSeed(seed * 2654435761u);  // seeds spread over the whole range
      TypeAnswers(script, answers);
      const double start = ThreadCpuMs();
      zv::RunGenerator(app, *zv::FindLayout(layout));
      ms.push_back(ThreadCpuMs() - start);
      benchmark::DoNotOptimize(app.map.Planets.data());
    }
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
  state.counters["max_ms"] = ms.back();
}

BENCHMARK_CAPTURE(WorstCase, OldStyleCircleWide, "oldstyle", "500 4000 50 >0 100")->Iterations(1);
BENCHMARK_CAPTURE(WorstCase, OldStyleCircleSmall, "oldstyle", "500 2000 50 >0 900")->Iterations(1);
BENCHMARK_CAPTURE(WorstCase, CircleSmall, "circle", "500 500 50 400")->Iterations(1);
BENCHMARK_CAPTURE(WorstCase, CircleOfGalaxiesTight, "circle-of-galaxies", "500 5 500 100")->Iterations(1);
BENCHMARK_CAPTURE(WorstCase, CentralGalaxyWideCentre, "central-galaxy", "500 5 1000 100 5000")->Iterations(1);
BENCHMARK_CAPTURE(WorstCase, CentralGalaxySmallCentre, "central-galaxy", "500 8 1900 100 100")->Iterations(1);
BENCHMARK_CAPTURE(WorstCase, DifferentGalaxies, "different-galaxies", "")->Iterations(1);
BENCHMARK_CAPTURE(WorstCase, SpiralGalaxy, "spiral", "500")->Iterations(1);
BENCHMARK_CAPTURE(WorstCase, RingGalaxyThin, "ring", "500 2000 1900 50 *")->Iterations(1);
BENCHMARK_CAPTURE(WorstCase, RingGalaxyThinSmall, "ring", "500 500 400 50 *")->Iterations(1);

void Headless(benchmark::State& state, const char* name) {
  const zv::LayoutInfo& layout = *zv::FindLayout(name);
  zv::MapData map;
  zv::InitMapHeader(map.Header);
  uint32_t seed = 1;
  for (auto _ : state) {
    const zv::GenerationResult result = zv::GenerateMap(layout, seed++, {}, map);
    if (!result.Ok()) state.SkipWithError(result.Error.c_str());
    benchmark::DoNotOptimize(map.Planets.data());
  }
}

void HeadlessOldStyle(benchmark::State& s) { Headless(s, "oldstyle"); }
void HeadlessCircle(benchmark::State& s) { Headless(s, "circle"); }
void HeadlessCircleOfGalaxies(benchmark::State& s) { Headless(s, "circle-of-galaxies"); }
void HeadlessCentralGalaxy(benchmark::State& s) { Headless(s, "central-galaxy"); }
void HeadlessDifferentGalaxies(benchmark::State& s) { Headless(s, "different-galaxies"); }
void HeadlessSpiralGalaxy(benchmark::State& s) { Headless(s, "spiral"); }
void HeadlessRingGalaxy(benchmark::State& s) { Headless(s, "ring"); }

BENCHMARK(HeadlessOldStyle)->Unit(benchmark::kMicrosecond);
BENCHMARK(HeadlessCircle)->Unit(benchmark::kMicrosecond);
BENCHMARK(HeadlessCircleOfGalaxies)->Unit(benchmark::kMicrosecond);
BENCHMARK(HeadlessCentralGalaxy)->Unit(benchmark::kMicrosecond);
BENCHMARK(HeadlessDifferentGalaxies)->Unit(benchmark::kMicrosecond);
BENCHMARK(HeadlessSpiralGalaxy)->Unit(benchmark::kMicrosecond);
BENCHMARK(HeadlessRingGalaxy)->Unit(benchmark::kMicrosecond);

// A pass of 100 000 fine steps, each redrawing the bar and polling the keyboard.
void HundredThousandFineSteps(benchmark::State& state) {
  ScriptWithoutFrames script;
  zv::gfx::Platform platform(script);
  zv::App app(platform);
  zv::InitMapHeader(app.map.Header);
  const zv::MapData start = zvbench::FineStepsMap();
  for (auto _ : state) {
    app.map = start;
    zv::CheckPlanetsInWindow(app);
    benchmark::DoNotOptimize(app.map.Planets.data());
  }
  state.counters["fine_steps"] = zvbench::FineSteps;
}
BENCHMARK(HundredThousandFineSteps)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
