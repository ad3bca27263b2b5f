// The one map record of the programs: header, planet table and wormhole slots, with the
// constants of the formats. Tables are indexed from 1 like the planets, races and
// wormholes they hold; element 0 is never used.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "common/SixByteReal.h"

namespace zv {

constexpr int MaxPlanets = 500;
constexpr int MaxWormholes = 50;
constexpr int RaceCount = 11;
constexpr int MapCenter = 2000;
constexpr char MapSignature[] = "ZENOVAR#";  // 8 characters in files, no terminator
constexpr uint16_t MapVersion = 0x0101;

struct MapHeader {
  std::array<char, 8> Signature{};
  uint16_t Version = 0;
  uint16_t PlanetCount = 0;
  uint16_t MapSize = 0;
  uint16_t WormholeCount = 0;
  std::array<uint16_t, RaceCount + 1> Homeworld{};  // [1..11]

  friend bool operator==(const MapHeader&, const MapHeader&) = default;
};

struct PlanetRec {
  uint16_t X = 0;
  uint16_t Y = 0;
  uint16_t Extra = 0;

  friend bool operator==(const PlanetRec&, const PlanetRec&) = default;
};

struct WormholeRec {
  uint16_t X1 = 0;
  uint16_t Y1 = 0;
  uint16_t X2 = 0;
  uint16_t Y2 = 0;
  SixByteReal Instability;
  int16_t Mass = 0;

  friend bool operator==(const WormholeRec&, const WormholeRec&) = default;
};

struct MapData {
  MapHeader Header;
  std::array<PlanetRec, MaxPlanets + 1> Planets{};       // [1..500]
  std::array<WormholeRec, MaxWormholes + 1> Wormholes{};  // [1..50]

  friend bool operator==(const MapData&, const MapData&) = default;
};

// Byte sizes of the records as they are laid out in files.
constexpr int MapHeaderBytes = 38;
constexpr int PlanetRecBytes = 6;
constexpr int WormholeRecBytes = 16;
constexpr int PlanetTableBytes = MaxPlanets * PlanetRecBytes;  // 3000

// The planets 1 to N the map uses; a count above the table's 500 (only a damaged file can
// bring one) uses the whole table.
inline int PlanetsInUse(const MapHeader& header) { return std::min<int>(header.PlanetCount, MaxPlanets); }
inline int PlanetsInUse(const MapData& map) { return PlanetsInUse(map.Header); }

// Signature, version and the default homeworlds 1 to 11; nothing else.
void InitMapHeader(MapHeader& header);

}  // namespace zv
