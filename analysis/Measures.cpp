// The fairness measures: homeworld sites, the measures per race in one pass over the planets,
// their summaries, the findings and the score over several measures, all on exact integers.
#include "analysis/Measures.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "common/RaceNames.h"

namespace zv::fair {

namespace {

// Used where a squared margin or a ratio's numerator and denominator are cross-multiplied, so that
// comparisons stay exact instead of falling back on floating point.
__extension__ typedef unsigned __int128 Wide;  // products of two 64-bit values

// Distances stay squared throughout, which avoids roots and rounding when they are compared. The
// 64-bit type matters: across the full 16-bit range the sum reaches 2 · 65535² = 8589672450, more
// than 32 bits hold.
uint64_t DistanceSquared(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  const int64_t dx = x1 - x2, dy = y1 - y2;
  return static_cast<uint64_t>(dx * dx + dy * dy);
}

std::string RaceLabel(int race) {
  return std::to_string(race) + " (" + std::string(RaceName(race)) + ")";
}

// "a and b", "a, b and c"
std::string ListOf(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
    text += items[i];
  }
  return text;
}

// Emits one finding per group, at its lowest race number. If races 2, 5 and 9 share a planet, r =
// 2 collects 5 and 9 and marks them done, so they don't start groups of their own. Races are
// compared by planet number alone, whether or not that planet is on the map.
void FindSharedHomeworlds(MapMeasures& m) {
  std::array<bool, RaceCount + 1> done{};
  for (int r = 1; r <= RaceCount; ++r) {
    if (done[r]) continue;
    Finding f{FindingKind::SharedHomeworld, {r}, {m.homeworlds[r].planet}};
    for (int s = r + 1; s <= RaceCount; ++s) {
      if (m.homeworlds[s].planet == m.homeworlds[r].planet) {
        f.races.push_back(s);
        done[s] = true;
      }
    }
    if (f.races.size() > 1) m.findings.push_back(std::move(f));
  }
}

void FindHomeworldsOutside(MapMeasures& m) {
  for (int r = 1; r <= RaceCount; ++r) {
    if (m.homeworlds[r].onMap) continue;
    Finding f{FindingKind::HomeworldOutside, {r}, {m.homeworlds[r].planet}};
    // Text() needs the count to say how far the map's planets go, and a Finding has no access to
    // the map.
    f.planetCount = m.planetCount;
    m.findings.push_back(std::move(f));
  }
}

// Whether two of the planets 1 to n share a position: one pass over a small open-addressing
// table, so that the sort below runs only for maps that have such planets.
bool AnySharedPosition(const MapData& map, int n) {
  constexpr std::size_t Slots = 1024;  // a power of two above twice MaxPlanets
  std::array<uint32_t, Slots> table;
  // A separate flag marks the taken slots because every key is a possible position, 0 being (0,
  // 0), so no key value could stand for "empty". It also lets the table start uninitialized: a
  // slot is read only once its flag is set.
  std::array<bool, Slots> used{};
  for (int i = 1; i <= n; ++i) {
    // X in the upper and Y in the lower 16 bits, so two keys are equal exactly when both
    // coordinates are.
    const uint32_t key = (uint32_t{map.Planets[i].X} << 16) | map.Planets[i].Y;
    // The product wraps at 32 bits, and the shift by 22 leaves 10 bits, a slot from 0 to 1023. The
    // shift and Slots depend on each other.
    std::size_t slot = (key * 2654435761u) >> 22;  // the top 10 bits of a multiplicative hash
    // Linear probing: a taken slot with another key moves the search one on, wrapping at the end.
    // It stops because the table has more slots than there are planets, so a free one is always
    // left.
    while (used[slot]) {
      if (table[slot] == key) return true;
      slot = (slot + 1) & (Slots - 1);
    }
    used[slot] = true;
    table[slot] = key;
  }
  return false;
}

void FindSharedPositions(const MapData& map, MapMeasures& m) {
  // The check has no allocation and no sort, which pays off when many maps are measured and few of
  // them have such planets.
  if (!AnySharedPosition(map, m.planetCount)) return;
  // Position above, planet id below: sorted, the planets of one position lie together and in
  // ascending order.
  std::vector<uint64_t> keys(static_cast<std::size_t>(m.planetCount));
  for (int n = 1; n <= m.planetCount; ++n) {
    const PlanetRec& p = map.Planets[n];
    // Three fields of 16 bits: X from bit 32, Y from bit 16, the planet number at the bottom.
    // Planet 7 at (3, 5) becomes 3 · 2^32 + 5 · 2^16 + 7.
    keys[static_cast<std::size_t>(n - 1)] = (uint64_t{p.X} << 32) | (uint64_t{p.Y} << 16) | static_cast<uint64_t>(n);
  }
  std::sort(keys.begin(), keys.end());
  auto position = [](uint64_t key) { return key >> 16; };
  std::vector<Finding> found;
  // Each turn takes the whole run [i, j) of one position and continues at j, so a position shared
  // by three planets gives one finding and not several pairs.
  for (std::size_t i = 0; i < keys.size();) {
    std::size_t j = i + 1;
    while (j < keys.size() && position(keys[j]) == position(keys[i])) ++j;
    if (j - i > 1) {
      Finding f{FindingKind::SharedPosition, {}, {}};
      for (std::size_t k = i; k < j; ++k) f.planets.push_back(static_cast<int>(keys[k] & 0xFFFF));
      f.x = static_cast<uint16_t>(keys[i] >> 32);
      // The cast to 16 bits drops the X bits that the shift leaves above Y.
      f.y = static_cast<uint16_t>(keys[i] >> 16);
      found.push_back(std::move(f));
    }
    i = j;
  }
  // The runs come out ordered by coordinates; the report lists them by lowest planet instead. A
  // planet has one position and so belongs to one group, which means no two groups compare equal
  // and the order is fixed.
  std::sort(found.begin(), found.end(),
            [](const Finding& a, const Finding& b) { return a.planets.front() < b.planets.front(); });
  for (Finding& f : found) m.findings.push_back(std::move(f));
}


// a · b as three 64-bit limbs, most significant first, for comparisons beyond 128 bits.
std::array<uint64_t, 3> Product(Wide a, uint64_t b) {
  // Schoolbook multiplication with the 128-bit factor split into halves. The upper half of the low
  // product carries into the high one, which can't overflow: (2^64 - 1)² + 2^64 - 1 is still below
  // 2^128.
  const Wide low = static_cast<Wide>(static_cast<uint64_t>(a)) * b;
  const Wide high = static_cast<Wide>(static_cast<uint64_t>(a >> 64)) * b + static_cast<uint64_t>(low >> 64);
  return {static_cast<uint64_t>(high >> 64), static_cast<uint64_t>(high), static_cast<uint64_t>(low)};
}

// Most significant limb first; written out because the browser build's library has no <=>
// for std::array.
std::strong_ordering CompareLimbs(const std::array<uint64_t, 3>& a, const std::array<uint64_t, 3>& b) {
  // The first limb that differs decides, which is right only because Product puts the most
  // significant one first.
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return a[i] <=> b[i];
  }
  return std::strong_ordering::equal;
}

// Kinds that MeasureMap adds up planet by planet. If a kind summed in that loop were left out
// here, a request for it alone would skip the loop and report zeros.
bool IsPlanetMeasure(MeasureKind kind) {
  switch (kind) {
    case MeasureKind::Reach:
    case MeasureKind::Safe:
    case MeasureKind::Contested:
    case MeasureKind::Territory:
    case MeasureKind::NearTerritory: return true;
    default: return false;
  }
}

}  // namespace

double Ratio::Value() const {
  // Agrees with BalanceHundredths, which also gives 0 for a zero denominator.
  if (den == 0) return 0;
  const double v = static_cast<double>(num) / static_cast<double>(den);
  return squared ? std::sqrt(v) : v;
}

std::strong_ordering operator<=>(const Ratio& a, const Ratio& b) {
  // The root is monotonic, so ratios of one kind compare as they stand; a plain ratio meets
  // a squared one squared: a.num / a.den against (b.num / b.den)², without rounding.
  if (a.squared == b.squared) return Wide{a.num} * b.den <=> Wide{b.num} * a.den;
  // Here a is squared, so a.num · b.den² is compared with b.num² · a.den. A squared 1/4 against a
  // plain 1/2 gives 1 · 2 · 2 = 4 and 1 · 1 · 4 = 4: equal, as both stand for one half. Such
  // products can need 192 bits, hence the limbs.
  if (a.squared) return CompareLimbs(Product(Wide{a.num} * b.den, b.den), Product(Wide{b.num} * b.num, a.den));
  return CompareLimbs(Product(Wide{a.num} * a.num, b.den), Product(Wide{b.num} * a.den, a.den));
}

// These names are what ParseMeasure reads back, and they serve as column headings and JSON keys,
// so a changed name must change in both functions and reaches the readers of the report.
std::string MeasureId::Name() const {
  const std::string r = std::to_string(radius);
  switch (kind) {
    case MeasureKind::Rival: return "rival";
    case MeasureKind::Rivals: return "rivals-" + r;
    case MeasureKind::Reach: return "reach-" + r;
    case MeasureKind::Safe: return "safe-" + r;
    case MeasureKind::Contested: return "contested-" + r;
    case MeasureKind::Territory: return "territory";
    case MeasureKind::NearTerritory: return "near-territory";
    case MeasureKind::Wormhole: return "wormhole";
    case MeasureKind::Wormholes: return "wormholes-" + r;
  }
  return "";
}

bool MeasureId::HasRadius() const {
  return kind == MeasureKind::Rivals || kind == MeasureKind::Reach || kind == MeasureKind::Safe ||
         kind == MeasureKind::Contested || kind == MeasureKind::Wormholes;
}

// Sets the direction for Summarize: it decides whether the lowest or the highest race is worst off
// and how a column of zeros is judged. The distance to the nearest wormhole is better small, while
// the number of wormhole ends in range is better large.
bool MeasureId::MoreIsBetter() const {
  return kind != MeasureKind::Contested && kind != MeasureKind::Rivals && kind != MeasureKind::Wormhole;
}

// Words without a radius must match in full, the others need a prefix and a whole number up to
// MaxReach. Anything else, the empty text included, gives no value.
std::optional<MeasureId> ParseMeasure(std::string_view text) {
  if (text == "rival") return MeasureId{MeasureKind::Rival};
  if (text == "territory") return MeasureId{MeasureKind::Territory};
  if (text == "near-territory") return MeasureId{MeasureKind::NearTerritory};
  if (text == "wormhole") return MeasureId{MeasureKind::Wormhole};
  struct Prefix {
    std::string_view text;
    MeasureKind kind;
  };
  static constexpr Prefix Prefixes[] = {{"rivals-", MeasureKind::Rivals},
                                        {"reach-", MeasureKind::Reach},
                                        {"safe-", MeasureKind::Safe},
                                        {"contested-", MeasureKind::Contested},
                                        {"wormholes-", MeasureKind::Wormholes}};
  for (const Prefix& prefix : Prefixes) {
    // No prefix is the beginning of another, so the first match is the only one and a bad number
    // after it can end the search at once.
    if (!text.starts_with(prefix.text)) continue;
    const std::string_view digits = text.substr(prefix.text.size());
    uint32_t radius = 0;
    // from_chars skips no spaces and takes no sign for an unsigned type, and it reports overflow
    // through ec. Comparing end with the end of the text refuses "200x", where it would otherwise
    // stop after 200.
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), radius);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || radius > MaxReach)
      return std::nullopt;
    return MeasureId{prefix.kind, radius};
  }
  return std::nullopt;
}

// Splits at commas and stops at the first bad word; error is written only on failure. An empty
// text or a trailing comma yields an empty word, which is refused like any other unknown name.
std::optional<std::vector<MeasureId>> ParseMeasureList(std::string_view text, std::string& error) {
  std::vector<MeasureId> ids;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const std::string_view word = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    const std::optional<MeasureId> id = ParseMeasure(word);
    if (!id) {
      error = "\"" + std::string(word) +
              "\" is not a measure (rival, rivals-R, reach-R, safe-R, contested-R, territory, near-territory, "
              "wormhole, wormholes-R)";
      return std::nullopt;
    }
    // Compares the parsed measures and not their spelling, so "safe-200,safe-0200" is caught as
    // well. A measure given twice would count twice in the score.
    if (std::find(ids.begin(), ids.end(), *id) != ids.end()) {
      error = id->Name() + " is given twice";
      return std::nullopt;
    }
    ids.push_back(*id);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return ids;
}

// Joins the names with bare commas, the form ParseMeasureList accepts.
std::string MeasureListText(const std::vector<MeasureId>& ids) {
  std::string text;
  for (const MeasureId& id : ids) text += (text.empty() ? "" : ",") + id.Name();
  return text;
}

std::string MeasureSettings::MarginText() const {
  // For a margin of 5/4 this is 500 / 4 = 125, printed as "1.25".
  const uint64_t hundredths = uint64_t{marginNum} * 100 / marginDen;  // exact: the margin has two decimals
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%llu.%02llu", static_cast<unsigned long long>(hundredths / 100),
                static_cast<unsigned long long>(hundredths % 100));
  return buffer;
}

// The units that make up one full planet in the near-territory column. With nearFull 100 and
// nearZero 200 the span is 40000 - 10000 = 30000, so a planet of full weight adds TerritoryUnits ·
// 30000, and dividing by this denominator shows it as 1.
uint64_t MeasureSettings::NearDenominator() const {
  const uint64_t full = uint64_t{nearFull} * nearFull, zero = uint64_t{nearZero} * nearZero;
  return TerritoryUnits * (zero > full ? zero - full : 1);  // a step at nearFull where zero <= full
}

// Reads one or two digits, optionally with a point and one or two decimals, and returns the
// fraction in lowest terms. "1.25" becomes 125 hundredths, then 5/4; ".5" and "1." are refused.
// The digits are gathered as integers, so no rounding enters the margin.
std::optional<std::pair<uint32_t, uint32_t>> ParseMargin(std::string_view text) {
  const std::size_t dot = text.find('.');
  const std::string_view whole = text.substr(0, dot);
  const std::string_view decimals = dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
  if (whole.empty() || whole.size() > 2 || decimals.size() > 2 || (dot != std::string_view::npos && decimals.empty()))
    return std::nullopt;
  uint32_t hundredths = 0;
  for (char c : whole) {
    if (c < '0' || c > '9') return std::nullopt;
    hundredths = hundredths * 10 + static_cast<uint32_t>(c - '0');
  }
  hundredths *= 100;
  for (std::size_t i = 0; i < decimals.size(); ++i) {
    if (decimals[i] < '0' || decimals[i] > '9') return std::nullopt;
    // The first decimal counts tens of hundredths, so "1.5" is 150 and not 105.
    hundredths += static_cast<uint32_t>(decimals[i] - '0') * (i == 0 ? 10u : 1u);
  }
  if (hundredths < 100 || hundredths > MaxMarginHundredths) return std::nullopt;
  // MeasureMap squares both parts, and reducing them keeps those numbers small. The denominator
  // still divides 100, on which MarginText relies.
  const uint32_t g = std::gcd(hundredths, 100u);
  return std::pair{hundredths / g, 100u / g};
}

// Defined by exclusion: a new kind is treated as a whole count, in the table and in JSON, until it
// is listed here.
bool MeasureColumn::Count() const {
  return id.kind != MeasureKind::Rival && id.kind != MeasureKind::Wormhole && id.kind != MeasureKind::Territory &&
         id.kind != MeasureKind::NearTerritory;
}

// Turns a stored integer into the value people see: the root for squared distances, otherwise the
// integer divided by the column's denominator. Use it for display and averages; comparisons belong
// on the exact integers.
double MeasureColumn::Shown(uint64_t exactValue) const {
  if (Squared()) return std::sqrt(static_cast<double>(exactValue));
  return static_cast<double>(exactValue) / static_cast<double>(denominator);
}

// Lowest and highest are found on the exact integers, mean and Jain's index on the shown values.
// Races without a value are left out and don't count as zero. Two races with 4 and 6 give mean 5,
// balance 4/6 and Jain's index 10² / (2 · 52), about 0.96.
std::optional<Summary> Summarize(const MeasureColumn& column) {
  std::optional<uint64_t> lo, hi;
  double sum = 0, sumSquares = 0;
  int count = 0, lowRace = 0, highRace = 0;
  for (int r = 1; r <= RaceCount; ++r) {
    const auto& v = column.exact[r];
    if (!v) continue;
    // The strict comparisons keep the first race at a tie, so the lowest race number is named as
    // worst off.
    if (!lo || *v < *lo) {
      lo = *v;
      lowRace = r;
    }
    if (!hi || *v > *hi) {
      hi = *v;
      highRace = r;
    }
    const double shown = column.Shown(*v);
    sum += shown;
    sumSquares += shown * shown;
    ++count;
  }
  // Must come before the lines below, which read lo and hi and divide by count.
  if (count == 0) return std::nullopt;
  Summary s;
  s.min = column.Shown(*lo);
  s.max = column.Shown(*hi);
  s.mean = sum / count;
  // With all values zero the index would be 0 / 0, so it stays empty and shows as "-".
  if (sumSquares > 0) s.jain = sum * sum / (count * sumSquares);
  const bool more = column.id.MoreIsBetter();
  // When all values are equal nobody is worse off, and no race is named.
  if (*lo != *hi) s.worstOff = more ? lowRace : highRace;
  // The highest value is 0, so all are, and lowest over highest can't be formed. Where less is
  // better, as with contested planets, that is perfect equality, 1/1; where more is better the
  // balance stays empty, which ScoreOf counts as 0.
  if (*hi == 0) {
    if (!more) s.balance = Ratio{1, 1, false};
  } else {
    // For distances both numbers are squares, and the flag tells later code to take the root. As
    // lo <= hi the ratio lies between 0 and 1.
    s.balance = Ratio{*lo, *hi, column.Squared()};
  }
  return s;
}
// These strings are the "kind" field of the JSON findings, so programs may depend on their
// spelling.
std::string_view Finding::KindName() const {
  switch (kind) {
    case FindingKind::SharedHomeworld: return "shared-homeworld";
    case FindingKind::HomeworldOutside: return "homeworld-outside";
    case FindingKind::SharedPosition: return "shared-position";
  }
  return "";
}

std::string Finding::Text() const {
  switch (kind) {
    case FindingKind::SharedHomeworld: {
      std::vector<std::string> labels;
      for (int r : races) labels.push_back(RaceLabel(r));
      return "races " + ListOf(labels) + " share homeworld planet " + std::to_string(planets.front());
    }
    case FindingKind::HomeworldOutside: {
      const std::string head =
          "race " + RaceLabel(races.front()) + ": homeworld planet " + std::to_string(planets.front());
      // Planets are numbered from 1, so 0 can't be described as lying above the map's count.
      if (planets.front() == 0) return head + " does not exist";
      return head + " is above the map's " + std::to_string(planetCount) + " planets";
    }
    case FindingKind::SharedPosition: {
      std::vector<std::string> ids;
      for (int n : planets) ids.push_back(std::to_string(n));
      return "planets " + ListOf(ids) + " share the position (" + std::to_string(x) + ", " +
             std::to_string(y) + ")";
    }
  }
  return "";
}

// Shorter than Text() by leaving out the race names and the planet count. A shared position has no
// races, so ids is empty there and the full text is used.
std::string Finding::ShortText() const {
  std::vector<std::string> ids;
  for (int r : races) ids.push_back(std::to_string(r));
  switch (kind) {
    case FindingKind::SharedHomeworld:
      return "races " + ListOf(ids) + " share homeworld planet " + std::to_string(planets.front());
    case FindingKind::HomeworldOutside:
      return "race " + ids.front() + ": homeworld planet " + std::to_string(planets.front()) + " is not on the map";
    case FindingKind::SharedPosition: return Text();
  }
  return "";
}

// A linear search that returns null for a measure that wasn't taken. The pointer leads into
// columns, so it holds only as long as that vector lives and isn't resized.
const MeasureColumn* MapMeasures::Column(const MeasureId& id) const {
  for (const MeasureColumn& c : columns)
    if (c.id == id) return &c;
  return nullptr;
}

// Returns a bit set with bit r for race r, so bit 0 stays clear. A nearer homeworld replaces the
// set and an equally near one joins it: races 3 and 7 at the same distance give 8 + 128 = 136.
// Without any homeworld on the map the result is 0.
uint32_t NearestRaces(const Sites& sites, int64_t x, int64_t y) {
  uint32_t mask = 0;
  uint64_t best = UINT64_MAX;
  for (int r = 1; r <= RaceCount; ++r) {
    if (!sites.present[r]) continue;
    const uint64_t d = DistanceSquared(x, y, sites.x[r], sites.y[r]);
    if (d < best) {
      best = d;
      mask = 1u << r;
    } else if (d == best) {
      mask |= 1u << r;
    }
  }
  return mask;
}

Sites HomeworldSites(const MapData& map) {
  Sites sites;
  const int n = PlanetsInUse(map);
  for (int r = 1; r <= RaceCount; ++r) {
    const int id = map.Header.Homeworld[r];
    // A homeworld number of 0 or above the planets in use would index a planet that isn't part of
    // the map, so the race is left as not present. The other measures test that flag before using
    // the coordinates.
    if (id < 1 || id > n) continue;
    sites.x[r] = map.Planets[id].X;
    sites.y[r] = map.Planets[id].Y;
    sites.present[r] = true;
  }
  return sites;
}

// Reads a set as NearestRaces builds it: 8 gives race 3, while a tie such as 136 and the empty set
// both give 0, which is no race number.
int OnlyRace(uint32_t mask) { return std::popcount(mask) == 1 ? std::countr_zero(mask) : 0; }


std::vector<uint32_t> DefaultReach() { return {200, 300}; }

// The order here is the order of columns in the report, with all radii of one kind side by side.
// Two radii give 1 + 4 · 2 + 3 + 2 = 14 columns.
std::vector<MeasureId> ReportMeasures(const std::vector<uint32_t>& reach) {
  std::vector<MeasureId> ids{{MeasureKind::Rival}};
  for (MeasureKind kind : {MeasureKind::Rivals, MeasureKind::Reach, MeasureKind::Safe, MeasureKind::Contested})
    for (uint32_t r : reach) ids.push_back({kind, r});
  ids.push_back({MeasureKind::Territory});
  ids.push_back({MeasureKind::NearTerritory});
  ids.push_back({MeasureKind::Wormhole});
  for (uint32_t r : reach) ids.push_back({MeasureKind::Wormholes, r});
  return ids;
}

MapMeasures MeasureMap(const MapData& map, const std::vector<uint32_t>& reach, const MeasureSettings& settings) {
  MapMeasures m = MeasureMap(map, ReportMeasures(reach), settings);
  // Kept for the report's "reach" field; the overload that takes measures directly doesn't set it.
  m.reach = reach;
  return m;
}

// Works in three steps: set up a column per id in the order given, sum the planet measures in one
// pass over the planets, then fill in each race's values from those sums or from the homeworld and
// wormhole distances. The findings are added last.
MapMeasures MeasureMap(const MapData& map, const std::vector<MeasureId>& ids, const MeasureSettings& settings) {
  MapMeasures m;
  m.planetCount = PlanetsInUse(map);
  m.settings = settings;
  const int n = m.planetCount;

  const Sites sites = HomeworldSites(map);
  // Marked by planet number so that the loop below can pass over homeworlds in constant time,
  // however many races share one.
  std::array<bool, MaxPlanets + 1> isHomeworld{};
  for (int r = 1; r <= RaceCount; ++r) {
    RaceHomeworld& h = m.homeworlds[r];
    h.planet = map.Header.Homeworld[r];
    h.onMap = sites.present[r];
    if (!h.onMap) continue;
    h.x = map.Planets[h.planet].X;
    h.y = map.Planets[h.planet].Y;
    isHomeworld[h.planet] = true;
  }

  const std::size_t k = ids.size();
  m.columns.resize(k);
  std::vector<std::array<uint64_t, RaceCount + 1>> sums(k);
  std::vector<uint64_t> radiusSquared(k);
  // Stays false when only rival and wormhole measures are wanted, and the planet loop is then
  // skipped entirely.
  bool planetMeasures = false;
  for (std::size_t c = 0; c < k; ++c) {
    m.columns[c].id = ids[c];
    if (ids[c].kind == MeasureKind::Territory) m.columns[c].denominator = TerritoryUnits;
    if (ids[c].kind == MeasureKind::NearTerritory) m.columns[c].denominator = settings.NearDenominator();
    sums[c].fill(0);
    // Squared once here, so a range test in the loops is a single comparison with no root.
    radiusSquared[c] = uint64_t{ids[c].radius} * ids[c].radius;
    planetMeasures = planetMeasures || IsPlanetMeasure(ids[c].kind);
  }

  // "margin · nearest <= next" is tested squared and without division, as num² · best <= den² ·
  // second. With 5/4 and distances 80 and 100 that is 25 · 6400 = 160000 against 16 · 10000 =
  // 160000, so exactly at the margin still counts as safe.
  const Wide marginOwn = Wide{settings.marginNum} * settings.marginNum;
  const Wide marginOther = Wide{settings.marginDen} * settings.marginDen;
  const uint64_t fullSquared = uint64_t{settings.nearFull} * settings.nearFull;
  const uint64_t zeroSquared = uint64_t{settings.nearZero} * settings.nearZero;
  // Takes the common factor out again, leaving nearZero² - nearFull², or 1 where that isn't
  // positive.
  const uint64_t nearSpan = settings.NearDenominator() / TerritoryUnits;

  // The hot loop of a search: distances of every planet to every homeworld.
  for (int p = 1; planetMeasures && p <= n; ++p) {
    // A planet that is some race's homeworld counts for nobody in the planet measures.
    if (isHomeworld[p]) continue;
    const int64_t px = map.Planets[p].X, py = map.Planets[p].Y;
    // Without branches that depend on the map: the nearest, who they are, and the next.
    std::array<uint64_t, RaceCount + 1> d;
    uint64_t best = UINT64_MAX;
    for (int r = 1; r <= RaceCount; ++r) {
      // The largest value stands for "no homeworld": it never wins the minimum and lies outside
      // every radius.
      d[r] = sites.present[r] ? DistanceSquared(px, py, sites.x[r], sites.y[r]) : UINT64_MAX;
      best = std::min(best, d[r]);
    }
    if (best == UINT64_MAX) continue;  // no race has a homeworld on the map
    uint32_t nearest = 0;
    uint64_t second = UINT64_MAX;
    for (int r = 1; r <= RaceCount; ++r) {
      // Shifts the result of the comparison into bit r, so ties collect in one set without a
      // branch.
      nearest |= static_cast<uint32_t>(d[r] == best) << r;
      // The distance of the nearest homeworld that is farther than best. It stays at the maximum
      // if there is none, which the safe test below accepts without looking at the margin.
      second = std::min(second, d[r] == best ? UINT64_MAX : d[r]);
    }
    // Clearing the lowest bit leaves something only if at least two were set. The next homeworld
    // is then just as near, which the loop above couldn't see because it skips all values equal to
    // best.
    if ((nearest & (nearest - 1)) != 0) second = best;  // a tie
    // Tied races divide the planet: two of them get half of TerritoryUnits each. Integer units
    // keep the sums exact and independent of the order of planets.
    const uint64_t share = TerritoryUnits / static_cast<uint64_t>(std::popcount(nearest));
    // Safe for the nearest race(s) when every other homeworld is farther by the margin; with
    // a margin above 1 a tie is safe for nobody.
    const bool safe = second == UINT64_MAX || marginOwn * best <= marginOther * second;
    for (std::size_t c = 0; c < k; ++c) {
      auto& sum = sums[c];
      switch (ids[c].kind) {
        case MeasureKind::Reach:
          // Counts for every race in range, not only the nearest, so one planet may add to several
          // races.
          for (int r = 1; r <= RaceCount; ++r) sum[r] += d[r] <= radiusSquared[c] ? 1u : 0u;
          break;
        case MeasureKind::Safe:
          // Only the nearest race gains. Each step of the loop takes the lowest set bit as a race
          // and clears it, so it runs once per race in the set.
          if (safe && best <= radiusSquared[c])
            for (uint32_t rest = nearest; rest != 0; rest &= rest - 1) ++sum[static_cast<std::size_t>(std::countr_zero(rest))];
          break;
        case MeasureKind::Contested:
          // Planets that are not safe count for every race in range. A safe planet that a farther
          // race also reaches adds to that race's reach, but to neither its safe nor its contested
          // count.
          if (!safe)
            for (int r = 1; r <= RaceCount; ++r) sum[r] += d[r] <= radiusSquared[c] ? 1u : 0u;
          break;
        case MeasureKind::Territory:
          for (uint32_t rest = nearest; rest != 0; rest &= rest - 1) sum[static_cast<std::size_t>(std::countr_zero(rest))] += share;
          break;
        case MeasureKind::NearTerritory: {
          // Full weight up to nearFull, none from nearZero, and in between a fall that is linear
          // in the squared distance. For 100 and 200, a planet at 150 weighs 40000 - 22500 = 17500
          // of 30000, about 0.58. The nearFull test comes first, so the subtraction is reached
          // only when best lies between the two and can't go below zero.
          const uint64_t weight = best <= fullSquared ? nearSpan : best >= zeroSquared ? 0 : zeroSquared - best;
          for (uint32_t rest = nearest; rest != 0; rest &= rest - 1)
            sum[static_cast<std::size_t>(std::countr_zero(rest))] += share * weight;
          break;
        }
        // Rival and wormhole kinds don't depend on planets and are worked out after this loop.
        default: break;
      }
    }
  }

  // The header's count is capped so that a larger number can't lead the loop past the wormhole
  // array.
  const int wormholes = std::min<int>(map.Header.WormholeCount, MaxWormholes);
  for (std::size_t c = 0; c < k; ++c) {
    MeasureColumn& column = m.columns[c];
    for (int r = 1; r <= RaceCount; ++r) {
      // A race without a homeworld on the map keeps an empty value in every column, shown as "-"
      // and left out by Summarize.
      if (!sites.present[r]) continue;
      switch (ids[c].kind) {
        case MeasureKind::Rival:
        case MeasureKind::Rivals: {
          // Stays empty when no other race has a homeworld on the map, so the rival distance is
          // then missing, whereas the number of rivals is a real 0.
          std::optional<uint64_t> nearest;
          uint64_t within = 0;
          for (int s = 1; s <= RaceCount; ++s) {
            if (s == r || !sites.present[s]) continue;
            const uint64_t d = DistanceSquared(sites.x[r], sites.y[r], sites.x[s], sites.y[s]);
            nearest = nearest ? std::min(*nearest, d) : d;
            within += d <= radiusSquared[c] ? 1 : 0;
          }
          if (ids[c].kind == MeasureKind::Rivals) column.exact[r] = within;
          else column.exact[r] = nearest;
          break;
        }
        case MeasureKind::Wormhole:
        case MeasureKind::Wormholes: {
          std::optional<uint64_t> nearest;
          uint64_t within = 0;
          for (int w = 1; w <= wormholes; ++w) {
            const WormholeRec& hole = map.Wormholes[w];
            const uint64_t d1 = DistanceSquared(sites.x[r], sites.y[r], hole.X1, hole.Y1);
            const uint64_t d2 = DistanceSquared(sites.x[r], sites.y[r], hole.X2, hole.Y2);
            // A wormhole has two ends and the nearer one counts, so both enter the minimum.
            nearest = nearest ? std::min({*nearest, d1, d2}) : std::min(d1, d2);
            // Ends are counted, not wormholes: one with both ends in range adds 2.
            within += (d1 <= radiusSquared[c] ? 1 : 0) + (d2 <= radiusSquared[c] ? 1 : 0);
          }
          if (ids[c].kind == MeasureKind::Wormholes) column.exact[r] = within;
          else column.exact[r] = nearest;
          break;
        }
        // The planet measures, already summed. A race on the map that gained nothing gets 0 here,
        // not an empty value.
        default: column.exact[r] = sums[c][r]; break;
      }
    }
  }

  // The reports print the findings in the order of these calls. They also affect the score, since
  // ScoreOf tests whether the list is empty.
  FindSharedHomeworlds(m);
  FindHomeworldsOutside(m);
  FindSharedPositions(map, m);
  return m;
}

// Compares the lowest balances first and moves on to the next only at a tie, so 0.50 and 0.90 beat
// 0.50 and 0.80. This relies on both lists being sorted, as ScoreOf leaves them.
std::strong_ordering operator<=>(const MapScore& a, const MapScore& b) {
  for (std::size_t i = 0; i < a.balances.size() && i < b.balances.size(); ++i)
    if (const auto order = a.balances[i] <=> b.balances[i]; order != 0) return order;
  // Reached when one list begins with the whole of the other; the longer one then ranks higher.
  // Scores over the same measures have equal length.
  return a.balances.size() <=> b.balances.size();
}

MapScore ScoreOf(const MapMeasures& measures, const std::vector<MeasureId>& by) {
  MapScore score;
  for (const MeasureId& id : by) {
    // A single finding withholds every column, so a map with a broken setup scores 0 throughout,
    // however even its measures look.
    const MeasureColumn* column = measures.findings.empty() ? measures.Column(id) : nullptr;
    const std::optional<Summary> summary = column ? Summarize(*column) : std::nullopt;
    // A measure that is missing, has no values or has nothing to measure counts as 0 instead of
    // being dropped, so the score keeps one balance per requested measure and stays comparable
    // between maps.
    score.balances.push_back(summary && summary->balance ? *summary->balance : Ratio{0, 1, false});
  }
  // Ratio's exact ordering handles plain and squared balances mixed in one list, so distances and
  // counts can be ranked together.
  std::sort(score.balances.begin(), score.balances.end());
  return score;
}

MapScore ScoreMap(const MapData& map, const std::vector<MeasureId>& by, const MeasureSettings& settings) {
  // Measures just the columns that the score needs, which is cheaper than a full report when many
  // maps are compared.
  return ScoreOf(MeasureMap(map, by, settings), by);
}

std::vector<MeasureId> DefaultScore() {
  return {{MeasureKind::NearTerritory}, {MeasureKind::Safe, 200}, {MeasureKind::Safe, 300}, {MeasureKind::Reach, 200},
          {MeasureKind::Reach, 300}};
}

}  // namespace zv::fair
