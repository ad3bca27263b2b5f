// The wall time of a whole Old Style generation run with its defaults in the real window,
// under an X server of its own: every progress box waits its 250 ms while the window keeps
// presenting. The figure to hold is 7 boxes x 250 ms + 100 ms = 1850 ms. A second figure
// shows a long run of fine steps in the window.
#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <string>

#include "bench/FineStepsMap.h"
#include "bench/XvfbServer.h"
#include "platform/graphics/Platform.h"
#include "platform/sdl/SdlWindow.h"
#include "zenovar/App.h"
#include "zenovar/RunGenerator.h"

namespace {

// The window, with the dialog's Enter keys typed ahead of whatever the window reports.
class TypedAhead : public zv::gfx::ScreenBackend {
 public:
  explicit TypedAhead(zv::gfx::ScreenBackend& window) : window_(window) {}
  void Type(uint8_t key, int count) {
    for (int i = 0; i < count; ++i) keys_.push_back(key);
  }
  void Present(const uint8_t* pixels) override { window_.Present(pixels); }
  bool NextEvent(zv::gfx::InputEvent& event, int timeoutMs) override {
    if (keys_.empty()) return window_.NextEvent(event, timeoutMs);
    event = {};
    event.type = zv::gfx::InputEvent::Type::Key;
    event.keyBytes = {keys_.front(), 0};
    event.keyLength = 1;
    keys_.pop_front();
    return true;
  }
  uint64_t TicksMs() override { return window_.TicksMs(); }
  void SleepMs(int ms) override { window_.SleepMs(ms); }

 private:
  zv::gfx::ScreenBackend& window_;
  std::deque<uint8_t> keys_;
};

// Old Style: creating planets, setting homeworlds, creating wormholes, mixing homeworlds and
// three times checking planets.
constexpr int ProgressBoxes = 7;

// The real window on the benchmark's own X server, or nullptr after reporting why not.
std::unique_ptr<zv::gfx::ScreenBackend> OpenWindow(benchmark::State& state) {
  std::string error;
  auto window = zv::gfx::OpenSdlWindow("zenovar benchmark", error);
  if (!window) state.SkipWithError(("no window: " + error).c_str());
  return window;
}

void OldStyleRunInTheWindow(benchmark::State& state) {
  zvbench::XvfbServer xvfb;
  const auto window = OpenWindow(state);
  if (!window) return;
  TypedAhead backend(*window);
  zv::gfx::Platform platform(backend);
  zv::App app(platform);
  zv::InitMapHeader(app.map.Header);
  uint32_t seed = 1;
  for (auto _ : state) {
    app.random.SetSeed(seed++);
    backend.Type(13, 5);
    zv::RunGenerator(app, *zv::FindLayout("oldstyle"));
    benchmark::DoNotOptimize(app.map.Planets.data());
  }
  state.counters["budget_ms"] = ProgressBoxes * 250 + 100;
}
BENCHMARK(OldStyleRunInTheWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// 100 000 fine steps of the planet check in the window: every step redraws the bar and
// polls the keyboard, which pumps the window's events; presenting stays rate-limited. To
// hold: well under a second.
void HundredThousandFineStepsInTheWindow(benchmark::State& state) {
  zvbench::XvfbServer xvfb;
  const auto window = OpenWindow(state);
  if (!window) return;
  zv::gfx::Platform platform(*window);
  zv::App app(platform);
  zv::InitMapHeader(app.map.Header);
  const zv::MapData start = zvbench::FineStepsMap();
  for (auto _ : state) {
    app.map = start;
    zv::CheckPlanetsInWindow(app);
    benchmark::DoNotOptimize(app.map.Planets.data());
  }
  state.counters["pauses_ms"] = 3 * 250;
}
BENCHMARK(HundredThousandFineStepsInTheWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
