// Small pieces the generators share: rounding and angles as the layouts use them, the
// conversion of a computed coordinate into a planet coordinate, the fields several layouts
// ask, and the galaxy and link helpers.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

#include "common/MapRecord.h"
#include "generators/Generation.h"
#include "generators/Questions.h"

namespace zv::layout {

struct Point {
  int32_t X = 0;
  int32_t Y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// Halves away from zero, the only way reals become integers here.
inline int32_t Round(double value) { return static_cast<int32_t>(std::round(value)); }

inline double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// (Round(d * cos a), Round(d * sin a)) for an angle in degrees.
inline Point PolarOffset(double distance, double degrees) {
  const double rad = Radians(degrees);
  return {Round(distance * std::cos(rad)), Round(distance * std::sin(rad))};
}

// Homeworld i of eleven on a circle around the map centre, at the angle (2 i) pi / 11.
inline Point HomeworldCirclePoint(int i, int32_t radius) {
  const double theta = static_cast<double>(2 * i) * std::numbers::pi / 11.0;
  return {MapCenter + Round(radius * std::cos(theta)), MapCenter + Round(radius * std::sin(theta))};
}

// Coordinates are unsigned 16-bit: a value computed outside that range is held at the
// nearer end instead of wrapping round to the other side of the map.
inline uint16_t ToCoord(int64_t value) {
  return static_cast<uint16_t>(std::clamp<int64_t>(value, 0, 65535));
}

inline void SetPlanet(MapData& map, int planet, Point p) {
  map.Planets[planet].X = ToCoord(p.X);
  map.Planets[planet].Y = ToCoord(p.Y);
}

inline Point PlanetAt(const MapData& map, int planet) {
  return {map.Planets[planet].X, map.Planets[planet].Y};
}

// The largest galaxy radius of a ring of G galaxies on the circle of radius R: neighbouring
// discs stay about 200 apart, and every galaxy inside the map.
inline int32_t GalaxyRadiusLimit(int32_t ringRadius, int32_t galaxies) {
  return std::min(2000 - ringRadius, Round(ringRadius * std::sin(std::numbers::pi / galaxies)) - 100);
}

// A point of the disc of the given radius around a planet, spread evenly over its area:
// the angle is drawn first, then the distance.
inline Point GalaxyPoint(Generation& gen, int centrePlanet, uint32_t radius) {
  const auto a = static_cast<int32_t>(gen.random(360));
  const uint32_t u = gen.random(radius);
  const int32_t d = Round(std::sqrt(static_cast<double>(u * radius)));
  const Point c = PlanetAt(gen.map, centrePlanet);
  const Point offset = PolarOffset(d, a);
  return {c.X + offset.X, c.Y + offset.Y};
}

// The first fields of the two galaxy-ring layouts: "#planets" into PlanetCount, then
// "#galaxies", "map radius" and "galaxy radius" (at most GalaxyRadiusLimit of the first two).
// The dialog stays open for the caller's further fields.
struct GalaxyRingAnswers {
  uint16_t galaxies = 0;
  uint16_t ringRadius = 0;
  uint16_t galaxyRadius = 0;
};
GalaxyRingAnswers AskGalaxyRing(Generation& gen);

// A fixed link wormhole of the galaxy layouts: instability 0.0, mass 3000.
void SetLinkWormhole(MapData& map, int wormhole, Point from, Point to);

// A link end around a galaxy centre: the angle drawn first, then the plain distance
// Random(radius), so link ends lie nearer the centre on average than the planets.
Point LinkEnd(Generation& gen, int centrePlanet, uint32_t radius);

// The rest of a layout whose planets and wormhole ends all come from one point rule (the
// disc of Circle, the ring of Ring Galaxy): planets 12 to N, the homeworlds on their circle
// of the given radius, then WormholeCount wormholes.
void FillFromPointRule(Generation& gen, const std::function<Point()>& point, int32_t homeworldRadius);

// Fields more than one layout asks.
inline constexpr Field PlanetsField = NumberField("planets", "#planets", 100, 500, 500);
inline constexpr Field WormholesField = NumberField("wormholes", "#wormholes", 0, 50, 10);
// The radius of the disc (Circle) or ring (Ring Galaxy) the planets fill.
inline constexpr Field MapRadiusField = NumberField("map-radius", "map radius", 500, 2000, 1000);
// The galaxy-ring layouts' first four fields, in their order.
inline constexpr Field GalaxiesField = NumberField("galaxies", "#galaxies", 5, 11, 6);
inline constexpr Field RingRadiusField = NumberField("map-radius", "map radius", 500, 1900, 1500);
inline constexpr Bound GalaxyRadiusBound{
    "min(2000 - map-radius, round(map-radius * sin(pi / galaxies)) - 100)",
    [](const StoredValues& v) { return GalaxyRadiusLimit(v.Get("map-radius"), v.Get("galaxies")); }};
inline constexpr Field GalaxyRadiusField =
    NumberField("galaxy-radius", "galaxy radius", 100, GalaxyRadiusBound, GalaxyRadiusBound);
inline constexpr const Field* GalaxyRingFields[] = {&PlanetsField, &GalaxiesField, &RingRadiusField,
                                                    &GalaxyRadiusField};

}  // namespace zv::layout
