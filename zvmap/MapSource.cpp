// Loading a map from a game directory, a .ZVR file, a JSON map, standard input or the standard map, with an
// error that says what is wrong with the source.
#include "zvmap/MapSource.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <vector>

#include "common/FileLookup.h"
#include "common/FileReading.h"
#include "common/MapFile.h"
#include "common/PlanetNames.h"
#include "common/TextUtil.h"
#include "common/HostFileReader.h"
#include "common/StandardMap.h"
#include "zvmap/JsonMap.h"

namespace zv::zvmap {

namespace fs = std::filesystem;

namespace {

// The suffix must already be lower case, as only the text is lowered. The length test comes first
// because a shorter text would make the subtraction wrap round.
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
  if (!fs::is_directory(dir, ec)) {
    // Something that exists but is neither a directory nor a regular file, such as a pipe, gets
    // the hint to use "-" instead.
    if (!fs::is_regular_file(dir, ec)) return Failure{argument, "is not a regular file or a directory (- reads standard input)"};
    return Failure{argument, "is not a directory, a .zvr or .json file, or \"standard\""};
  }
  std::string prefix = argument;
  if (!prefix.ends_with('/')) prefix += '/';
  // The window would show the standard map where there is none; zvmap says why.
  HostFilesRead read = ReadHostFiles(prefix);
  // When the reader names no file, the failure is reported against the argument itself.
  if (!read.map) return Failure{read.problem.file.empty() ? argument : read.problem.file, read.problem.reason};
  MapDocument doc;
  doc.map = std::move(*read.map);
  const NameFileRead names = ReadNameFile(dir);
  doc.names = names.names;
  // A bad name file does not fail the load: the map is returned without names and namesFailure
  // keeps the reason. A directory with no name file leaves namesFailure unset.
  if (names.present && !names.names) doc.namesFailure = Failure{prefix + std::string(NameFileName), names.problem};
  return doc;
}

Result<MapDocument> DecodeMapFileBytes(const std::string& argument, const std::vector<uint8_t>& bytes) {
  // The bytes are checked before decoding, as DecodeMapFile returns no error that is looked at
  // here.
  if (auto problem = MapFileProblem(bytes)) return Failure{argument, *problem};
  MapDocument doc;
  InitMapHeader(doc.map.Header);
  DecodeMapFile(bytes, doc.map);
  doc.planetRecords = doc.map.Header.PlanetCount;
  return doc;
}

Result<MapDocument> DecodeJsonMapBytes(const std::string& argument, const std::vector<uint8_t>& bytes) {
  // LoadJsonMap has already applied this limit while reading; the test is needed for standard
  // input, which may arrive one byte over it.
  if (bytes.size() > MaxJsonMapBytes) return Failure{argument, "is larger than 4 MiB, far too large for a map"};
  // The view points into bytes without a copy and carries its length, as the data has no
  // terminating zero.
  auto doc = DecodeJsonMap(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (!doc) return Failure{argument, doc.failure().Line()};
  return doc;
}

Result<MapDocument> LoadMapFile(const std::string& argument) {
  const auto path = FindPathAnyCase(argument);
  if (!path) return Failure{argument, "no such file"};
  const auto bytes = ReadFileBytes(*path, MaxMapFileBytes);
  if (!bytes) return Failure{argument, "cannot be read"};
  return DecodeMapFileBytes(argument, *bytes);
}

Result<MapDocument> LoadJsonMap(const std::string& argument) {
  const auto path = FindPathAnyCase(argument);
  if (!path) return Failure{argument, "no such file"};
  const WholeFile file = ReadWholeFile(*path, MaxJsonMapBytes);
  // Tested before bytes, so that an oversized file gets its own message and not "cannot be read".
  if (file.tooLarge) return Failure{argument, "is larger than 4 MiB, far too large for a map"};
  if (!file.bytes) return Failure{argument, "cannot be read"};
  return DecodeJsonMapBytes(argument, *file.bytes);
}

// Standard input has no file name to judge by, so the format is told from the first bytes. A
// stream in input replaces std::cin.
Result<MapDocument> LoadStandardInput(const StandardInput& input) {
  const std::string name = "standard input";
  std::istream& in = input.stream != nullptr ? *input.stream : std::cin;
  // One byte more than the limit tells a full-sized input from a longer one: 4194304 bytes pass,
  // while 4194305 fill the buffer and are refused without reading further.
  std::vector<uint8_t> bytes(MaxJsonMapBytes + 1);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A shorter input ends the read with the eof and fail bits set, which is normal here, so only
  // bad counts as an error. The count then trims the buffer to what arrived.
  if (in.bad()) return Failure{name, "cannot be read"};
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  // The size less one leaves out the terminating zero of the signature, which is not compared.
  const std::string_view Signature(MapSignature, sizeof MapSignature - 1);
  const bool signed_ = bytes.size() >= Signature.size() && std::equal(Signature.begin(), Signature.end(), bytes.begin());
  if (signed_) {
    // Checked here because DecodeMapFileBytes has no size test of its own, unlike the JSON path.
    if (bytes.size() > MaxJsonMapBytes) return Failure{name, "is larger than 4 MiB, far too large for a map"};
    return DecodeMapFileBytes(name, bytes);
  }
  return DecodeJsonMapBytes(name, bytes);
}

}  // namespace

// The two fixed words are matched exactly and the endings in any case: "GAME.ZVR" is a map file,
// but "Standard" is taken for a directory. The disk is not consulted, so "./standard" reaches a
// directory of that name.
MapKind KindOfArgument(const std::string& argument) {
  if (argument == "standard") return MapKind::Standard;
  if (argument == "-") return MapKind::StandardInput;
  if (EndsWithAnyCase(argument, ".zvr")) return MapKind::MapFile;
  if (EndsWithAnyCase(argument, ".json")) return MapKind::JsonMap;
  return MapKind::GameDirectory;
}

Result<MapDocument> LoadMapSource(const std::string& argument, const StandardInput& input) {
  switch (KindOfArgument(argument)) {
    case MapKind::Standard: return LoadStandard();
    case MapKind::StandardInput: return LoadStandardInput(input);
    case MapKind::MapFile: return LoadMapFile(argument);
    case MapKind::JsonMap: return LoadJsonMap(argument);
    case MapKind::GameDirectory: break;
  }
  return LoadGameDirectory(argument);
}

}  // namespace zv::zvmap
