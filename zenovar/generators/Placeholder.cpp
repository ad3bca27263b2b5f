// Placeholder definitions so the program links while the generators are written; the file
// goes when each function has its real home.
#include "zenovar/generators/Generators.h"

namespace zv {
void RunGenerator(App&, Layout) {}
void CheckPlanets(App&) {}
int32_t SumDeviationX(const App&) { return 0; }
int32_t SumDeviationY(const App&) { return 0; }
int FindCentralPlanet(const App&) { return 1; }
void PlaceHomeworlds(App&, uint16_t, uint16_t, uint16_t) {}
uint16_t AxisDistance(uint16_t a, uint16_t b) { return a > b ? a - b : b - a; }
void MixHomeworlds(App&) {}
void CreateWormholes(App&, int, const WormholeEndRule&) {}
void OldStyleLayout(App&) {}
void CircleLayout(App&) {}
void CircleOfGalaxiesLayout(App&) {}
void CentralGalaxyLayout(App&) {}
void DifferentGalaxiesLayout(App&) {}
void SpiralGalaxyLayout(App&) {}
void RingGalaxyLayout(App&) {}
}  // namespace zv
