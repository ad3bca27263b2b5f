// placeholder until the host-file reader is written
#include "zenovar/HostFileReader.h"

namespace zv {
bool LoadHostFiles(const std::string&, MapData&) { return false; }
void ReadHomeworlds(const std::string&, MapData&) {}
void RemoveSpaces(std::string&) {}
void ParseHomeworldLines(const std::vector<std::string>&, MapData&) {}
int ParseWormholeLines(const std::vector<std::string>&, MapData&) { return 0; }
}  // namespace zv
