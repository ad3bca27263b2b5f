// Search records as text and JSON, read back with every field checked, and merged.
#include "analysis/SearchRecord.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "ProgramVersion.h"
#include "common/GenerationRecipe.h"

namespace zv::fair {

namespace {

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
  const auto it = object.find(name);
  if (it == object.end()) {
    error = path + name + ": missing";
    return false;
  }
  const bool whole = it->is_number_unsigned() || (it->is_number_integer() && it->get<int64_t>() >= 0);
  if (!whole || it->get<uint64_t>() < lo || it->get<uint64_t>() > hi) {
    error = path + name + ": " + it->dump() + " is not a whole number from " + std::to_string(lo) + " to " +
            std::to_string(hi);
    return false;
  }
  out = it->get<uint64_t>();
  return true;
}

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

bool ReadEntry(const Json& j, const std::string& path, const SearchRecord& r, SearchEntry& e, std::string& error) {
  if (!j.is_object()) {
    error = path + ": not an object";
    return false;
  }
  uint64_t seed = 0, place = 0;
  if (!ReadUnsigned(j, "seed", path + ".", 0, UINT32_MAX, seed, error)) return false;
  if (!ReadUnsigned(j, "place", path + ".", 0, r.range.count - 1, place, error)) return false;
  if (r.range.SeedAt(place) != seed) {
    error = path + ".place: " + std::to_string(place) + " is not the place of seed " + FormatSeed(static_cast<uint32_t>(seed)) +
            " in the range";
    return false;
  }
  const auto exact = j.find("score-exact");
  if (exact == j.end() || !exact->is_object()) {
    error = path + ".score-exact: missing or not an object";
    return false;
  }
  uint64_t num = 0, den = 0;
  if (!ReadUnsigned(*exact, "num", path + ".score-exact.", 0, UINT64_MAX, num, error)) return false;
  if (!ReadUnsigned(*exact, "den", path + ".score-exact.", 1, UINT64_MAX, den, error)) return false;
  const auto squared = exact->find("squared");
  const bool wantSquared = r.by.kind == MeasureKind::Rival;
  if (squared == exact->end() || !squared->is_boolean() || squared->get<bool>() != wantSquared) {
    error = path + ".score-exact.squared: must be " + std::string(wantSquared ? "true" : "false") + " for " + r.by.Name();
    return false;
  }
  if (num > den) {
    error = path + ".score-exact: " + std::to_string(num) + "/" + std::to_string(den) + " is above 1";
    return false;
  }
  e.seed = static_cast<uint32_t>(seed);
  e.place = place;
  e.score = Ratio{num, den, wantSquared};
  return ReadString(j, "line", path + ".", e.line, error);
}

}  // namespace

std::string ProgramVersion() { return zv::ProgramVersion; }

std::string SearchText(const SearchRecord& r) {
  std::string out = "search: " + RecipeText(r) + ", " + RangeText(r.range) + ", by " + r.by.Name() + "\n";
  out += std::to_string(r.measured) + " maps measured, " + std::to_string(r.stopped) +
         " stopped at the batch budget\n\n";
  if (r.best.empty()) return out + "no map to show\n";
  out += "rank  score  seed        reproduce with\n";
  for (std::size_t i = 0; i < r.best.size(); ++i) {
    char head[32];
    std::snprintf(head, sizeof head, "%4zu  %5s  ", i + 1, BalanceText(r.best[i].score).c_str());
    out += head + FormatSeed(r.best[i].seed) + "  " + r.best[i].line + "\n";
  }
  return out;
}

Json SearchJson(const SearchRecord& r) {
  Json answers = Json::object();
  for (const auto& [name, value] : r.answers) answers[name] = value;
  Json best = Json::array();
  for (const SearchEntry& e : r.best) {
    best.push_back(Json{{"seed", e.seed},
                        {"place", e.place},
                        {"score", static_cast<double>(BalanceHundredths(e.score)) / 100},
                        {"score-exact", RatioJson(e.score)},
                        {"line", e.line}});
  }
  return Json{{"format", "zenovar-search"},
              {"version", 1},
              {"program-version", r.version},
              {"layout", r.layout},
              {"answers", std::move(answers)},
              {"by", r.by.Name()},
              {"reach", r.reach},
              {"keep", r.keep},
              {"from", r.range.from},
              {"count", r.range.count},
              {"measured", r.measured},
              {"stopped", r.stopped},
              {"best", std::move(best)}};
}

std::optional<SearchRecord> ParseSearchJson(const Json& doc, std::string& error) {
  if (!doc.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  SearchRecord r;
  std::string format;
  uint64_t version = 0;
  if (!ReadString(doc, "format", "", format, error)) return std::nullopt;
  if (format != "zenovar-search") {
    error = "format: \"" + format + "\" is not \"zenovar-search\"";
    return std::nullopt;
  }
  if (!ReadUnsigned(doc, "version", "", 1, 1, version, error)) return std::nullopt;
  if (!ReadString(doc, "program-version", "", r.version, error)) return std::nullopt;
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
  std::sort(r.answers.begin(), r.answers.end());

  std::string by;
  if (!ReadString(doc, "by", "", by, error)) return std::nullopt;
  const std::optional<MeasureId> measure = ParseMeasure(by);
  if (!measure || measure->kind == MeasureKind::Wormhole) {
    error = "by: \"" + by + "\" is not territory, rival or reach-R";
    return std::nullopt;
  }
  r.by = *measure;

  const auto reach = doc.find("reach");
  if (reach == doc.end() || !reach->is_array()) {
    error = "reach: missing or not an array";
    return std::nullopt;
  }
  r.reach.clear();
  for (std::size_t i = 0; i < reach->size(); ++i) {
    const Json& v = (*reach)[i];
    const bool whole = v.is_number_unsigned() || (v.is_number_integer() && v.get<int64_t>() >= 0);
    if (!whole || v.get<uint64_t>() > MaxReach) {
      error = "reach[" + std::to_string(i) + "]: " + v.dump() + " is not a whole number from 0 to " +
              std::to_string(MaxReach);
      return std::nullopt;
    }
    r.reach.push_back(v.get<uint32_t>());
  }

  uint64_t keep = 0, from = 0, count = 0, measured = 0, stopped = 0;
  if (!ReadUnsigned(doc, "keep", "", 1, INT32_MAX, keep, error)) return std::nullopt;
  if (!ReadUnsigned(doc, "from", "", 0, UINT32_MAX, from, error)) return std::nullopt;
  if (!ReadUnsigned(doc, "count", "", 1, SeedSpace, count, error)) return std::nullopt;
  if (!ReadUnsigned(doc, "measured", "", 0, count, measured, error)) return std::nullopt;
  if (!ReadUnsigned(doc, "stopped", "", 0, count, stopped, error)) return std::nullopt;
  if (measured + stopped != count) {
    error = "measured and stopped: " + std::to_string(measured) + " + " + std::to_string(stopped) +
            " is not the count " + std::to_string(count);
    return std::nullopt;
  }
  r.keep = static_cast<int>(keep);
  r.range = {static_cast<uint32_t>(from), count};
  r.measured = measured;
  r.stopped = stopped;

  const auto best = doc.find("best");
  if (best == doc.end() || !best->is_array()) {
    error = "best: missing or not an array";
    return std::nullopt;
  }
  if (best->size() > keep || best->size() > measured) {
    error = "best: " + std::to_string(best->size()) + " entries, more than keep or the maps measured";
    return std::nullopt;
  }
  for (std::size_t i = 0; i < best->size(); ++i) {
    SearchEntry e;
    const std::string path = "best[" + std::to_string(i) + "]";
    if (!ReadEntry((*best)[i], path, r, e, error)) return std::nullopt;
    if (!r.best.empty() && !Better(r.best.back(), e)) {
      error = path + ": not in order of score, then place";
      return std::nullopt;
    }
    r.best.push_back(std::move(e));
  }
  return r;
}

std::optional<SearchRecord> MergeSearchRecords(const std::vector<NamedRecord>& shards, std::string& error) {
  if (shards.empty()) {
    error = "no shards to merge";
    return std::nullopt;
  }
  const NamedRecord& first = shards.front();
  for (const NamedRecord& s : shards) {
    const SearchRecord& a = first.record;
    const SearchRecord& b = s.record;
    const char* what = a.version != b.version   ? "the program version"
                       : a.layout != b.layout   ? "the layout"
                       : a.answers != b.answers ? "the answers"
                       : !(a.by == b.by)        ? "--by"
                       : a.reach != b.reach     ? "--reach"
                       : a.keep != b.keep       ? "--keep"
                                                : nullptr;
    if (what) {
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
  for (std::size_t i = 0; i < shards.size(); ++i)
    byEnd[static_cast<uint32_t>(shards[i].record.range.from + shards[i].record.range.count)] = i;
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < shards.size(); ++i)
    if (!byEnd.contains(shards[i].record.range.from)) starts.push_back(i);
  if (starts.size() > 1) {
    std::sort(starts.begin(), starts.end(),
              [&](std::size_t a, std::size_t b) { return shards[a].record.range.from < shards[b].record.range.from; });
    error = "the shards leave a gap: no shard ends where " + shards[starts[1]].name + " starts (seed " +
            FormatSeed(shards[starts[1]].record.range.from) + ")";
    return std::nullopt;
  }
  const std::size_t start = starts.empty() ? 0 : starts.front();  // none: the shards cover every seed

  SearchRecord merged = first.record;
  merged.range = {shards[start].record.range.from, total};
  merged.best.clear();
  merged.measured = merged.stopped = 0;
  for (const NamedRecord& s : shards) {
    merged.measured += s.record.measured;
    merged.stopped += s.record.stopped;
    const uint64_t offset = static_cast<uint32_t>(s.record.range.from - merged.range.from);
    for (SearchEntry e : s.record.best) {
      e.place += offset;
      merged.best.push_back(std::move(e));
    }
  }
  KeepBest(merged.best, merged.keep);
  return merged;
}

}  // namespace zv::fair
