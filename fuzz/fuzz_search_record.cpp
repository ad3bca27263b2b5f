// Fuzzes the reader of search shards (zvmap search --json, read back by --merge): any bytes
// give a record or a reason, never a crash; an accepted record is written and read back to
// the same JSON, and merges with nothing else to itself.
#include <cstdlib>

#include "analysis/SearchRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto doc = zv::fair::ParseShardText(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!doc) {
    if (error.empty()) std::abort();
    return 0;
  }
  const auto record = zv::fair::ParseSearchJson(*doc, error);
  if (!record) {
    if (error.empty()) std::abort();
    return 0;
  }
  const std::string written = zv::fair::SearchJson(*record).dump();
  const auto again = zv::fair::ParseSearchJson(zv::fair::Json::parse(written), error);
  if (!again || zv::fair::SearchJson(*again).dump() != written) std::abort();
  const auto merged = zv::fair::MergeSearchRecords({{"a", *record}}, error);
  if (!merged || zv::fair::SearchJson(*merged).dump() != written) std::abort();
  (void)zv::fair::SearchText(*record);
  return 0;
}
