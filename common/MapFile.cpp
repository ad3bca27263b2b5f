// The .ZVR map file, encoded and decoded field by field.
#include "common/MapFile.h"

#include <algorithm>
#include <cstring>

#include "common/ByteOrder.h"
#include "common/FileLookup.h"
#include "common/FileReading.h"
#include "common/FileSaving.h"

namespace zv {

namespace {

// Appends the 38 header bytes: 8 of signature, four 16-bit fields and eleven homeworlds (8 + 8 +
// 22). The order of the calls is the file layout, so a change here needs the same change in the
// fixed offsets of GetHeader.
void PutHeader(std::vector<uint8_t>& out, const MapHeader& h) {
  out.insert(out.end(), h.Signature.begin(), h.Signature.end());
  PutU16(out, h.Version);
  PutU16(out, h.PlanetCount);
  PutU16(out, h.MapSize);
  PutU16(out, h.WormholeCount);
  for (int r = 1; r <= RaceCount; ++r) PutU16(out, h.Homeworld[r]);
}

// Reads at fixed offsets without a length check, so the caller must first know that 38 bytes are
// there. The values come back unjudged; HeaderProblem does that.
MapHeader GetHeader(std::span<const uint8_t> b) {
  MapHeader h;
  std::copy_n(b.begin(), h.Signature.size(), h.Signature.begin());
  h.Version = GetU16(b, 8);
  h.PlanetCount = GetU16(b, 10);
  h.MapSize = GetU16(b, 12);
  h.WormholeCount = GetU16(b, 14);
  // Race 1 lies at 16 and race 11 at 36, which ends the header at byte 38.
  for (int r = 1; r <= RaceCount; ++r) h.Homeworld[r] = GetU16(b, 16 + 2 * (r - 1));
  return h;
}

void PutWormhole(std::vector<uint8_t>& out, const WormholeRec& w) {
  PutU16(out, w.X1);
  PutU16(out, w.Y1);
  PutU16(out, w.X2);
  PutU16(out, w.Y2);
  // The six bytes of the real are copied as stored, with no conversion, so a value survives a
  // write and a read bit for bit.
  out.insert(out.end(), w.Instability.Bytes.begin(), w.Instability.Bytes.end());
  PutI16(out, w.Mass);
}

WormholeRec GetWormhole(std::span<const uint8_t> b, std::size_t at) {
  WormholeRec w;
  w.X1 = GetU16(b, at);
  w.Y1 = GetU16(b, at + 2);
  w.X2 = GetU16(b, at + 4);
  w.Y2 = GetU16(b, at + 6);
  std::copy_n(b.begin() + static_cast<std::ptrdiff_t>(at + 8), 6, w.Instability.Bytes.begin());
  w.Mass = GetI16(b, at + 14);
  return w;
}

// The body size the header announces: 500 planets and 50 wormholes give 2000 + 800 = 2800 bytes.
std::size_t BodyBytes(const MapHeader& h) {
  return 4u * h.PlanetCount + std::size_t{WormholeRecBytes} * h.WormholeCount;
}

// Reports the first failure only. The two count limits also keep the loops of DecodeMapFile inside
// the tables of MapData.
std::optional<std::string> HeaderProblem(const MapHeader& h) {
  if (std::memcmp(h.Signature.data(), MapSignature, h.Signature.size()) != 0) {
    return std::string("the signature is not ") + MapSignature;
  }
  if (h.Version != MapVersion) return "version " + std::to_string(h.Version) + " is not 257 (0x0101)";
  if (h.PlanetCount > MaxPlanets) return std::to_string(h.PlanetCount) + " planets, at most 500";
  if (h.WormholeCount > MaxWormholes) return std::to_string(h.WormholeCount) + " wormholes, at most 50";
  if (h.MapSize == 0) return "the map size is 0";
  for (int r = 1; r <= RaceCount; ++r) {
    // The limit is the table size, not PlanetCount: a map of 100 planets may name planet 300 as a
    // homeworld.
    if (h.Homeworld[r] < 1 || h.Homeworld[r] > MaxPlanets) {
      return "homeworld " + std::to_string(r) + " is planet " + std::to_string(h.Homeworld[r]) + ", not 1 to 500";
    }
  }
  return std::nullopt;
}

}  // namespace

std::vector<uint8_t> EncodeMapFile(const MapData& map) {
  // The counts of a record always fit it; clamping only keeps a broken record from being
  // read past its tables.
  const int planets = PlanetsInUse(map);
  const int wormholes = std::min<int>(map.Header.WormholeCount, MaxWormholes);
  std::vector<uint8_t> out;
  out.reserve(MapHeaderBytes + 4 * planets + WormholeRecBytes * wormholes);
  PutHeader(out, map.Header);
  // A planet takes 4 bytes here, not PlanetRecBytes, because Extra is not stored.
  for (int n = 1; n <= planets; ++n) {
    PutU16(out, map.Planets[n].X);
    PutU16(out, map.Planets[n].Y);
  }
  for (int w = 1; w <= wormholes; ++w) PutWormhole(out, map.Wormholes[w]);
  return out;
}

std::optional<std::string> MapFileProblem(std::span<const uint8_t> bytes) {
  if (bytes.size() < MapHeaderBytes) return "shorter than the 38-byte header";
  const MapHeader header = GetHeader(bytes);
  if (auto problem = HeaderProblem(header)) return problem;
  const std::size_t body = BodyBytes(header);
  // The size check above keeps this subtraction from wrapping below zero.
  if (bytes.size() - MapHeaderBytes < body) {
    return "cut short: " + std::to_string(bytes.size()) + " bytes where the header announces " +
           std::to_string(MapHeaderBytes + body);
  }
  return std::nullopt;
}

bool DecodeMapFile(std::span<const uint8_t> bytes, MapData& map) {
  // Everything is checked before the first assignment to map, which is what leaves it untouched on
  // failure and lets the loops below read without bounds checks.
  if (MapFileProblem(bytes)) return false;
  const MapHeader header = GetHeader(bytes);
  const std::size_t planetBytes = 4u * header.PlanetCount;

  map.Header = header;
  for (int n = 1; n <= header.PlanetCount; ++n) {
    const std::size_t at = MapHeaderBytes + 4u * (n - 1);
    map.Planets[n].X = GetU16(bytes, at);
    map.Planets[n].Y = GetU16(bytes, at + 2);
  }
  for (int w = 1; w <= header.WormholeCount; ++w) {
    // Wormholes follow the last planet directly: with 2 planets slot 1 starts at 38 + 8 = 46 and
    // slot 2 at 62.
    map.Wormholes[w] = GetWormhole(bytes, MapHeaderBytes + planetBytes + WormholeRecBytes * (w - 1u));
  }
  return true;
}

bool WriteMapFile(const std::filesystem::path& path, const MapData& map) {
  // A bare file name has an empty parent path, which stands for the current directory.
  const auto dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  // Taken before the name is looked up and held until the return, so it spans both the lookup and
  // the replacement.
  const DirectoryLock lock(dir);
  return ReplaceFileAtomically(FileForWriting(dir, path.filename().string()), EncodeMapFile(map));
}

bool ReadMapFile(const std::filesystem::path& path, MapData& map) {
  const auto dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  // A save of this directory by another program of ours ends first; the file is replaced
  // whole either way, so a read goes on when the wait runs out.
  const DirectoryLock lock(dir, std::chrono::seconds(10), LockMode::Shared);
  const auto found = FindFile(dir, path.filename().string());
  if (!found) return false;
  const auto bytes = ReadFileBytes(*found, MaxMapFileBytes);
  // False covers a missing, unreadable or refused file alike; MapFileProblem gives the reason for
  // a refusal.
  return bytes && DecodeMapFile(*bytes, map);
}

}  // namespace zv
