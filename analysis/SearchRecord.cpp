// Search records as text and JSON, read back with every field checked, and merged.
#include "analysis/SearchRecord.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "ProgramVersion.h"
#include "common/BoundedJson.h"
#include "common/GenerationRecipe.h"

namespace zv::fair {

namespace {

// The range is written with both end seeds included, so a single seed appears as both ends,
// followed by "(1 seed)".
std::string RangeText(const SearchRange& range) {
  return "seeds " + FormatSeed(range.from) + " to " + FormatSeed(range.Last()) + " (" + std::to_string(range.count) +
         (range.count == 1 ? " seed)" : " seeds)");
}

std::string RecipeText(const SearchRecord& r) {
  std::string text = r.layout;
  for (const auto& [name, value] : r.answers) text += " " + OptionText(name, value);
  return text;
}

// Reads the JSON field `name` of `object` as an unsigned whole number from lo to hi.
bool ReadUnsigned(const Json& object, const std::string& name, const std::string& path, uint64_t lo, uint64_t hi,
                  uint64_t& out, std::string& error) {
  // Both bounds are included. On failure the error starts with path + name, and out keeps its old
  // value. Callers end path with a dot for nested fields, which gives messages such as
  // "best[0].seed: missing".
  const auto it = object.find(name);
  if (it == object.end()) {
    error = path + name + ": missing";
    return false;
  }
  // A negative number is turned away here, before get<uint64_t> could turn it into a huge positive
  // one. A number written with a fraction, even 5.0, is no integer to the JSON library and fails
  // as well.
  const bool whole = it->is_number_unsigned() || (it->is_number_integer() && it->get<int64_t>() >= 0);
  if (!whole || it->get<uint64_t>() < lo || it->get<uint64_t>() > hi) {
    error = path + name + ": " + it->dump() + " is not a whole number from " + std::to_string(lo) + " to " +
            std::to_string(hi);
    return false;
  }
  out = it->get<uint64_t>();
  return true;
}

// Follows ReadUnsigned: the error names the full path, and out is written only on success. An
// empty string is accepted.
bool ReadString(const Json& object, const std::string& name, const std::string& path, std::string& out,
                std::string& error) {
  const auto it = object.find(name);
  if (it == object.end() || !it->is_string()) {
    error = path + name + (it == object.end() ? ": missing" : ": " + it->dump() + " is not a string");
    return false;
  }
  out = it->get<std::string>();
  return true;
}

// A balance is a share of at most 1 with a denominator of at least 1, so 3/4 passes while 5/4 and
// 0/0 are refused. The squared flag is required because the same num and den stand for another
// value without it.
bool ReadRatio(const Json& j, const std::string& path, Ratio& out, std::string& error) {
  if (!j.is_object()) {
    error = path + ": not an object";
    return false;
  }
  uint64_t num = 0, den = 0;
  if (!ReadUnsigned(j, "num", path + ".", 0, UINT64_MAX, num, error)) return false;
  if (!ReadUnsigned(j, "den", path + ".", 1, UINT64_MAX, den, error)) return false;
  const auto squared = j.find("squared");
  if (squared == j.end() || !squared->is_boolean()) {
    error = path + ".squared: missing or not true or false";
    return false;
  }
  if (num > den) {
    error = path + ": " + std::to_string(num) + "/" + std::to_string(den) + " is above 1";
    return false;
  }
  out = Ratio{num, den, squared->get<bool>()};
  return true;
}

// A score: one balance for each measure of by, lowest first.
bool ReadScore(const Json& j, const std::string& path, std::size_t count, MapScore& out, std::string& error) {
  // count is the number of measures in scoring.by, so that list must have been read before any
  // score is.
  if (!j.is_array() || j.size() != count) {
    error = path + ": not an array of " + std::to_string(count) + (count == 1 ? " balance" : " balances");
    return false;
  }
  out.balances.clear();
  for (std::size_t i = 0; i < j.size(); ++i) {
    Ratio r;
    if (!ReadRatio(j[i], path + "[" + std::to_string(i) + "]", r, error)) return false;
    // Equal neighbours are allowed; only a drop is refused. MapScore::Lowest takes the front
    // element and relies on this order.
    if (!out.balances.empty() && r < out.balances.back()) {
      error = path + ": the balances are not lowest first";
      return false;
    }
    out.balances.push_back(r);
  }
  return true;
}

// Reads against r, whose by, rebalance and range must already be filled in. The range must hold at
// least one seed, or count - 1 below would wrap around; ParseSearchJson ensures that by reading
// count with a lower bound of 1.
bool ReadEntry(const Json& j, const std::string& path, const SearchRecord& r, SearchEntry& e, std::string& error) {
  if (!j.is_object()) {
    error = path + ": not an object";
    return false;
  }
  uint64_t seed = 0, place = 0;
  if (!ReadUnsigned(j, "seed", path + ".", 0, UINT32_MAX, seed, error)) return false;
  if (!ReadUnsigned(j, "place", path + ".", 0, r.range.count - 1, place, error)) return false;
  // Seed and place say the same thing twice and must agree, because a merge shifts the place by
  // the shard's offset and leaves the seed alone.
  if (r.range.SeedAt(place) != seed) {
    error = path + ".place: " + std::to_string(place) + " is not the place of seed " + FormatSeed(static_cast<uint32_t>(seed)) +
            " in the range";
    return false;
  }
  e.seed = static_cast<uint32_t>(seed);
  e.place = place;
  const auto exact = j.find("scoreExact");
  if (exact == j.end()) {
    error = path + ".scoreExact: missing";
    return false;
  }
  if (!ReadScore(*exact, path + ".scoreExact", r.by.size(), e.score, error)) return false;
  // The second score is demanded exactly when the record was rebalanced. SearchText dereferences
  // it for every entry of such a record, so a missing one must fail here.
  if (r.rebalance) {
    const auto after = j.find("rebalancedScoreExact");
    if (after == j.end()) {
      error = path + ".rebalancedScoreExact: missing";
      return false;
    }
    MapScore score;
    if (!ReadScore(*after, path + ".rebalancedScoreExact", r.by.size(), score, error)) return false;
    e.rebalanced = score;
  }
  return ReadString(j, "line", path + ".", e.line, error);
}

// The keys written here are the ones ReadScoring looks up inside "scoring"; a change to one needs
// the same change in the other.
Json SettingsJson(const MeasureSettings& s) {
  return Json{{"margin", Json{{"num", s.marginNum}, {"den", s.marginDen}}},
              {"nearTerritory", Json{{"full", s.nearFull}, {"zero", s.nearZero}}}};
}

// Fills r.by and r.settings. ReadRebalance copies both and ReadScore needs the length of r.by, so
// this has to succeed first.
bool ReadScoring(const Json& doc, SearchRecord& r, std::string& error) {
  const auto scoring = doc.find("scoring");
  if (scoring == doc.end() || !scoring->is_object()) {
    error = "scoring: missing or not an object";
    return false;
  }
  const auto by = scoring->find("by");
  if (by == scoring->end() || !by->is_array() || by->empty() || by->size() > MaxScoreMeasures) {
    error = "scoring.by: missing or not a list of 1 to " + std::to_string(MaxScoreMeasures) + " measures";
    return false;
  }
  r.by.clear();
  for (std::size_t i = 0; i < by->size(); ++i) {
    const Json& name = (*by)[i];
    const auto id = name.is_string() ? ParseMeasure(name.get<std::string>()) : std::nullopt;
    // A repeated measure is refused, as its balance would count twice in the score. The search
    // through r.by stays short because the list holds at most MaxScoreMeasures.
    if (!id || std::find(r.by.begin(), r.by.end(), *id) != r.by.end()) {
      error = "scoring.by[" + std::to_string(i) + "]: " + name.dump() + " is not a measure, or is given twice";
      return false;
    }
    r.by.push_back(*id);
  }
  const auto margin = scoring->find("margin");
  if (margin == scoring->end() || !margin->is_object()) {
    error = "scoring.margin: missing or not an object";
    return false;
  }
  uint64_t num = 0, den = 0, full = 0, zero = 0;
  if (!ReadUnsigned(*margin, "num", "scoring.margin.", 1, MaxMarginHundredths, num, error)) return false;
  if (!ReadUnsigned(*margin, "den", "scoring.margin.", 1, 100, den, error)) return false;
  // The fraction is printed and parsed again, and must come back unchanged. 5/4 prints as 1.25 and
  // returns as 5/4; 10/8 is the same margin but also returns as 5/4, so it is refused. Each margin
  // thus has one spelling, which lets MergeSearchRecords compare num and den directly.
  const auto parsed = ParseMargin(MeasureSettings{static_cast<uint32_t>(num), static_cast<uint32_t>(den)}.MarginText());
  if (num < den || !parsed || parsed->first != num || parsed->second != den) {
    error = "scoring.margin: " + std::to_string(num) + "/" + std::to_string(den) +
            " is not a reduced margin from 1.00 to 10.00 in hundredths";
    return false;
  }
  const auto near = scoring->find("nearTerritory");
  if (near == scoring->end() || !near->is_object()) {
    error = "scoring.nearTerritory: missing or not an object";
    return false;
  }
  // full stops one short of MaxReach so that zero, read next from full + 1 upward, still has a
  // valid value. With zero above full, the difference of their squares in the near-territory
  // denominator cannot be 0.
  if (!ReadUnsigned(*near, "full", "scoring.nearTerritory.", 0, MaxReach - 1, full, error)) return false;
  if (!ReadUnsigned(*near, "zero", "scoring.nearTerritory.", full + 1, MaxReach, zero, error)) return false;
  r.settings = {static_cast<uint32_t>(num), static_cast<uint32_t>(den), static_cast<uint32_t>(full),
                static_cast<uint32_t>(zero)};
  return true;
}

bool ReadRebalance(const Json& doc, SearchRecord& r, std::string& error) {
  const auto it = doc.find("rebalance");
  if (it == doc.end()) {
    error = "rebalance: missing";
    return false;
  }
  // null is the written form of a search without rebalancing and leaves r.rebalance unset; leaving
  // the field out is an error.
  if (it->is_null()) return true;
  if (!it->is_object()) {
    error = "rebalance: not an object or null";
    return false;
  }
  uint64_t radius = 0, budget = 0;
  if (!ReadUnsigned(*it, "radius", "rebalance.", 0, MaxRebalanceRadius, radius, error)) return false;
  if (!ReadUnsigned(*it, "budget", "rebalance.", 1, MaxRebalanceBudget, budget, error)) return false;
  RebalanceOptions o;
  o.radius = static_cast<uint32_t>(radius);
  o.budget = budget;
  // The JSON holds only radius and budget. The measures and settings come from the scoring already
  // read into r, so the options are complete and compare as a whole in a merge.
  o.by = r.by;
  o.settings = r.settings;
  r.rebalance = o;
  return true;
}

// For example "near-territory,safe-300 (margin 1.25, near-territory 150..350)".
std::string ScoringText(const SearchRecord& r) {
  return MeasureListText(r.by) + " (margin " + r.settings.MarginText() + ", near-territory " +
         std::to_string(r.settings.nearFull) + ".." + std::to_string(r.settings.nearZero) + ")";
}

}  // namespace

// The qualified name is needed: inside this namespace, plain ProgramVersion would find this
// function and not the constant.
std::string ProgramVersion() { return zv::ProgramVersion; }

// When r.rebalance is set, every entry of r.best must carry its rebalanced score, since the table
// prints one in each row.
std::string SearchText(const SearchRecord& r) {
  std::string out = "search: " + RecipeText(r) + ", " + RangeText(r.range) + ", by " + ScoringText(r) + "\n";
  out += std::to_string(r.measured) + " maps measured, " + std::to_string(r.stopped) +
         " stopped at the batch budget\n\n";
  if (r.best.empty()) return out + "no map to show\n";
  // "0.83+": higher than the next score, which prints the same.
  auto shown = [&](std::size_t i, bool rebalanced) {
    const MapScore& score = rebalanced ? *r.best[i].rebalanced : r.best[i].score;
    std::string text = ScoreText(score);
    // Only the next row is looked at, which is enough because best is ordered by score. The
    // rebalanced column gets no plus sign, as the rows are not sorted by it.
    if (!rebalanced && i + 1 < r.best.size() && ScoreText(r.best[i + 1].score) == text && r.best[i + 1].score < score)
      text += "+";
    return text;
  };
  // The column widths match the formats below: 4 for the rank, 5 for the score, 10 for the
  // rebalanced score, with two spaces between them. The seed and the line are appended as strings,
  // so a long line never has to fit into head.
  out += r.rebalance ? "rank  score  rebalanced  seed        reproduce with\n" : "rank  score  seed        reproduce with\n";
  for (std::size_t i = 0; i < r.best.size(); ++i) {
    char head[64];
    if (r.rebalance)
      std::snprintf(head, sizeof head, "%4zu  %5s  %10s  ", i + 1, shown(i, false).c_str(), shown(i, true).c_str());
    else
      std::snprintf(head, sizeof head, "%4zu  %5s  ", i + 1, shown(i, false).c_str());
    out += head + FormatSeed(r.best[i].seed) + "  " + r.best[i].line + "\n";
  }
  if (r.rebalance)
    out += "\nrebalanced with: zvmap rebalance MAP --radius " + std::to_string(r.rebalance->radius) + " --budget " +
           std::to_string(r.rebalance->budget) + " --by " + MeasureListText(r.by) + " --margin " +
           r.settings.MarginText() + " --near " + std::to_string(r.settings.nearFull) + "," +
           std::to_string(r.settings.nearZero) + "\n";
  return out;
}

// Each score is written twice: in hundredths for people, and as exact ratios under scoreExact.
// ParseSearchJson reads only the exact form, so rounding cannot change the order of entries when
// shards are merged.
Json SearchJson(const SearchRecord& r) {
  Json answers = Json::object();
  for (const auto& [name, value] : r.answers) answers[name] = value;
  Json best = Json::array();
  for (const SearchEntry& e : r.best) {
    Json entry{{"seed", e.seed},
               {"place", e.place},
               {"score", static_cast<double>(BalanceHundredths(e.score.Lowest())) / 100},
               {"scoreExact", ScoreJson(e.score)}};
    if (r.rebalance && e.rebalanced) {
      entry["rebalancedScore"] = static_cast<double>(BalanceHundredths(e.rebalanced->Lowest())) / 100;
      entry["rebalancedScoreExact"] = ScoreJson(*e.rebalanced);
    }
    entry["line"] = e.line;
    best.push_back(std::move(entry));
  }
  Json by = Json::array();
  for (const MeasureId& id : r.by) by.push_back(id.Name());
  Json scoring{{"by", std::move(by)}};
  // Kept in a named variable because items() refers to the object it is called on, and a temporary
  // could be gone before the loop ends. The loop puts margin and nearTerritory beside "by" in the
  // scoring object.
  const Json settings = SettingsJson(r.settings);
  for (const auto& [key, value] : settings.items()) scoring[key] = value;
  return Json{{"format", SearchFormat},
              {"version", SearchVersion},
              {"programVersion", r.version},
              {"layout", r.layout},
              {"answers", std::move(answers)},
              {"scoring", std::move(scoring)},
              {"rebalance", r.rebalance ? Json{{"radius", r.rebalance->radius}, {"budget", r.rebalance->budget}} : Json(nullptr)},
              {"keep", r.keep},
              {"from", r.range.from},
              {"count", r.range.count},
              {"measured", r.measured},
              {"stopped", r.stopped},
              {"best", std::move(best)}};
}

// Fields are read in order of need: format and version first, then scoring, rebalance and range,
// and the entries last, since they are checked against all of these. The first problem ends the
// reading with one error and no record.
std::optional<SearchRecord> ParseSearchJson(const Json& doc, std::string& error) {
  if (!doc.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  SearchRecord r;
  std::string format;
  uint64_t version = 0;
  if (!ReadString(doc, "format", "", format, error)) return std::nullopt;
  if (format != SearchFormat) {
    error = "format: \"" + format + "\" is not \"zenovar-search\"";
    return std::nullopt;
  }
  // Settled before the remaining fields, so a shard of another version gets this message and not a
  // complaint about some field whose form differs.
  if (!ReadUnsigned(doc, "version", "", 1, UINT32_MAX, version, error)) return std::nullopt;
  if (version != SearchVersion) {
    error = "version: a shard of version " + std::to_string(version) + (version < SearchVersion ? ", made by an older zvmap" : "") +
            "; this zvmap merges version " + std::to_string(SearchVersion) + " only: search that range again";
    return std::nullopt;
  }
  if (!ReadString(doc, "programVersion", "", r.version, error)) return std::nullopt;
  if (!ReadString(doc, "layout", "", r.layout, error)) return std::nullopt;

  const auto answers = doc.find("answers");
  if (answers == doc.end() || !answers->is_object()) {
    error = "answers: missing or not an object";
    return std::nullopt;
  }
  for (const auto& [name, value] : answers->items()) {
    if (!value.is_string()) {
      error = "answers." + name + ": " + value.dump() + " is not a string";
      return std::nullopt;
    }
    r.answers.emplace_back(name, value.get<std::string>());
  }
  // MergeSearchRecords compares the answers as whole lists, so sorting makes equal sets equal
  // whatever order the objects held them in.
  std::sort(r.answers.begin(), r.answers.end());
  // ReadScoring must run first, as ReadRebalance copies what it read; the || keeps that order and
  // stops at the first failure.
  if (!ReadScoring(doc, r, error) || !ReadRebalance(doc, r, error)) return std::nullopt;

  uint64_t keep = 0, from = 0, count = 0, measured = 0, stopped = 0;
  if (!ReadUnsigned(doc, "keep", "", 1, INT32_MAX, keep, error)) return std::nullopt;
  if (!ReadUnsigned(doc, "from", "", 0, UINT32_MAX, from, error)) return std::nullopt;
  if (!ReadUnsigned(doc, "count", "", 1, SeedSpace, count, error)) return std::nullopt;
  if (!ReadUnsigned(doc, "measured", "", 0, count, measured, error)) return std::nullopt;
  if (!ReadUnsigned(doc, "stopped", "", 0, count, stopped, error)) return std::nullopt;
  // Every seed of the range was either measured or stopped: a count of 1000 with 990 measured
  // needs exactly 10 stopped. Both are already capped at count, so the sum cannot overflow.
  if (measured + stopped != count) {
    error = "measured and stopped: " + std::to_string(measured) + " + " + std::to_string(stopped) +
            " is not the count " + std::to_string(count);
    return std::nullopt;
  }
  r.keep = static_cast<int>(keep);
  // The count stays 64-bit because a range over all 32-bit seeds holds 4294967296 of them, one
  // more than uint32_t can store.
  r.range = {static_cast<uint32_t>(from), count};
  r.measured = measured;
  r.stopped = stopped;

  const auto best = doc.find("best");
  if (best == doc.end() || !best->is_array()) {
    error = "best: missing or not an array";
    return std::nullopt;
  }
  // A search cannot list more maps than it was told to keep, nor more than it measured. A shorter
  // list is accepted.
  if (best->size() > keep || best->size() > measured) {
    error = "best: " + std::to_string(best->size()) + " entries, more than keep or the maps measured";
    return std::nullopt;
  }
  for (std::size_t i = 0; i < best->size(); ++i) {
    SearchEntry e;
    const std::string path = "best[" + std::to_string(i) + "]";
    if (!ReadEntry((*best)[i], path, r, e, error)) return std::nullopt;
    // Comparing each entry with the one before it settles the order of the whole list, which the
    // ranks and plus signs of SearchText depend on.
    if (!r.best.empty() && !Better(r.best.back(), e)) {
      error = path + ": not in order of score, then place";
      return std::nullopt;
    }
    r.best.push_back(std::move(e));
  }
  return r;
}

// Works in three stages: every shard must have been searched with the same settings, the ranges
// must join into one without overlap or gap, and then the counts are added and the entries pooled.
// The shards may come in any order and are not changed.
std::optional<SearchRecord> MergeSearchRecords(const std::vector<NamedRecord>& shards, std::string& error) {
  if (shards.empty()) {
    error = "no shards to merge";
    return std::nullopt;
  }
  const NamedRecord& first = shards.front();
  for (const NamedRecord& s : shards) {
    const SearchRecord& a = first.record;
    const SearchRecord& b = s.record;
    // Only the first difference found is named. Rebalance comes last because its options include
    // the measures and settings; for records from ParseSearchJson, a difference that remains there
    // lies in radius or budget, or in only one shard being rebalanced.
    const std::string what = a.version != b.version     ? "the program version (" + a.version + " and " + b.version + ")"
                             : a.layout != b.layout     ? "the layout (" + a.layout + " and " + b.layout + ")"
                             : a.answers != b.answers   ? std::string("the answers")
                             : a.by != b.by             ? "--by (" + MeasureListText(a.by) + " and " + MeasureListText(b.by) + ")"
                             : a.settings.marginNum != b.settings.marginNum || a.settings.marginDen != b.settings.marginDen
                                 ? "--margin (" + a.settings.MarginText() + " and " + b.settings.MarginText() + ")"
                             : !(a.settings == b.settings) ? std::string("--near")
                             : a.keep != b.keep         ? std::string("--keep")
                             : a.rebalance != b.rebalance ? std::string("--rebalance")
                                                        : std::string();
    if (!what.empty()) {
      error = first.name + " and " + s.name + " differ in " + what;
      return std::nullopt;
    }
  }

  uint64_t total = 0;
  for (std::size_t i = 0; i < shards.size(); ++i) {
    total += shards[i].record.range.count;
    for (std::size_t j = i + 1; j < shards.size(); ++j) {
      const SearchRange& a = shards[i].record.range;
      const SearchRange& b = shards[j].record.range;
      // Distances between starts are taken modulo 2^32, so a range may run past the last seed and
      // go on at 0. With a at 4294967290 for 10 seeds and b at 2, b starts 8 after a, and 8 < 10
      // means overlap. With a at 100 for 50 seeds and b at 150, the distance is 50 and they only
      // touch.
      const uint64_t bFromA = static_cast<uint32_t>(b.from - a.from);
      const uint64_t aFromB = static_cast<uint32_t>(a.from - b.from);
      if (bFromA < a.count || aFromB < b.count) {
        error = shards[i].name + " and " + shards[j].name + " overlap: " + RangeText(a) + " and " + RangeText(b);
        return std::nullopt;
      }
    }
  }

  // Without overlaps, the ranges join into one exactly when all but one start where another
  // ends (or they cover every seed).
  std::map<uint32_t, std::size_t> byEnd;
  // Keyed by the seed just after each range, again modulo 2^32: from 0 with 1000 seeds gives 1000,
  // and a range up to the last seed gives 0. Shards without overlap cannot share an end, so no
  // entry overwrites another.
  for (std::size_t i = 0; i < shards.size(); ++i)
    byEnd[static_cast<uint32_t>(shards[i].record.range.from + shards[i].record.range.count)] = i;
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < shards.size(); ++i)
    if (!byEnd.contains(shards[i].record.range.from)) starts.push_back(i);
  // Every start that no shard leads up to opens a separate run of seeds. With shards from 0 for
  // 1000 seeds and from 2000, the starts are 0 and 2000, and the error names the shard at 2000.
  if (starts.size() > 1) {
    std::sort(starts.begin(), starts.end(),
              [&](std::size_t a, std::size_t b) { return shards[a].record.range.from < shards[b].record.range.from; });
    error = "the shards leave a gap: no shard ends where " + shards[starts[1]].name + " starts (seed " +
            FormatSeed(shards[starts[1]].record.range.from) + ")";
    return std::nullopt;
  }
  const std::size_t start = starts.empty() ? 0 : starts.front();  // none: the shards cover every seed

  // Copying the first record carries over the settings just found equal in all shards; the range,
  // the counts and the entries belong to that shard alone and are replaced.
  SearchRecord merged = first.record;
  merged.range = {shards[start].record.range.from, total};
  merged.best.clear();
  merged.measured = merged.stopped = 0;
  for (const NamedRecord& s : shards) {
    merged.measured += s.record.measured;
    merged.stopped += s.record.stopped;
    // A place counts from the start of its range, so it moves by the shard's distance from the
    // merged start. In a merge from seed 0, place 5 of a shard from seed 1000 becomes 1005. The
    // cast keeps this right where the range passes the last seed.
    const uint64_t offset = static_cast<uint32_t>(s.record.range.from - merged.range.from);
    for (SearchEntry e : s.record.best) {
      e.place += offset;
      merged.best.push_back(std::move(e));
    }
  }
  // Cut down only after all entries are pooled and their places shifted, because equal scores are
  // ordered by place. As long as each shard holds its own best keep entries, a map it dropped had
  // keep better ones there and could not have made the merged list.
  KeepBest(merged.best, merged.keep);
  return merged;
}

std::optional<Json> ParseShardText(std::string_view text, std::string& error) {
  // Up to 100000 kept entries (--keep's largest) of about 26 values each (five measures, the
  // default), as search --json writes them.
  static constexpr JsonLimits ShardLimits{MaxShardBytes, 64, 64, 100000, 3000000, 4096};
  // The limits apply while the text is being parsed. 100000 entries of 26 values make 2600000,
  // which leaves room below 3000000 for the rest of the record.
  JsonParsed parsed = ParseBoundedJson(text, ShardLimits);
  if (parsed.value) return std::move(*parsed.value);
  // Broken syntax gets a fixed message. Otherwise the parser's reason is given, led by the path of
  // the value where there is one.
  error = parsed.syntax ? "is not JSON" : (parsed.path.empty() ? "" : parsed.path + ": ") + parsed.why;
  return std::nullopt;
}

}  // namespace zv::fair
