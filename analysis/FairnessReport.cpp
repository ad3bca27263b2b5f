// The fairness report as an aligned table and as JSON, both built from one MapMeasures.
#include "analysis/FairnessReport.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/RaceNames.h"

namespace zv::fair {

namespace {

// The scaling in BalanceHundredths multiplies a 64-bit numerator by 100 or 10000 before dividing,
// which can pass 64 bits, so those products are formed in 128.
__extension__ typedef unsigned __int128 Wide;  // products of two 64-bit values

// Text already at or over the width comes back whole, never cut, so an overlong cell shifts its
// row instead of losing characters. Numbers use the default right alignment; names pass false.
std::string Pad(const std::string& text, std::size_t width, bool right = true) {
  if (text.size() >= width) return text;
  const std::string fill(width - text.size(), ' ');
  return right ? fill + text : text + fill;
}

// Formats a summary's min or max, which arrive as doubles even for counts. A count is cast back to
// a whole number so that it prints as "7", like the cells of CellText, and not as "7.00".
std::string BoundText(const MeasureColumn& column, double value) {
  if (column.Count()) return std::to_string(static_cast<uint64_t>(value));
  return Fixed2(value);
}

// Floor of the square root. The floating-point root is only a first guess, since a double can't
// hold every 128-bit value; the two loops then step it down or up until r² <= v < (r + 1)².
uint64_t IntegerSqrt(Wide v) {
  auto r = static_cast<uint64_t>(std::sqrt(static_cast<double>(v)));
  while (static_cast<Wide>(r) * r > v) --r;
  while (static_cast<Wide>(r + 1) * (r + 1) <= v) ++r;
  return r;
}

// The name is the column's heading, so the column is at least that wide; the minimum of 8 leaves
// room for values under short names such as "rival".
std::size_t ColumnWidth(const MeasureColumn& column) {
  return std::max<std::size_t>(column.id.Name().size(), 8);
}

constexpr std::size_t RaceWidth = 21;  // "11 " and the longest name, 17
constexpr std::size_t LineWidth = 100;  // a race table wider than this is split

// The race table for the columns [from, to).
std::string RaceTable(const MapMeasures& m, std::size_t from, std::size_t to) {
  // The heading pads "race" to RaceWidth, and each row below fills the same 21 characters as 2 for
  // the number, a space and RaceWidth - 3 for the name. Change these together or the columns
  // drift.
  std::string out = Pad("race", RaceWidth, false) + " " + Pad("homeworld", 9);
  for (std::size_t c = from; c < to; ++c) out += "  " + Pad(m.columns[c].id.Name(), ColumnWidth(m.columns[c]));
  out += "\n";
  for (int r = 1; r <= RaceCount; ++r) {
    out += Pad(std::to_string(r), 2) + " " + Pad(std::string(RaceName(r)), RaceWidth - 3, false) + " " +
           Pad(std::to_string(m.homeworlds[r].planet), 9);
    for (std::size_t c = from; c < to; ++c) out += "  " + Pad(CellText(m.columns[c], r), ColumnWidth(m.columns[c]));
    out += "\n";
  }
  return out;
}

// Tells a JSON reader how to interpret the raw integers under "exact": "squared" needs a square
// root, "count" is final, and "units" must be multiplied by the column's "unit" fraction.
Json ExactKind(const MeasureColumn& c) {
  if (c.Squared()) return "squared";
  return c.Count() ? "count" : "units";
}

}  // namespace

std::string Fixed2(double value) {
  // Even the largest finite values of the measures fit here; snprintf would cut longer text rather
  // than write past the buffer.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  return buffer;
}

// Goes through the printed text instead of rounding arithmetically, which is what keeps the JSON
// number equal to the table's.
double Fixed2Number(double value) { return std::strtod(Fixed2(value).c_str(), nullptr); }

// Works on integers throughout, so 999/1000 gives 99 and not 100. A zero denominator gives 0.
uint64_t BalanceHundredths(const Ratio& balance) {
  if (balance.den == 0) return 0;
  if (!balance.squared) return static_cast<uint64_t>(Wide{balance.num} * 100 / balance.den);
  // The ratio is of squares, so the scale goes under the root as 100² = 10000. For distances 10
  // and 12 the ratio is 100/144: 1000000 / 144 = 6944, whose integer root is 83, shown as 0.83.
  return IntegerSqrt(Wide{balance.num} * 10000 / balance.den);
}

std::string BalanceText(const Ratio& balance) {
  const uint64_t h = BalanceHundredths(balance);
  char buffer[32];
  // The remainder is padded to two digits, so 105 hundredths print as "1.05" and not "1.5".
  std::snprintf(buffer, sizeof buffer, "%llu.%02llu", static_cast<unsigned long long>(h / 100),
                static_cast<unsigned long long>(h % 100));
  return buffer;
}

Json RatioJson(const Ratio& ratio) {
  return Json{{"num", ratio.num}, {"den", ratio.den}, {"squared", ratio.squared}};
}

std::string CellText(const MeasureColumn& column, int race) {
  // The array is indexed by race number from 1. An empty value means that the race has no
  // homeworld on the map, or that there was no rival or wormhole to measure the distance to.
  const std::optional<uint64_t>& v = column.exact[static_cast<std::size_t>(race)];
  if (!v) return "-";
  if (column.Count()) return std::to_string(*v);
  return Fixed2(column.Shown(*v));
}

std::string BalanceText(const std::optional<Ratio>& balance) { return balance ? BalanceText(*balance) : "-"; }

std::string ScoreText(const MapScore& score) { return BalanceText(score.Lowest()); }

Json ScoreJson(const MapScore& score) {
  Json balances = Json::array();
  for (const Ratio& r : score.balances) balances.push_back(RatioJson(r));
  return balances;
}

std::string ReportText(const MapData& map, const MapMeasures& m, const std::vector<MeasureId>& by) {
  std::string out;
  // The map is square, so one size serves for both sides of "NxN".
  const std::string size = std::to_string(map.Header.MapSize);
  out += "Map: " + std::to_string(map.Header.PlanetCount) + " planets, size " + size + "x" + size + ", " +
         std::to_string(map.Header.WormholeCount) + " wormholes\n";
  out += "safe-R: nearer than any other homeworld by " + m.settings.MarginText() + "; near-territory: full to " +
         std::to_string(m.settings.nearFull) + ", none from " + std::to_string(m.settings.nearZero) + "\n";

  // As many columns a table as fit the line.
  for (std::size_t from = 0; from < m.columns.size();) {
    // The starting width is that of the row's fixed part: RaceWidth, a space and the 9 characters
    // of the homeworld. Each column adds its own width and 2 spaces, so six columns of width 8
    // reach 31 + 60 = 91 and a seventh would make 101.
    std::size_t to = from, width = RaceWidth + 10;
    // The test to == from takes the first column whatever its width; without it a very wide column
    // would never be consumed and the outer loop would not end.
    while (to < m.columns.size() && (to == from || width + 2 + ColumnWidth(m.columns[to]) <= LineWidth))
      width += 2 + ColumnWidth(m.columns[to++]);
    out += "\n" + RaceTable(m, from, to);
    from = to;
  }

  // The first column of the summary grows to the longest measure name, with 10 as its minimum.
  std::size_t nameWidth = 10;
  for (const MeasureColumn& c : m.columns) nameWidth = std::max(nameWidth, c.id.Name().size());
  out += "\n" + Pad("measure", nameWidth, false);
  for (const char* head : {"min", "max", "mean", "balance", "jain"}) out += "  " + Pad(head, 8);
  out += "  worst off\n";
  // Collected while the rows are written and printed after the table, so the notes don't break up
  // its lines.
  std::vector<std::string> nothing;
  for (const MeasureColumn& c : m.columns) {
    out += Pad(c.id.Name(), nameWidth, false);
    if (const std::optional<Summary> s = Summarize(c)) {
      out += "  " + Pad(BoundText(c, s->min), 8) + "  " + Pad(BoundText(c, s->max), 8) + "  " +
             Pad(Fixed2(s->mean), 8) + "  " + Pad(BalanceText(s->balance), 8) + "  " +
             Pad(s->jain ? Fixed2(*s->jain) : "-", 8) + "  " +
             (s->worstOff ? std::string(RaceName(s->worstOff)) : "-");
      if (s->NothingToMeasure()) nothing.push_back(c.id.Name());
    } else {
      // One dash for each of the five numeric headings above; a new heading needs another here.
      for (int i = 0; i < 5; ++i) out += "  " + Pad("-", 8);
      out += "  -";
    }
    out += "\n";
  }

  out += "\n";
  for (const std::string& name : nothing) out += "nothing-to-measure: " + name + "\n";
  if (m.findings.empty()) {
    out += "findings: none\n";
  } else {
    // The heading holds because ScoreOf gives every measure a balance of 0 as soon as there is one
    // finding.
    out += "findings (score 0):\n";
    for (const Finding& f : m.findings) out += "  " + f.Text() + "\n";
  }
  // ScoreOf looks its measures up among the columns, and one that wasn't measured counts as 0
  // instead of raising an error.
  if (!by.empty()) out += "score by " + MeasureListText(by) + ": " + ScoreText(ScoreOf(m, by)) + "\n";
  return out;
}

Json ReportJson(const MapData& map, const MapMeasures& m, const std::vector<MeasureId>& by) {
  // Json is nlohmann's ordered_json, so keys appear in the document in the order they are assigned
  // here.
  Json doc;
  doc["format"] = ReportFormat;
  doc["version"] = ReportVersion;
  doc["planetCount"] = map.Header.PlanetCount;
  doc["mapSize"] = map.Header.MapSize;
  doc["wormholeCount"] = map.Header.WormholeCount;
  doc["reach"] = m.reach;
  doc["margin"] = Fixed2Number(static_cast<double>(m.settings.marginNum) / m.settings.marginDen);
  // The fraction in lowest terms, for readers that want to repeat the safe test without rounding.
  doc["marginExact"] = Json{{"num", m.settings.marginNum}, {"den", m.settings.marginDen}};
  doc["nearTerritory"] = Json{{"full", m.settings.nearFull}, {"zero", m.settings.nearZero}};

  Json measures = Json::array();
  for (const MeasureColumn& c : m.columns) {
    Json j{{"name", c.id.Name()}, {"moreIsBetter", c.id.MoreIsBetter()}, {"exact", ExactKind(c)}};
    // Only scaled sums have a unit: the exact integer times num/den is the real value, as
    // MeasureColumn::Shown computes it.
    if (!c.Squared() && !c.Count()) j["unit"] = Json{{"num", 1}, {"den", c.denominator}};
    measures.push_back(std::move(j));
  }
  doc["measures"] = std::move(measures);

  Json races = Json::array();
  for (int r = 1; r <= RaceCount; ++r) {
    const RaceHomeworld& h = m.homeworlds[r];
    Json race{{"race", r}, {"name", std::string(RaceName(r))}, {"homeworld", h.planet}};
    // The planet number is still reported for a homeworld off the map, but its coordinates are
    // null so that they can't be taken for a real position.
    race["x"] = h.onMap ? Json(h.x) : Json(nullptr);
    race["y"] = h.onMap ? Json(h.y) : Json(nullptr);
    // Two parallel objects with the same keys: "values" holds what the table shows, "exact" the
    // integers behind it. A missing value is null in both, so every measure has its key for every
    // race.
    Json values = Json::object(), exact = Json::object();
    for (const MeasureColumn& c : m.columns) {
      const std::optional<uint64_t>& v = c.exact[static_cast<std::size_t>(r)];
      if (!v) {
        values[c.id.Name()] = nullptr;
        exact[c.id.Name()] = nullptr;
        continue;
      }
      values[c.id.Name()] = c.Count() ? Json(*v) : Json(Fixed2Number(c.Shown(*v)));
      exact[c.id.Name()] = *v;
    }
    race["values"] = std::move(values);
    race["exact"] = std::move(exact);
    races.push_back(std::move(race));
  }
  doc["races"] = std::move(races);

  Json summary = Json::object();
  Json nothing = Json::array();
  for (const MeasureColumn& c : m.columns) {
    const std::optional<Summary> s = Summarize(c);
    // No race has a value, so the measure keeps its key with null in place of an object.
    if (!s) {
      summary[c.id.Name()] = nullptr;
      continue;
    }
    if (s->NothingToMeasure()) nothing.push_back(c.id.Name());
    summary[c.id.Name()] =
        Json{{"min", Fixed2Number(s->min)},
             {"max", Fixed2Number(s->max)},
             {"mean", Fixed2Number(s->mean)},
             {"balance", s->balance ? Json(static_cast<double>(BalanceHundredths(*s->balance)) / 100) : Json(nullptr)},
             {"balanceExact", s->balance ? RatioJson(*s->balance) : Json(nullptr)},
             {"jain", s->jain ? Json(Fixed2Number(*s->jain)) : Json(nullptr)},
             {"worstOff", s->worstOff ? Json{{"race", s->worstOff}, {"name", std::string(RaceName(s->worstOff))}}
                                      : Json(nullptr)}};
  }
  doc["summary"] = std::move(summary);
  doc["nothingToMeasure"] = std::move(nothing);

  Json findings = Json::array();
  for (const Finding& f : m.findings) {
    Json j{{"kind", std::string(f.KindName())}};
    // A shared position involves planets and no races, so the key is left out there.
    if (!f.races.empty()) j["races"] = f.races;
    j["planets"] = f.planets;
    // Only FindSharedPositions fills in the coordinates; for the other kinds they would mean
    // nothing.
    if (f.kind == FindingKind::SharedPosition) {
      j["x"] = f.x;
      j["y"] = f.y;
    }
    j["text"] = f.Text();
    findings.push_back(std::move(j));
  }
  doc["findings"] = std::move(findings);
  if (!by.empty()) {
    Json names = Json::array();
    // The names keep the order the caller gave, whereas "scoreExact" is sorted from the lowest
    // balance up, so the two lists don't match entry by entry.
    for (const MeasureId& id : by) names.push_back(id.Name());
    const MapScore score = ScoreOf(m, by);
    doc["score"] = Json{{"by", std::move(names)},
                        {"score", static_cast<double>(BalanceHundredths(score.Lowest())) / 100},
                        {"scoreExact", ScoreJson(score)}};
  }
  return doc;
}

}  // namespace zv::fair
