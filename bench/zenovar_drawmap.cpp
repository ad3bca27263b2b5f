// How long one full DrawMap takes: 500 planets, 50 wormholes of all three line styles,
// homeworld lines and wormholes shown, on the in-memory canvas. The figure to hold is 0.2 ms.
#include <benchmark/benchmark.h>

#include "platform/graphics/Platform.h"
#include "platform/graphics/ScriptedBackend.h"
#include "zenovar/App.h"
#include "mapview/MapView.h"
#include "zenovar/MapRedraw.h"
#include "common/StandardMap.h"

namespace {

void FullDrawMap(benchmark::State& state) {
  zv::gfx::ScriptedBackend script;
  zv::gfx::Platform platform(script);
  zv::App app(platform);
  zv::InitMapHeader(app.map.Header);
  zv::LoadStandardMap(app.map);
  app.map.Header.WormholeCount = zv::MaxWormholes;
  for (int n = 1; n <= zv::MaxWormholes; ++n) {
    // Long wormholes across the map, a third each solid, dashed and dotted.
    const auto a = static_cast<uint16_t>(1000 + 40 * n);
    app.map.Wormholes[n] = {a, 1000, static_cast<uint16_t>(4000 - a), 3000,
                            zv::SixByteReal::FromDouble(15.0 * (n % 3)), static_cast<int16_t>(n % 2 ? 1000 : -1000)};
  }
  app.ShowLines = true;
  app.ShowWormholes = true;
  platform.ShowPointer();
  for (auto _ : state) {
    zv::DrawMap(app);
    benchmark::DoNotOptimize(app.canvas().Pixels().data());
  }
}
BENCHMARK(FullDrawMap)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
