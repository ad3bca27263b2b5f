// The fairness report of a map for people (aligned tables of the eleven races, the summary
// of every measure, what had nothing to measure, the findings) and for programs (the same as
// one JSON document, "format": "zenovar-fairness", "version": 2). Other views of the
// measures (F4's table, the map page's race table) use the helpers below, so that every view
// shows a value the same way.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "analysis/Measures.h"
#include "common/MapRecord.h"

namespace zv::fair {

using Json = nlohmann::ordered_json;

constexpr const char* ReportFormat = "zenovar-fairness";
constexpr int ReportVersion = 2;

// With a score list (by), the report ends with the map's score by it; the measures must
// include those of by.
std::string ReportText(const MapData& map, const MapMeasures& measures, const std::vector<MeasureId>& by = {});
Json ReportJson(const MapData& map, const MapMeasures& measures, const std::vector<MeasureId>& by = {});

// A value as the report shows it, with two decimals ("12.50").
std::string Fixed2(double value);
// The same value as a JSON number ("12.50" gives 12.5), so text and JSON never disagree.
double Fixed2Number(double value);
// One race's value of a column as the report shows it: counts whole, distances and territory
// with two decimals, "-" for none.
std::string CellText(const MeasureColumn& column, int race);
// A balance in whole hundredths, rounded down, so that 1.00 means exactly equal.
uint64_t BalanceHundredths(const Ratio& balance);
std::string BalanceText(const Ratio& balance);  // "0.83"
// A summary's balance, "-" where there is nothing to measure.
std::string BalanceText(const std::optional<Ratio>& balance);
Json RatioJson(const Ratio& ratio);             // {"num": .., "den": .., "squared": ..}
// A score as its lowest balance ("0.83").
std::string ScoreText(const MapScore& score);
// The exact balances of a score, lowest first, each as RatioJson.
Json ScoreJson(const MapScore& score);

}  // namespace zv::fair
