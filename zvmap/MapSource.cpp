// Loading a map from a game directory, a .ZVR file, a JSON map or the standard map, with an
// error that says what is wrong with the source.
#include "zvmap/MapSource.h"

#include <filesystem>
#include <system_error>

#include "common/FileLookup.h"
#include "common/FileReading.h"
#include "common/MapFile.h"
#include "common/TextUtil.h"
#include "common/HostFileReader.h"
#include "common/StandardMap.h"
#include "zvmap/JsonMap.h"

namespace zv::zvmap {

namespace fs = std::filesystem;

namespace {

bool EndsWithAnyCase(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() && LowerString(text.substr(text.size() - suffix.size())) == suffix;
}

Result<MapDocument> LoadStandard() {
  MapDocument doc;
  InitMapHeader(doc.map.Header);
  LoadStandardMap(doc.map);
  return doc;
}

Result<MapDocument> LoadGameDirectory(const std::string& argument) {
  std::error_code ec;
  const fs::path dir(argument);
  if (!fs::exists(dir, ec)) return Failure{argument, "no such directory"};
  if (!fs::is_directory(dir, ec)) return Failure{argument, "is not a directory, a .zvr or .json file, or \"standard\""};
  const auto planetFile = FindFile(dir, "XYPLAN.DAT");
  if (!planetFile) return Failure{argument, "holds no XYPLAN.DAT"};
  const auto bytes = ReadFileBytes(*planetFile, PlanetTableBytes);
  if (!bytes) return Failure{planetFile->string(), "cannot be read"};

  // The window would show the standard map for what follows; zvmap says why it has no map.
  MapData probe;
  if (!DecodePlanetFile(*bytes, probe)) {
    return Failure{planetFile->string(), "holds " + std::to_string(bytes->size()) + " bytes, not 3000"};
  }
  if (probe.Header.MapSize == 0) {
    return Failure{planetFile->string(), probe.Header.PlanetCount == 0
                                             ? "planet 1 is at (0, 0), so the map has no planets"
                                             : "every planet stands on the centre (2000, 2000)"};
  }

  MapDocument doc;
  InitMapHeader(doc.map.Header);
  std::string prefix = argument;
  if (!prefix.ends_with('/')) prefix += '/';
  if (!LoadHostFiles(prefix, doc.map) || !(doc.map.Planets == probe.Planets)) {
    return Failure{planetFile->string(), "changed or vanished while it was read"};
  }
  return doc;
}

Result<MapDocument> LoadMapFile(const std::string& argument) {
  const auto path = FindPathAnyCase(argument);
  if (!path) return Failure{argument, "no such file"};
  const auto bytes = ReadFileBytes(*path, MaxMapFileBytes);
  if (!bytes) return Failure{argument, "cannot be read"};
  if (auto problem = MapFileProblem(*bytes)) return Failure{argument, *problem};
  MapDocument doc;
  InitMapHeader(doc.map.Header);
  DecodeMapFile(*bytes, doc.map);
  doc.planetRecords = doc.map.Header.PlanetCount;
  return doc;
}

Result<MapDocument> LoadJsonMap(const std::string& argument) {
  const auto path = FindPathAnyCase(argument);
  if (!path) return Failure{argument, "no such file"};
  const auto bytes = ReadFileBytes(*path, MaxJsonMapBytes + 1);
  if (!bytes) return Failure{argument, "cannot be read"};
  if (bytes->size() > MaxJsonMapBytes) return Failure{argument, "is larger than 4 MiB, far too large for a map"};
  auto doc = DecodeJsonMap(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  if (!doc) return Failure{argument, doc.failure().Line()};
  return doc;
}

}  // namespace

MapKind KindOfArgument(const std::string& argument) {
  if (argument == "standard") return MapKind::Standard;
  if (EndsWithAnyCase(argument, ".zvr")) return MapKind::MapFile;
  if (EndsWithAnyCase(argument, ".json")) return MapKind::JsonMap;
  return MapKind::GameDirectory;
}

Result<MapDocument> LoadMapSource(const std::string& argument) {
  switch (KindOfArgument(argument)) {
    case MapKind::Standard: return LoadStandard();
    case MapKind::MapFile: return LoadMapFile(argument);
    case MapKind::JsonMap: return LoadJsonMap(argument);
    case MapKind::GameDirectory: break;
  }
  return LoadGameDirectory(argument);
}

}  // namespace zv::zvmap
