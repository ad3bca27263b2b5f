// The generation run and the seven layouts, the planet check, homeworld placement and
// mixing, and the random wormhole step the square, disc and ring layouts share.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "zenovar/App.h"

namespace zv {

using Layout = void (*)(App&);

void RunGenerator(App& app, Layout layout);

void CheckPlanets(App& app);
int32_t SumDeviationX(const App& app);
int32_t SumDeviationY(const App& app);
int FindCentralPlanet(const App& app);

void PlaceHomeworlds(App& app, uint16_t mode, uint16_t distance, uint16_t border);
uint16_t AxisDistance(uint16_t a, uint16_t b);
void MixHomeworlds(App& app);

// An end rule produces one wormhole end (x drawn before y).
using WormholeEndRule = std::function<std::pair<int32_t, int32_t>()>;
void CreateWormholes(App& app, int count, const WormholeEndRule& endRule);

void OldStyleLayout(App& app);
void CircleLayout(App& app);
void CircleOfGalaxiesLayout(App& app);
void CentralGalaxyLayout(App& app);
void DifferentGalaxiesLayout(App& app);
void SpiralGalaxyLayout(App& app);
void RingGalaxyLayout(App& app);

}  // namespace zv
