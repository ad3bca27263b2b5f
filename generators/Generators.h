// The generation run and the seven layouts, the planet check, homeworld placement and
// mixing, and the random wormhole step the square, disc and ring layouts share. Everything
// here works on a Generation and knows no screen.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <utility>

#include "generators/Generation.h"
#include "generators/HomeworldMode.h"
#include "generators/Questions.h"

namespace zv {

// A layout asks its fields, lays out the map and tells how it ended (Finished, or
// OverBudget when its homeworld placement ran past the budget).
using Layout = Outcome (*)(Generation&);

// The whole run: planets 1 to 500 cleared, the layout, the homeworld mixing and the planet
// check. It ends early after a bad answer or a loop over its budget; Finished or UserBreak
// tell how the check ended.
Outcome RunGeneration(Generation& gen, Layout layout);

// Finished, UserBreak (the map stays where the break left it) or OverBudget.
Outcome CheckPlanets(Generation& gen);
int32_t SumDeviationX(const MapData& map);
int32_t SumDeviationY(const MapData& map);
int FindCentralPlanet(const MapData& map);

// Finished; UserBreak when the random arrangement was stopped and the homeworlds were
// spread without the distances; OverBudget.
Outcome PlaceHomeworlds(Generation& gen, HomeworldMode mode, uint16_t distance, uint16_t border);
uint16_t AxisDistance(uint16_t a, uint16_t b);
void MixHomeworlds(Generation& gen);

// An end rule produces one wormhole end (x drawn before y).
using WormholeEndRule = std::function<std::pair<int32_t, int32_t>()>;
void CreateWormholes(Generation& gen, int count, const WormholeEndRule& endRule);

Outcome OldStyleLayout(Generation& gen);
Outcome CircleLayout(Generation& gen);
Outcome CircleOfGalaxiesLayout(Generation& gen);
Outcome CentralGalaxyLayout(Generation& gen);
Outcome DifferentGalaxiesLayout(Generation& gen);
Outcome SpiralGalaxyLayout(Generation& gen);
Outcome RingGalaxyLayout(Generation& gen);

// The fields each layout may ask, in the order it asks them.
using FieldList = std::span<const Field* const>;
FieldList OldStyleFields();
FieldList CircleFields();
FieldList CircleOfGalaxiesFields();
FieldList CentralGalaxyFields();
FieldList DifferentGalaxiesFields();
FieldList SpiralGalaxyFields();
FieldList RingGalaxyFields();

}  // namespace zv
