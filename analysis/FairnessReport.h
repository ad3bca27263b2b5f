// The fairness report of a map for people (an aligned table of the eleven races, the summary
// of every measure, the findings) and for programs (the same as one JSON document).
#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "analysis/Measures.h"
#include "common/MapRecord.h"

namespace zv::fair {

using Json = nlohmann::ordered_json;

std::string ReportText(const MapData& map, const MapMeasures& measures);
Json ReportJson(const MapData& map, const MapMeasures& measures);

// A value as the report shows it, with two decimals ("12.50").
std::string Fixed2(double value);
// The same value as a JSON number ("12.50" gives 12.5), so text and JSON never disagree.
double Fixed2Number(double value);
// A balance in whole hundredths, rounded down, so that 1.00 means exactly equal.
uint64_t BalanceHundredths(const Ratio& balance);
std::string BalanceText(const Ratio& balance);  // "0.83"
Json RatioJson(const Ratio& ratio);             // {"num": .., "den": .., "squared": ..}

}  // namespace zv::fair
