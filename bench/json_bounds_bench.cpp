// The JSON readers against the worst inputs of their size: a 4 MiB map and a 64 MiB shard
// made of many distinct keys, of deep nesting, of duplicate keys, of many elements, and the
// largest shard the bounds let through. Each case runs in a child process of its own and
// prints its CPU time, the peak memory the parse added, and the reader's answer.
// --before also runs the unbounded parse the readers used before (nlohmann's ordered type),
// for the map cases, each stopped after 30 s.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "analysis/SearchRecord.h"
#include "zvmap/JsonMap.h"

namespace {

std::string ManyKeys(std::size_t bytes) {
  std::string text = "{";
  for (std::size_t i = 0; text.size() < bytes - 16; ++i) text += (i ? ",\"" : "\"") + std::to_string(i) + "\":0";
  return text + "}";
}
std::string Deep(std::size_t bytes) { return std::string(bytes, '['); }
std::string Duplicates(std::size_t bytes) {
  std::string text = "{\"format\":\"zenovar-map\",\"x\":70000";
  while (text.size() < bytes - 16) text += ",\"x\":1400";
  return text + "}";
}
std::string ManyElements(std::size_t bytes) {
  std::string text = "[0";
  while (text.size() < bytes - 4) text += ",0";
  return text + "]";
}
// Within every bound: 100000 arrays of 19 values each, which the shard reader refuses
// only after the parse (they are no entries of a search).
std::string WidestShard(std::size_t bytes) {
  std::string text = "{\"format\":\"zenovar-search\",\"best\":[";
  for (int i = 0; i < 100000 && text.size() < bytes - 200; ++i)
    text += std::string(i ? "," : "") + "[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]";
  return text + "]}";
}

// Within every bound too: objects of 63 keys, up to the 3000000 values a shard may hold.
std::string WidestShardObjects(std::size_t bytes) {
  std::string object = "{";
  for (int k = 0; k < 63; ++k) object += (k ? ",\"" : "\"") + std::to_string(k) + "\":0";
  object += "}";
  std::string text = "{\"format\":\"zenovar-search\",\"best\":[";
  for (int i = 0; i < 46800 && text.size() < bytes - 2000; ++i) text += (i ? "," : "") + object;
  return text + "]}";
}

// The largest shard search --json writes: 100000 entries of the five default measures, laid
// out as it lays them out (refused only by the record's checks, as its head is left out).
std::string LargestShard(std::size_t) {
  std::string ratio = R"({"num": 123456, "den": 234567, "squared": false})";
  std::string score = "[" + ratio + ", " + ratio + ", " + ratio + ", " + ratio + ", " + ratio + "]";
  std::string text = "{\"format\":\"zenovar-search\",\"best\":[";
  for (int i = 0; i < 100000; ++i)
    text += std::string(i ? "," : "") + "{\"seed\": 12345, \"place\": 12, \"score\": 0.83, \"scoreExact\": " + score +
            ", \"line\": \"zvmap generate circle --seed 0x00003039 --planets 500 --map-radius 1000\"}";
  return text + "]}";
}

long PeakKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}
long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

struct Case {
  const char* reader;
  const char* input;
  std::size_t bytes;
  std::function<std::string(std::size_t)> make;
};

std::string ReadMap(const std::string& text) {
  const auto doc = zv::zvmap::DecodeJsonMap(text);
  return doc ? "accepted" : doc.failure().Line();
}
std::string ReadShard(const std::string& text) {
  std::string error;
  const auto doc = zv::fair::ParseShardText(text, error);
  if (!doc) return error;
  const auto record = zv::fair::ParseSearchJson(*doc, error);
  return record ? "accepted" : error;
}
std::string Unbounded(const std::string& text) {
  const auto doc = nlohmann::ordered_json::parse(text, nullptr, false);
  return doc.is_discarded() ? "not JSON" : "parsed";
}

// Runs one case in a child: the input is made first, the peak reset, then the reader runs.
void Run(const Case& c, const std::function<std::string(const std::string&)>& read, const char* label, int limitSeconds) {
  int pipeFd[2];
  if (::pipe(pipeFd) != 0) return;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFd[0]);
    const std::string text = c.make(c.bytes);
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak from here on
    const long before = ResidentKb();
    rusage start{}, end{};
    ::getrusage(RUSAGE_SELF, &start);
    std::string answer = read(text);
    ::getrusage(RUSAGE_SELF, &end);
    const double cpu = static_cast<double>(end.ru_utime.tv_sec - start.ru_utime.tv_sec + end.ru_stime.tv_sec -
                                           start.ru_stime.tv_sec) +
                       static_cast<double>(end.ru_utime.tv_usec - start.ru_utime.tv_usec + end.ru_stime.tv_usec -
                                           start.ru_stime.tv_usec) / 1e6;
    if (answer.size() > 90) answer = answer.substr(0, 87) + "...";
    char line[400];
    std::snprintf(line, sizeof line, "%8.3f s  %7.1f MB  %s", cpu, static_cast<double>(PeakKb() - before) / 1024.0,
                  answer.c_str());
    (void)!::write(pipeFd[1], line, std::strlen(line));
    ::_exit(0);
  }
  ::close(pipeFd[1]);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      break;
    }
    ::usleep(10000);
  }
  char buffer[400] = {};
  const ssize_t n = ::read(pipeFd[0], buffer, sizeof buffer - 1);
  ::close(pipeFd[0]);
  std::printf("%-6s %-5s %-36s %s\n", label, c.reader, c.input,
              n > 0 ? buffer : (">" + std::to_string(limitSeconds) + " s, stopped").c_str());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const bool before = argc > 1 && std::strcmp(argv[1], "--before") == 0;
  constexpr std::size_t Map = zv::zvmap::MaxJsonMapBytes, Shard = zv::fair::MaxShardBytes;
  const Case cases[] = {
      {"map", "4 MiB of distinct keys", Map, ManyKeys},
      {"map", "4 MiB of [", Map, Deep},
      {"map", "4 MiB of one key again and again", Map, Duplicates},
      {"map", "4 MiB array of 0", Map, ManyElements},
      {"shard", "64 MiB of distinct keys", Shard, ManyKeys},
      {"shard", "64 MiB of [", Shard, Deep},
      {"shard", "64 MiB of one key again and again", Shard, Duplicates},
      {"shard", "64 MiB array of 0", Shard, ManyElements},
      {"shard", "100000 arrays of 18 values (in bounds)", Shard, WidestShard},
      {"shard", "46800 objects of 63 keys (in bounds)", Shard, WidestShardObjects},
      {"shard", "100000 entries as search writes them", Shard, LargestShard},
  };
  std::printf("%-6s %-5s %-36s %10s  %10s  %s\n", "", "reader", "input", "CPU", "peak added", "answer");
  for (const Case& c : cases) Run(c, std::strcmp(c.reader, "map") == 0 ? ReadMap : ReadShard, "now", 60);
  if (before)
    for (const Case& c : cases)
      if (std::strcmp(c.reader, "map") == 0) Run(c, Unbounded, "before", 30);
  return 0;
}
