// The .ZVR map file: 38-byte header, X and Y of planets 1 to N, wormhole slots 1 to W.
// One reader serves zenovar and unzvr; a file is taken only whole.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/MapRecord.h"

namespace zv {

// The largest map file: 500 planets and 50 wormholes.
constexpr std::size_t MaxMapFileBytes = MapHeaderBytes + 4 * MaxPlanets + WormholeRecBytes * MaxWormholes;

std::vector<uint8_t> EncodeMapFile(const MapData& map);

// Why the bytes are not a map file DecodeMapFile accepts ("the signature is not ZENOVAR#",
// ...), or nothing when they are one. The decoder decides with this, so the reason a tool
// gives is always the reason the file was refused.
std::optional<std::string> MapFileProblem(std::span<const uint8_t> bytes);

// Accepts only a whole, valid file: signature and version, PlanetCount <= 500,
// WormholeCount <= 50, MapSize > 0, every Homeworld from 1 to 500 and the whole body
// present (bytes after it are ignored). On success replaces the header, X and Y of planets
// 1 to N and wormhole slots 1 to W; Extra and everything else stay. On failure map is
// untouched.
bool DecodeMapFile(std::span<const uint8_t> bytes, MapData& map);

// The file name is found in any letter case, an existing file replaced atomically.
bool WriteMapFile(const std::filesystem::path& path, const MapData& map);
bool ReadMapFile(const std::filesystem::path& path, MapData& map);

}  // namespace zv
