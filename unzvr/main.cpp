// unzvr: unpacks a .ZVR map file into XYPLAN.DAT, HOMEWRLD.INI and WORMHOLE.TXT in the
// current directory. All output goes to standard output; every failure ends with code 1.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "common/FileUtil.h"
#include "common/HostFiles.h"
#include "common/MapFile.h"
#include "common/MapRecord.h"
#include "common/TextUtil.h"

namespace {

int Fail(const std::string& message) {
  std::printf("%s\n\n", message.c_str());
  return 1;
}

// The argument as a path on this system: a backslash separates directories as on DOS.
std::filesystem::path AsPath(std::string name) {
  for (char& c : name) {
    if (c == '\\') c = '/';
  }
  return name;
}

std::string WithExtension(std::string name) {
  if (name.find('.') == std::string::npos) name += ".zvr";
  return name;
}

// The map file in any letter case. The lower-cased name is looked for first; the name as
// typed is the fallback for bytes that lower-casing changes outside A to Z.
std::optional<std::filesystem::path> FindMapFile(const std::string& name, const std::string& typed) {
  for (const std::string& candidate : {name, WithExtension(typed)}) {
    if (auto found = zv::FindPathAnyCase(AsPath(candidate))) return found;
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  // A file size limit must make a write fail, not end the program.
  std::signal(SIGXFSZ, SIG_IGN);
  std::printf("unzvr 1.0 - unpacks a map file into the host game files\n");
  std::printf("Copyright (c) 2026 the zenovar developers, free software\n\n");

  if (argc < 2) return Fail("Usage: unzvr <file>[.zvr]");
  if (argc > 2) return Fail("Too many arguments.");

  const std::string name = WithExtension(zv::LowerString(argv[1]));
  const auto path = FindMapFile(name, argv[1]);
  std::FILE* probe = path ? std::fopen(path->c_str(), "rb") : nullptr;
  if (!probe) return Fail("'" + name + "' not found.");
  std::fclose(probe);

  zv::MapData map;
  if (!zv::ReadMapFile(*path, map)) return Fail("Error loading '" + name + "'");

  struct Step {
    const char* report;
    bool (*write)(const std::string&, const zv::MapData&);
  };
  const Step steps[] = {{"Writing xyplan.dat...", zv::WritePlanetFile},
                        {"Writing homewrld.ini...", zv::WriteHomeworldFile},
                        {"Writing wormhole.txt...", zv::WriteWormholeFile}};
  for (const Step& step : steps) {
    std::printf("%s", step.report);
    std::fflush(stdout);
    if (!step.write("", map)) return Fail("failed.");
    std::printf("OK.\n");
  }
  return 0;
}
