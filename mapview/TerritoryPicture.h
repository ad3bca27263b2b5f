// The territory picture: the 480x480 map area shaded by which race's homeworld is nearest,
// with the planets in the colour of their nearest race and the homeworlds marked as the map
// view marks them.
#pragma once

#include "common/MapRecord.h"
#include "platform/graphics/Canvas.h"

namespace zv {

// Every pixel of the map area in the dim colour of the race whose homeworld is nearest to
// the map point it shows (black where two or more are equally near); each planet 1 to N in
// its nearest race's colour (white where shared, yellow when no race has a homeworld on the
// map); a ring round each homeworld in its race's colour.
void DrawTerritory(gfx::Canvas& canvas, const MapData& map);

}  // namespace zv
