// The fairness report as an aligned table and as JSON, both built from one MapMeasures.
#include "analysis/FairnessReport.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/RaceNames.h"

namespace zv::fair {

namespace {

__extension__ typedef unsigned __int128 Wide;  // products of two 64-bit values

std::string Pad(const std::string& text, std::size_t width, bool right = true) {
  if (text.size() >= width) return text;
  const std::string fill(width - text.size(), ' ');
  return right ? fill + text : text + fill;
}

// A race's value as its column shows it: distances and territory with two decimals,
// counts whole; "-" for none.
std::string ValueText(const MeasureColumn& column, const std::optional<uint64_t>& exact) {
  if (!exact) return "-";
  if (column.id.kind == MeasureKind::Reach) return std::to_string(*exact);
  return Fixed2(column.Shown(*exact));
}

std::string BoundText(const MeasureColumn& column, double value) {
  if (column.id.kind == MeasureKind::Reach) return std::to_string(static_cast<uint64_t>(value));
  return Fixed2(value);
}

uint64_t IntegerSqrt(Wide v) {
  auto r = static_cast<uint64_t>(std::sqrt(static_cast<double>(v)));
  while (static_cast<Wide>(r) * r > v) --r;
  while (static_cast<Wide>(r + 1) * (r + 1) <= v) ++r;
  return r;
}

std::size_t ColumnWidth(const MeasureColumn& column) {
  return std::max<std::size_t>(column.id.Name().size(), 8);
}

}  // namespace

std::string Fixed2(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  return buffer;
}

double Fixed2Number(double value) { return std::strtod(Fixed2(value).c_str(), nullptr); }

uint64_t BalanceHundredths(const Ratio& balance) {
  if (balance.den == 0) return 0;
  if (!balance.squared) return static_cast<uint64_t>(Wide{balance.num} * 100 / balance.den);
  return IntegerSqrt(Wide{balance.num} * 10000 / balance.den);
}

std::string BalanceText(const Ratio& balance) {
  const uint64_t h = BalanceHundredths(balance);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%llu.%02llu", static_cast<unsigned long long>(h / 100),
                static_cast<unsigned long long>(h % 100));
  return buffer;
}

Json RatioJson(const Ratio& ratio) {
  return Json{{"num", ratio.num}, {"den", ratio.den}, {"squared", ratio.squared}};
}

std::string ReportText(const MapData& map, const MapMeasures& m) {
  std::string out;
  const std::string size = std::to_string(map.Header.MapSize);
  out += "Map: " + std::to_string(map.Header.PlanetCount) + " planets, size " + size + "x" + size + ", " +
         std::to_string(map.Header.WormholeCount) + " wormholes\n\n";

  constexpr std::size_t raceWidth = 21;  // "11 " and the longest name, 17
  out += Pad("race", raceWidth, false) + " " + Pad("homeworld", 9);
  for (const MeasureColumn& c : m.columns) out += "  " + Pad(c.id.Name(), ColumnWidth(c));
  out += "\n";
  for (int r = 1; r <= RaceCount; ++r) {
    out += Pad(std::to_string(r), 2) + " " + Pad(std::string(RaceName(r)), raceWidth - 3, false) + " " +
           Pad(std::to_string(m.homeworlds[r].planet), 9);
    for (const MeasureColumn& c : m.columns) out += "  " + Pad(ValueText(c, c.exact[r]), ColumnWidth(c));
    out += "\n";
  }

  out += "\n" + Pad("measure", 10, false);
  for (const char* head : {"min", "max", "mean", "balance"}) out += "  " + Pad(head, 8);
  out += "\n";
  for (const MeasureColumn& c : m.columns) {
    out += Pad(c.id.Name(), 10, false);
    if (const std::optional<Summary> s = Summarize(c)) {
      out += "  " + Pad(BoundText(c, s->min), 8) + "  " + Pad(BoundText(c, s->max), 8) + "  " +
             Pad(Fixed2(s->mean), 8) + "  " + Pad(BalanceText(s->balance), 8);
    } else {
      for (int i = 0; i < 4; ++i) out += "  " + Pad("-", 8);
    }
    out += "\n";
  }

  out += "\n";
  if (m.findings.empty()) {
    out += "findings: none\n";
  } else {
    out += "findings (score 0):\n";
    for (const Finding& f : m.findings) out += "  " + f.Text() + "\n";
  }
  return out;
}

Json ReportJson(const MapData& map, const MapMeasures& m) {
  Json doc;
  doc["format"] = "zenovar-fairness";
  doc["version"] = 1;
  doc["planets"] = map.Header.PlanetCount;
  doc["map-size"] = map.Header.MapSize;
  doc["wormholes"] = map.Header.WormholeCount;
  doc["reach"] = m.reach;

  Json races = Json::array();
  for (int r = 1; r <= RaceCount; ++r) {
    const RaceHomeworld& h = m.homeworlds[r];
    Json race{{"race", r}, {"name", std::string(RaceName(r))}, {"homeworld", h.planet}};
    if (h.onMap) {
      race["x"] = h.x;
      race["y"] = h.y;
    } else {
      race["x"] = nullptr;
      race["y"] = nullptr;
    }
    for (const MeasureColumn& c : m.columns) {
      const std::string name = c.id.Name();
      const std::optional<uint64_t>& v = c.exact[r];
      if (c.id.kind == MeasureKind::Reach) {
        race[name] = v ? Json(*v) : Json(nullptr);
        continue;
      }
      race[name] = v ? Json(Fixed2Number(c.Shown(*v))) : Json(nullptr);
      const std::string exactName = c.Squared() ? name + "-squared" : name + "-units";
      race[exactName] = v ? Json(*v) : Json(nullptr);
    }
    races.push_back(std::move(race));
  }
  doc["races"] = std::move(races);

  Json summary = Json::object();
  for (const MeasureColumn& c : m.columns) {
    const std::optional<Summary> s = Summarize(c);
    if (!s) {
      summary[c.id.Name()] = nullptr;
      continue;
    }
    summary[c.id.Name()] = Json{{"min", Fixed2Number(s->min)},
                                {"max", Fixed2Number(s->max)},
                                {"mean", Fixed2Number(s->mean)},
                                {"balance", static_cast<double>(BalanceHundredths(s->balance)) / 100},
                                {"balance-exact", RatioJson(s->balance)}};
  }
  doc["summary"] = std::move(summary);

  Json findings = Json::array();
  for (const Finding& f : m.findings) {
    Json j{{"kind", std::string(f.KindName())}};
    if (!f.races.empty()) j["races"] = f.races;
    j["planets"] = f.planets;
    if (f.kind == FindingKind::SharedPosition) {
      j["x"] = f.x;
      j["y"] = f.y;
    }
    j["text"] = f.Text();
    findings.push_back(std::move(j));
  }
  doc["findings"] = std::move(findings);
  return doc;
}

}  // namespace zv::fair
