// The computation of one whole generation run of each layout, with the homeworld mixing and
// the planet check: 500 planets and the first value of every dialog field, answered by
// scripted Enter keys. The scripted clock does not really sleep, so the 250 ms pauses of the
// progress boxes cost nothing here. The figure to hold is 1 ms a run.
//
// The wall time of a run in the real window, pauses included, is measured by
// generators_window.
#include <benchmark/benchmark.h>

#include "bench/FineStepsMap.h"
#include "platform/graphics/Platform.h"
#include "platform/graphics/ScriptedBackend.h"
#include "zenovar/App.h"
#include "zenovar/RunGenerator.h"

namespace {

// The scripted backend without its copy of every presented frame, which only tests look at:
// the figure is the run's own work.
class ScriptWithoutFrames : public zv::gfx::ScriptedBackend {
 public:
  void Present(const uint8_t*) override {}
};

void Run(benchmark::State& state, zv::Layout layout, int enters) {
  ScriptWithoutFrames script;
  zv::gfx::Platform platform(script);
  zv::App app(platform);
  zv::InitMapHeader(app.map.Header);
  uint32_t seed = 1;
  for (auto _ : state) {
    app.random.SetSeed(seed++);
    for (int i = 0; i < enters; ++i) script.Key(13);
    zv::RunGenerator(app, layout);
    benchmark::DoNotOptimize(app.map.Planets.data());
  }
}

void OldStyle(benchmark::State& s) { Run(s, zv::OldStyleLayout, 5); }
void Circle(benchmark::State& s) { Run(s, zv::CircleLayout, 4); }
void CircleOfGalaxies(benchmark::State& s) { Run(s, zv::CircleOfGalaxiesLayout, 4); }
void CentralGalaxy(benchmark::State& s) { Run(s, zv::CentralGalaxyLayout, 5); }
void DifferentGalaxies(benchmark::State& s) { Run(s, zv::DifferentGalaxiesLayout, 0); }
void SpiralGalaxy(benchmark::State& s) { Run(s, zv::SpiralGalaxyLayout, 1); }
void RingGalaxy(benchmark::State& s) { Run(s, zv::RingGalaxyLayout, 5); }

BENCHMARK(OldStyle)->Unit(benchmark::kMillisecond);
BENCHMARK(Circle)->Unit(benchmark::kMillisecond);
BENCHMARK(CircleOfGalaxies)->Unit(benchmark::kMillisecond);
BENCHMARK(CentralGalaxy)->Unit(benchmark::kMillisecond);
BENCHMARK(DifferentGalaxies)->Unit(benchmark::kMillisecond);
BENCHMARK(SpiralGalaxy)->Unit(benchmark::kMillisecond);
BENCHMARK(RingGalaxy)->Unit(benchmark::kMillisecond);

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
