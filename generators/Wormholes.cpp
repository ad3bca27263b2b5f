// The random wormhole step of the square, disc and ring layouts: each layout supplies only
// its way of making one wormhole end.
#include "common/SixByteReal.h"
#include "generators/Generators.h"
#include "generators/LayoutSupport.h"

namespace zv {

void CreateWormholes(Generation& gen, int count, const WormholeEndRule& endRule) {
  MapData& map = gen.map;
  count = std::clamp(count, 0, MaxWormholes);
  gen.progress.Open("creating wormholes");
  for (int i = 1; i <= count; ++i) {
    gen.progress.Step(i, count);
    WormholeRec& w = map.Wormholes[i];
    const auto [x1, y1] = endRule();
    w.X1 = layout::ToCoord(x1);
    w.Y1 = layout::ToCoord(y1);
    const auto [x2, y2] = endRule();
    w.X2 = layout::ToCoord(x2);
    w.Y2 = layout::ToCoord(y2);
    w.Instability = SixByteReal::FromDouble(gen.random(300) / 10.0);
    w.Mass = static_cast<int16_t>(gen.random(2500) + 1);
    if (gen.random(100) < 15) w.Mass = static_cast<int16_t>(-w.Mass);
  }
  gen.progress.Close();
}

}  // namespace zv
