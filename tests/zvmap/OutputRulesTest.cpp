// The output rules every zvmap command shares, run in a directory of their own as a user's
// shell would: what each command writes, its exit code and what it says; nothing is ever
// written that was not named, and a name that does not tell its kind writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/MapFile.h"
#include "tests/common/TempDir.h"
#include "tests/zvmap/ZvmapRun.h"

namespace zv::test {
namespace {

namespace fs = std::filesystem;

// Tail of the refusal for a name without a known kind. Each case puts "zvmap: " and the refused
// name in front, and the closing newline belongs to it because standard error is compared whole.
const std::string Cannot = ": cannot tell the kind from the name; add a .zvr, .json or .png ending, a trailing /, or --format\n";
// Used after "wrote game1/", so the first file takes its directory from that prefix while the
// other two carry their own.
const std::string HostFiles = "XYPLAN.DAT, game1/HOMEWRLD.INI, game1/WORMHOLE.TXT";
// The line that makes a circle map again. A seed typed as 1 returns as eight hex digits, and
// options left out appear with the values used. Cases expect it on standard output when the map
// goes to a file, and on standard error when the map itself takes standard output.
const std::string CircleLine =
    "zvmap generate circle --seed 0x00000001 --planets 500 --map-radius 1000 --wormholes 10 --homeworld-radius 500\n";

// Every file under dir, relative, in order; directories end in "/".
std::vector<std::string> Tree(const fs::path& dir) {
  std::vector<std::string> names;
  // Directories are listed as well as files, so a command that leaves an empty directory behind
  // changes the result too.
  for (const auto& e : fs::recursive_directory_iterator(dir))
    names.push_back(fs::relative(e.path(), dir).string() + (e.is_directory() ? "/" : ""));
  // The iterator promises no order, so the names are sorted; without this, the whole-list
  // comparisons would depend on the file system.
  std::sort(names.begin(), names.end());
  return names;
}

// A game directory game1 with the standard map, and its JSON form std.json.
struct Workspace {
  TempDir dir;
  // Saved by the member initialiser, which runs before the constructor body changes directory.
  // Taken any later, it would be the temporary directory itself.
  fs::path before = fs::current_path();
  Workspace() {
    fs::current_path(dir.path());
    // EXPECT rather than ASSERT, because a fatal gtest assertion returns from its function and
    // cannot be used in a constructor. A failed setup still marks the test as failed.
    EXPECT_EQ(Zvmap({"convert", "standard", "game1/", "-q"}).code, 0);
    EXPECT_EQ(Zvmap({"convert", "standard", "std.json", "-q"}).code, 0);
  }
  // The body runs before the members are destroyed, so the process has left the temporary
  // directory by the time dir goes.
  ~Workspace() { fs::current_path(before); }
};

// Must stay in the sorted order Tree gives, since cases compare the two lists element by element.
// It has to change together with what the Workspace constructor writes.
const std::vector<std::string> Start = {"game1/", "game1/HOMEWRLD.INI", "game1/WORMHOLE.TXT", "game1/XYPLAN.DAT",
                                        "std.json"};

// Takes the additions by value, appends the starting files and sorts again, so a case may name its
// new files in any order. The order is by byte: "m.ZVR" lands after the "game1/" entries and
// before "std.json".
std::vector<std::string> StartAnd(std::vector<std::string> more) {
  more.insert(more.end(), Start.begin(), Start.end());
  std::sort(more.begin(), more.end());
  return more;
}

TEST(OutputRules, TheTrapsTable) {
  // One run in a fresh workspace. The last two members have defaults, so a refusal stops at err,
  // and an out left empty demands that nothing at all is printed on standard output.
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> tree;  // every file afterwards
    int code;
    std::string err;
    std::string out = "";  // "*" for anything not empty
    std::string input = "";
  };
  const std::string demo = ReadAll(std::string(ZV_SOURCE_DIR) + "/scripts/demo/DEMO.ZVR");
  // Made by the command itself, then fed back as standard input in the cases that read a map from
  // "-".
  const std::string standardJson = Zvmap({"convert", "standard", "-"}).out;
  const std::vector<Case> cases = {
      // Nothing is written where it was not named: the map goes to standard output.
      {{"generate", "circle", "--seed", "1"}, Start, 0, CircleLine, "*"},
      {{"generate", "circle", "--seed", "1", "-o", "map.png"}, StartAnd({"map.png"}), 0, "wrote map.png\n", CircleLine},
      {{"generate", "circle", "--seed", "1", "-o", "map.txt"}, Start, 2, "zvmap: map.txt" + Cannot},
      {{"generate", "circle", "--seed", "1", "--out", "map.png"}, Start, 2,
       "zvmap: map.png: --out writes a game directory, but the name says a PNG picture (-o chooses by the name)\n"},
      {{"generate", "circle", "--seed", "1", "-o", "new/", "-o", "m.ZVR", "-q"},
       StartAnd({"m.ZVR", "new/", "new/HOMEWRLD.INI", "new/WORMHOLE.TXT", "new/XYPLAN.DAT"}), 0, "", CircleLine},
      {{"generate", "circle", "--seed", "1", "-o", "-", "-o", "m.json"}, StartAnd({"m.json"}), 0,
       "wrote m.json\n" + CircleLine, "*"},
      {{"generate", "circle", "--seed", "1", "--format", "zvr", "-o", "mapfile"}, StartAnd({"mapfile"}), 0,
       "wrote mapfile\n", CircleLine},
      {{"generate", "circle", "--seed", "1", "--format", "dir", "-o", "fresh"},
       StartAnd({"fresh/", "fresh/HOMEWRLD.INI", "fresh/WORMHOLE.TXT", "fresh/XYPLAN.DAT"}), 0,
       "wrote fresh/XYPLAN.DAT, fresh/HOMEWRLD.INI, fresh/WORMHOLE.TXT\n", CircleLine},
      {{"generate", "circle", "--seed", "1", "-o", "-", "-o", "-"}, Start, 2,
       "zvmap: -: standard output can take one output only\n"},
      // An existing directory is a game directory: writing into it is the host's job, -n refuses.
      {{"convert", "std.json", "game1"}, Start, 0, "wrote game1/" + HostFiles + "\n"},
      {{"convert", "std.json", "game1", "-n"}, Start, 1,
       "zvmap: game1/XYPLAN.DAT: exists, and --no-clobber replaces no file\n"},
      {{"generate", "circle", "--seed", "1", "-o", "new.json", "-o", "game1", "-n"}, Start, 1,
       "zvmap: game1/XYPLAN.DAT: exists, and --no-clobber replaces no file\n"},
      {{"convert", "standard", "std.txt"}, Start, 2, "zvmap: std.txt" + Cannot},
      {{"convert", "standard", "std.png"}, Start, 2, "zvmap: std.png: a picture is made with zvmap render\n"},
      {{"convert", "standard", "-o", "a.json", "b.json"}, Start, 2, "zvmap: convert: takes OUT or -o, not both\n"},
      {{"render", "game1", "-o", "a.png", "-o", "b.png"}, Start, 2,
       "zvmap: render: writes one output; -o is given more than once\n"},
      {{"convert", "standard", "-o", "/dev/null"}, Start, 2, "zvmap: /dev/null" + Cannot},
      {{"convert", "standard", "/dev/null", "--format", "json"}, Start, 1,
       "zvmap: /dev/null: is not a regular file (-o - writes to standard output)\n"},
      // Standard input and output.
      {{"convert", "game1", "-"}, Start, 0, "", "*"},
      {{"convert", "game1", "-", "--format", "dir"}, Start, 2,
       "zvmap: -: standard output cannot hold a game directory; name a directory\n"},
      {{"render", "game1", "-o", "-"}, Start, 0, "", "*"},
      {{"render", "game1", "-o", "map.PNG"}, StartAnd({"map.PNG"}), 0, "wrote map.PNG\n"},
      {{"render", "game1", "-o", "map.json"}, Start, 2,
       "zvmap: map.json: is a JSON map; render writes a PNG picture\n"},
      {{"convert", "-", "piped.json"}, StartAnd({"piped.json"}), 0, "wrote piped.json\n", "", standardJson},
      {{"convert", "-", "piped.json"}, StartAnd({"piped.json"}), 0, "wrote piped.json\n", "", demo},
      {{"report", "-"}, Start, 0, "", "*", standardJson},
      {{"report", "-"}, Start, 1, "zvmap: standard input: is larger than 4 MiB, far too large for a map\n", "",
       std::string((4 << 20) + 1, ' ')},
      {{"report", "/dev/null"}, Start, 1,
       "zvmap: /dev/null: is not a regular file or a directory (- reads standard input)\n"},
      {{"search", "circle", "--count", "2", "-o", "-"}, Start, 2,
       "zvmap: -: standard output carries the search's result; name a file\n"},
      {{"search", "circle", "--from", "1", "--count", "2", "-o", "best/"},
       StartAnd({"best/", "best/HOMEWRLD.INI", "best/WORMHOLE.TXT", "best/XYPLAN.DAT"}), 0,
       "wrote best/XYPLAN.DAT, best/HOMEWRLD.INI, best/WORMHOLE.TXT\n", "*"},
  };
  for (const Case& c : cases) {
    std::string command;
    for (const std::string& a : c.args) command += a + " ";
    SCOPED_TRACE(command);
    // A new workspace for each case, made before the run because the cases use relative names.
    // Sharing one would let a file written by one case show up in the tree of the next.
    Workspace work;
    const ZvmapRun run = Zvmap(c.args, c.input);
    EXPECT_EQ(run.code, c.code);
    EXPECT_EQ(run.err, c.err);
    // "*" serves for maps, pictures and reports, whose bytes are not spelled out here; it asks
    // only that something was printed.
    if (c.out == "*") EXPECT_FALSE(run.out.empty());
    else EXPECT_EQ(run.out, c.out);
    // Checked after refusals as well. With "-o new.json -o game1 -n" the second output is refused,
    // and new.json must be absent too, so outputs are vetted before the first is written. Only
    // names are compared, which is why overwriting game1 still expects plain Start.
    EXPECT_EQ(Tree(work.dir.path()), c.tree);
  }
}

TEST(OutputRules, WhatGoesToStandardOutputIsTheFileThatWouldBeWritten) {
  Workspace work;
  for (const std::vector<std::string>& kind : std::vector<std::vector<std::string>>{
           {"x.json"}, {"x.zvr"}, {"x.png"}}) {
    SCOPED_TRACE(kind.front());
    // Drops the two characters "x.", so "x.json" gives the format name "json" and the piped run
    // asks by option for what the file run gets from the ending.
    const std::string format = kind.front().substr(2);
    // -q silences the "wrote" line but leaves the reproducing line on standard output, which is
    // what the last comparison of the loop needs.
    const ZvmapRun file = Zvmap({"generate", "ring", "--seed", "9", "-q", "-o", kind.front()});
    const ZvmapRun piped = Zvmap({"generate", "ring", "--seed", "9", "--format", format, "-o", "-"});
    ASSERT_EQ(file.code, 0) << file.err;
    ASSERT_EQ(piped.code, 0) << piped.err;
    // The name is relative and resolves inside the workspace, which is still the current
    // directory.
    EXPECT_EQ(piped.out, ReadAll(kind.front()));
    EXPECT_EQ(piped.err, file.out) << "the reproducing line moves to standard error";
  }
  // And back in: a .ZVR through a pipe is the same map as the file.
  const ZvmapRun back = Zvmap({"convert", "-", "-"}, ReadAll("x.zvr"));
  ASSERT_EQ(back.code, 0) << back.err;
  // A round trip: x.zvr, left by the loop above, goes in by pipe, comes out in the default form,
  // and is turned back with --format zvr. Equal bytes mean neither conversion lost anything the
  // file holds.
  EXPECT_EQ(Zvmap({"convert", "-", "--format", "zvr", "-o", "-"}, back.out).out, ReadAll("x.zvr"));
}

}  // namespace
}  // namespace zv::test
