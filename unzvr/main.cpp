// unzvr: unpacks a .ZVR map file into XYPLAN.DAT, HOMEWRLD.INI and WORMHOLE.TXT in the
// current directory. Its report goes to standard output, its own notes to standard error;
// every failure ends with code 1.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/CommandLine.h"
#include "common/FileLookup.h"
#include "common/FileReading.h"
#include "common/HostFiles.h"
#include "common/MapFile.h"
#include "common/MapRecord.h"
#include "common/TextUtil.h"
#include "ProgramVersion.h"

namespace {

constexpr const char* HelpText =
    "Usage: unzvr <file>[.zvr]\n"
    "Unpacks a zenovar map file into XYPLAN.DAT, HOMEWRLD.INI and WORMHOLE.TXT in the\n"
    "current directory. The name is taken in lower case; .zvr is appended when it holds\n"
    "no dot. The file is found in any letter case.\n"
    "\n"
    "  -h, --help     show this help and end\n"
    "      --version  show the version and end\n"
    "\n"
    "See the manual page unzvr(6).\n";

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

// The name in lower case. Lowering code page 437 letters inside a name in UTF-8 would change
// its letters (the second byte of "Î" is "Ä" in code page 437), so a name that is not pure
// ASCII has only its ASCII letters lowered.
std::string LowerName(const std::string& name) {
  const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) return zv::LowerString(name);
  std::string lower = name;
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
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

// The banner, the argument check, the map file and the three host files, with the report.
int Unpack(int argc, char** argv) {
  std::printf("unzvr %s - unpacks a map file into the host game files\n", zv::ProgramVersion);
  std::printf("Copyright (c) 2026 the zenovar developers, free software\n\n");

  if (argc < 2) return Fail("Usage: unzvr <file>[.zvr]");
  if (argc > 2) {
    std::fprintf(stderr, "Too many arguments.\n\n");
    return 1;
  }

  const std::string name = WithExtension(LowerName(argv[1]));
  const auto path = FindMapFile(name, argv[1]);
  if (!path || !zv::CanReadFile(*path)) return Fail("'" + name + "' not found.");

  zv::MapData map;
  if (!zv::ReadMapFile(*path, map)) return Fail("Error loading '" + name + "'");

  // The three files are one set: all are written and synced before any replaces the old
  // one, so after a failure the old set stays whole. The report keeps its words: a file's
  // "OK." means written under its temporary name, the last one's that the set is in place.
  bool failed = false;
  zv::SaveReport report;
  report.writing = [](const char* file) {
    std::printf("Writing %s...", zv::LowerString(file).c_str());
    std::fflush(stdout);
  };
  report.written = [&failed](const char*, bool written) {
    if (written) {
      std::printf("OK.\n");
      std::fflush(stdout);
    } else {
      failed = true;
    }
  };
  if (!zv::SaveHostFiles("", map, nullptr, &report) || failed) return Fail("failed.");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A file size limit must make a write fail, not end the program.
  std::signal(SIGXFSZ, SIG_IGN);
  const zv::StandardStreams streams = zv::GuardStandardStreams();
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (const auto option = zv::FindStandardOption(args); option != zv::StandardOption::None) {
    return zv::PrintStandardText("unzvr", option == zv::StandardOption::Help ? HelpText : zv::VersionText("unzvr"));
  }

  const int code = Unpack(argc, argv);
  // The files are written whatever happens to the report; a report that was lost must not
  // look like success.
  const bool reported = std::fflush(stdout) == 0 && !std::ferror(stdout) && !streams.outputWasClosed;
  if (!reported) {
    std::fprintf(stderr, "unzvr: standard output could not be written, so the report was lost; %s\n",
                 code == 0 ? "the three files were written." : "unpacking failed.");
    return 1;
  }
  return code;
}
