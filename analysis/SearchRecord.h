// A seed search as a record: the recipe (layout, answers, the whole scoring, keep, the
// repair asked for, the program's version), the seed range and what the search found. It is printed for people, written as
// JSON for shards, read back, and merged: shards of one recipe over ranges that join without
// overlap merge into exactly the record of one search over the whole range.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <string>
#include <utility>
#include <vector>

#include "analysis/FairnessReport.h"
#include "analysis/Rebalance.h"
#include "analysis/SeedSearch.h"

namespace zv::fair {

// The program's version, recorded in every shard: shards agree exactly only when made by
// the same build.
std::string ProgramVersion();

struct SearchRecord {
  std::string version = ProgramVersion();
  std::string layout;
  std::vector<std::pair<std::string, std::string>> answers;  // field name and value as given
  std::vector<MeasureId> by = DefaultScore();
  MeasureSettings settings;
  int keep = 10;
  std::optional<RebalanceOptions> rebalance;  // search --rebalance: its radius and budget
  SearchRange range;
  std::vector<SearchEntry> best;
  uint64_t measured = 0;
  uint64_t stopped = 0;
};

constexpr const char* SearchFormat = "zenovar-search";
constexpr int SearchVersion = 2;

// The ranking as a table; a score that prints as the next one does but is higher is marked
// with "+" ("0.83+").
std::string SearchText(const SearchRecord& record);
Json SearchJson(const SearchRecord& record);

// A record from its JSON, or nullopt with the reason ("best[2].scoreExact: ..."). Nothing in
// the document is trusted: types, ranges and counts are checked; the scores and lines are
// checked against the maps by whoever can make them again (zvmap search --merge).
std::optional<SearchRecord> ParseSearchJson(const Json& doc, std::string& error);

// Named shards, merged; nullopt with the reason when they differ in their recipe, overlap or
// leave a gap between their ranges.
struct NamedRecord {
  std::string name;  // the file it came from, for messages
  SearchRecord record;
};
std::optional<SearchRecord> MergeSearchRecords(const std::vector<NamedRecord>& shards, std::string& error);

// The largest shard read, far above what --keep's largest record needs.
constexpr std::size_t MaxShardBytes = std::size_t{64} << 20;
// A shard's text as JSON, parsed within the bounds a shard can need (at most 100000 kept
// entries, see BoundedJson.h); nullopt with the reason ("is not JSON", "best[3].seed:
// the key is given twice").
std::optional<Json> ParseShardText(std::string_view text, std::string& error);

}  // namespace zv::fair
