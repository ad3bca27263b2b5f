// The host files as one set: what a save stopped at each of its steps leaves, as the next
// program to take the directory (a read or a save) finds it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "common/FileSaving.h"
#include "common/HostFileReader.h"
#include "common/HostFileSet.h"
#include "common/HostFiles.h"
#include "tests/common/TempDir.h"

namespace zv {
namespace {

// The order is shared: index i here matches entry i of SetOf and SetIn, and Stop::renamed counts
// from the front of this list.
const char* const Names[] = {PlanetFileName, HomeworldFileName, WormholeFileName};

MapData MapOf(uint16_t x, uint16_t wormholes) {
  MapData map;
  InitMapHeader(map.Header);
  map.Planets[1] = {x, 2100, 0};
  map.Planets[2] = {2100, x, 0};
  map.Header.WormholeCount = wormholes;
  for (int k = 1; k <= wormholes; ++k) map.Wormholes[k] = {1500, 2100, 2700, 1850, SixByteReal::FromDouble(1.5), -7};
  // The homeworlds alternate between the two planets placed above: race 1 gets planet 2, race 2
  // gets planet 1.
  for (int r = 1; r <= RaceCount; ++r) map.Header.Homeworld[r] = static_cast<uint16_t>(r % 2 + 1);
  return map;
}

std::string Text(const std::vector<uint8_t>& b) { return {b.begin(), b.end()}; }

std::vector<std::string> SetOf(const MapData& map) {
  return {Text(EncodePlanetFile(map)), Text(EncodeHomeworldFile(map)), Text(EncodeWormholeFile(map))};
}

std::vector<std::string> SetIn(const test::TempDir& dir) {
  return {dir.Read(PlanetFileName), dir.Read(HomeworldFileName), dir.Read(WormholeFileName)};
}

std::string HostName() {
  char buffer[256] = {};
  ::gethostname(buffer, sizeof buffer - 1);
  return buffer;
}

// A temporary file as a save of another process of this host names it.
std::string TemporaryName(const std::string& file) { return "." + file + ".tmp-" + HostName() + "-1-0"; }

// The length in bytes comes before the path, so XYPLAN.DAT gives "10 XYPLAN.DAT". The broken
// journal below promises 12 bytes, holds 4 and has no end line.
std::string Entry(const std::string& path) { return std::to_string(path.size()) + " " + path + "\n"; }

// A journal as a save writes it, naming the renames of the three temporaries.
std::string JournalFor(const std::vector<std::pair<std::string, std::string>>& renames) {
  std::string text = "zenovar save journal 1\n";
  for (const auto& [from, to] : renames) text += Entry(from) + Entry(to);
  return text + "end\n";
}

std::vector<std::pair<std::string, std::string>> ThreeRenames() {
  std::vector<std::pair<std::string, std::string>> renames;
  for (const char* name : Names) renames.emplace_back(TemporaryName(name), name);
  return renames;
}

// Where a save stopped, and which set the next taker of the directory must find.
struct Stop {
  const char* what;
  bool journal;
  int renamed;  // how many of the three renames were done
  std::string journalText;
  bool newSet;
};

TEST(HostFileSet, TheNextTakerFindsTheOldSetOrTheNewWhereverTheSaveStopped) {
  const MapData oldMap = MapOf(1500, 0), newMap = MapOf(2500, 3);
  const auto renames = ThreeRenames();
  // Well formed, but its target is not one of the three host files, so no rename may be made from
  // it.
  std::string foreign = JournalFor({{TemporaryName("PLANET.NM"), "PLANET.NM"}});
  std::string elsewhere = JournalFor({{"/tmp/" + TemporaryName(PlanetFileName), PlanetFileName}});
  // A complete journal is the point of no return: with it the new set wins even if no rename was
  // done. In the later stops some temporaries are already gone, so following the journal has to
  // accept a listed source that no longer exists.
  const Stop stops[] = {
      {"while writing the temporaries", false, 0, "", false},
      {"after the journal", true, 0, JournalFor(renames), true},
      {"after the first rename", true, 1, JournalFor(renames), true},
      {"after the last rename", true, 3, JournalFor(renames), true},
      {"with a journal that does not read back", true, 0, "zenovar save journal 1\n12 XYPL", false},
      {"with a journal naming another file", true, 0, foreign, false},
      {"with a journal naming another directory", true, 0, elsewhere, false},
  };
  for (const bool reading : {true, false}) {
    for (const Stop& stop : stops) {
      SCOPED_TRACE(std::string(stop.what) + (reading ? ", then a read" : ", then a save"));
      test::TempDir dir;
      ASSERT_TRUE(SaveHostFiles(dir.prefix(), oldMap));
      const auto fresh = SetOf(newMap);
      // With renamed = 1 the first new file stands under its final name and the other two under
      // temporary names, which leaves a mixed set on disk for the next taker to settle.
      for (int i = 0; i < 3; ++i) dir.Write(i < stop.renamed ? Names[i] : TemporaryName(Names[i]), fresh[i]);
      if (stop.journal) dir.Write(SaveJournalName(dir.prefix()), stop.journalText);
      if (reading) {
        const HostFilesRead read = ReadHostFiles(dir.prefix());
        ASSERT_TRUE(read.map) << read.problem.reason;
        // The map returned and the files left on disk must be the same set, so the read has to
        // finish or drop the stopped save before it decodes the files.
        EXPECT_EQ(SetOf(*read.map), stop.newSet ? fresh : SetOf(oldMap));
        EXPECT_EQ(SetIn(dir), stop.newSet ? fresh : SetOf(oldMap));
      } else {
        const MapData third = MapOf(1700, 1);
        ASSERT_TRUE(SaveHostFiles(dir.prefix(), third));
        // Whichever set the stop left, the new save must end with its own three files; the old
        // journal, if followed afterwards, would bring the earlier set back.
        EXPECT_EQ(SetIn(dir), SetOf(third));
      }
      // Old temporaries and the journal must be gone in every case, including those where the
      // journal was refused.
      EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"HOMEWRLD.INI", "WORMHOLE.TXT", "XYPLAN.DAT"}));
    }
  }
}

TEST(HostFileSet, AJournalOfAnotherUserIsNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the journal to another user";
  test::TempDir dir;
  const MapData oldMap = MapOf(1500, 0);
  ASSERT_TRUE(SaveHostFiles(dir.prefix(), oldMap));
  const auto fresh = SetOf(MapOf(2500, 3));
  for (int i = 0; i < 3; ++i) dir.Write(TemporaryName(Names[i]), fresh[i]);
  const std::string journal = SaveJournalName(dir.prefix());
  dir.Write(journal, JournalFor(ThreeRenames()));
  // These are the files of the "after the journal" stop, which there leads to the new set. Only
  // the owner differs, so getting the old set shows that ownership decides.
  ASSERT_EQ(::chown((dir.path() / journal).c_str(), 65534, 65534), 0);
  const HostFilesRead read = ReadHostFiles(dir.prefix());
  ASSERT_TRUE(read.map);
  EXPECT_EQ(SetOf(*read.map), SetOf(oldMap));
}

TEST(HostFileSet, AReadWaitsForASaveAndGivesUpAfterItsPatience) {
  test::TempDir dir;
  ASSERT_TRUE(SaveHostFiles(dir.prefix(), MapOf(1500, 0)));
  {
    // Holding the lock stands for a save under way. The inner block ends it before the shared
    // reads, which could not become ready otherwise.
    const DirectoryLock save(dir.path());
    const HostDirectory impatient(dir.prefix(), HostAccess::Read, std::chrono::milliseconds(100));
    EXPECT_FALSE(impatient.Ready());
    EXPECT_NE(impatient.Problem().find("held the directory"), std::string::npos) << impatient.Problem();
    // A save behind another save waits as long, then does not begin.
    const HostDirectory writer(dir.prefix(), HostAccess::Write, std::chrono::milliseconds(100));
    EXPECT_FALSE(writer.Ready());
  }
  // Reads share the directory with each other.
  const HostDirectory first(dir.prefix(), HostAccess::Read, std::chrono::milliseconds(100));
  const HostDirectory second(dir.prefix(), HostAccess::Read, std::chrono::milliseconds(100));
  EXPECT_TRUE(first.Ready() && second.Ready());
}

TEST(HostFileSet, TheReportTellsEachFileAndStopsAtTheOneThatFailed) {
  test::TempDir dir;
  ASSERT_TRUE(SaveHostFiles(dir.prefix(), MapOf(1500, 0)));
  const auto old = SetIn(dir);
  ::chmod((dir.path() / HomeworldFileName).c_str(), 0444);
  std::string told, failed;
  SaveReport report;
  report.writing = [&told](const char* file) { told += std::string(file) + "..."; };
  report.written = [&told](const char*, bool ok) { told += ok ? "OK " : "failed"; };
  EXPECT_FALSE(SaveHostFiles(dir.prefix(), MapOf(2500, 2), &failed, &report));
  // OK for the first file means that it was written, not that it is in place: the files on disk
  // are still the old ones, because the set is exchanged only once its three files are written.
  // WORMHOLE.TXT is not announced at all.
  EXPECT_EQ(told, "XYPLAN.DAT...OK HOMEWRLD.INI...failed");
  EXPECT_EQ(failed, "HOMEWRLD.INI");
  EXPECT_EQ(SetIn(dir), old);
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"HOMEWRLD.INI", "WORMHOLE.TXT", "XYPLAN.DAT"}));
}

}  // namespace
}  // namespace zv
