// The JSON map format: written line by line so that one planet or wormhole is one line, and
// read through nlohmann-json with every value checked before it reaches the map record.
#include "zvmap/JsonMap.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <set>

#include "common/BoundedJson.h"
#include "common/HostFiles.h"
#include "common/SafeText.h"
#include "common/SixByteReal.h"

namespace zv::zvmap {

namespace {

// Ordered, so that the answers of a recipe keep the order the layout asked them in.
using Json = nlohmann::ordered_json;

// ---- writing

std::string Quoted(const std::string& text) { return Json(text).dump(); }

// Two lowercase digits a byte, high half first and in stored order, so 0x8F becomes "8f" and the
// six bytes become 12 characters. ParseHexBytes turns them back without the rounding a decimal
// would bring.
std::string HexBytes(const SixByteReal& real) {
  static constexpr char Digits[] = "0123456789abcdef";
  std::string hex;
  for (uint8_t b : real.Bytes) {
    hex.push_back(Digits[b >> 4]);
    hex.push_back(Digits[b & 0x0F]);
  }
  return hex;
}

// An optional minus and one to nine digits: "-12" passes, while "-", an empty text and
// "1234567890" do not. Nine digits stay within the 32-bit range that ReadRecipe allows a number; a
// longer value is written as a string, which ReadRecipe takes as it stands.
bool LooksLikeInteger(const std::string& text) {
  const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
  return text.size() > start && text.size() - start <= 9 &&
         std::all_of(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

// The recipe goes on one line, with the seed as a plain number and the answers in the order of the
// vector. ReadRecipe is the other half.
std::string EncodeRecipe(const GenerationRecipe& recipe) {
  std::string text = "{\"layout\": " + Quoted(recipe.layout) + ", \"seed\": " + std::to_string(recipe.seed) +
                     ", \"answers\": {";
  for (std::size_t i = 0; i < recipe.answers.size(); ++i) {
    const FieldAnswer& a = recipe.answers[i];
    if (i > 0) text += ", ";
    text += Quoted(a.name) + ": " + (LooksLikeInteger(a.value) ? a.value : Quoted(a.value));
  }
  return text + "}}";
}

// Writes the keys ReadRebalanced asks for; a new key beside radius or moves must also go into the
// list of known keys there, or the map can't be read back. The margin stays a fraction, such as 3
// over 2 for 1.5, so no rounding enters.
std::string EncodeRebalanced(const RebalanceRecord& r) {
  const fair::RebalanceOptions& o = r.options;
  std::string text = "{\"radius\": " + std::to_string(o.radius) + ", \"budget\": " + std::to_string(o.budget) + ", \"by\": [";
  for (std::size_t i = 0; i < o.by.size(); ++i) text += (i ? ", " : "") + Quoted(o.by[i].Name());
  text += "], \"margin\": {\"num\": " + std::to_string(o.settings.marginNum) + ", \"den\": " +
          std::to_string(o.settings.marginDen) + "}, \"nearTerritory\": {\"full\": " + std::to_string(o.settings.nearFull) +
          ", \"zero\": " + std::to_string(o.settings.nearZero) + "}, \"moves\": [";
  for (std::size_t i = 0; i < r.moves.size(); ++i)
    text += std::string(i ? ", " : "") + "{\"race\": " + std::to_string(r.moves[i].race) + ", \"from\": " +
            std::to_string(r.moves[i].from) + ", \"to\": " + std::to_string(r.moves[i].to) + "}";
  return text + "]}";
}

// ---- reading

// The first fault found while walking the document; every check after it is skipped.
class Checker {
 public:
  bool failed() const { return failure_.has_value(); }
  // Call it only after a check has returned false; without a stored failure there is nothing to
  // dereference.
  Failure failure() const { return *failure_; }

  // Returns false in every case, so a check can end with "return Fail(...)" or "test ||
  // Fail(...)". A later fault does not replace the first one.
  bool Fail(const std::string& path, const std::string& why) {
    if (!failure_) failure_ = Failure{path, why};
    return false;
  }

  // How a value is shown in a message: scalars as written, containers by their kind.
  static std::string Shown(const Json& v) {
    if (v.is_object()) return "an object";
    if (v.is_array()) return "an array";
    // Cut on a character boundary, with any byte a terminal would act on escaped.
    const std::string text = v.dump();
    // A text that a limit of 40 leaves as it is appears whole; a longer one is shown with a limit
    // of 37.
    return ShownText(text, 40) == ShownText(text) ? ShownText(text) : ShownText(text, 37);
  }

  // Fail runs only when the type is wrong, and its false then stops the && chains of the callers.
  bool Object(const Json& v, const std::string& path) {
    return v.is_object() || Fail(path, Shown(v) + " is not an object");
  }
  bool Array(const Json& v, const std::string& path) {
    return v.is_array() || Fail(path, Shown(v) + " is not an array");
  }
  bool String(const Json& v, const std::string& path, std::string& out) {
    if (!v.is_string()) return Fail(path, Shown(v) + " is not a string");
    out = v.get<std::string>();
    return true;
  }

  // A whole number within lo..hi. Whole-valued reals (1e3) count as whole numbers.
  bool Integer(const Json& v, const std::string& path, int64_t lo, int64_t hi, int64_t& out) {
    int64_t value = 0;
    // Unsigned values must be asked for first, because is_number_integer is true for them too. One
    // beyond the int64_t range, such as 18446744073709551615, would turn negative if converted
    // straight; it becomes the largest int64_t instead and then fails the range check.
    if (v.is_number_unsigned()) {
      const uint64_t u = v.get<uint64_t>();
      value = u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ? std::numeric_limits<int64_t>::max()
                                                                              : static_cast<int64_t>(u);
    } else if (v.is_number_integer()) {
      value = v.get<int64_t>();
    } else if (v.is_number_float()) {
      const double d = v.get<double>();
      if (!std::isfinite(d) || d != std::floor(d)) return Fail(path, Shown(v) + " is not a whole number");
      // Converting a double that int64_t can't hold is undefined, so 1e300 is first brought down
      // to 9e18. The bounds the callers give are far smaller, so the clamped value is still
      // refused.
      value = static_cast<int64_t>(std::clamp(d, -9e18, 9e18));
    } else {
      return Fail(path, Shown(v) + " is not a whole number");
    }
    // The message shows the value as the document has it, not the clamped one.
    if (value < lo || value > hi) {
      return Fail(path, Shown(v) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
    }
    out = value;
    return true;
  }

  // Reads a required number into a field of any integer type. The cast at the end checks nothing,
  // so lo..hi must fit T: 0..65535 for a 16-bit field, for example. An optional key is tested with
  // contains before the call. On a failure out keeps its value.
  template <class T>
  bool Field(const Json& object, const std::string& path, const char* key, int64_t lo, int64_t hi, T& out) {
    const auto it = object.find(key);
    if (it == object.end()) return Fail(Join(path, key), "missing");
    int64_t value = 0;
    if (!Integer(*it, Join(path, key), lo, hi, value)) return false;
    out = static_cast<T>(value);
    return true;
  }

  // Every key of the object is one of the known ones.
  bool OnlyKeys(const Json& object, const std::string& path, std::initializer_list<const char*> known) {
    for (const auto& item : object.items()) {
      const std::string& key = item.key();
      if (std::none_of(known.begin(), known.end(), [&](const char* k) { return key == k; })) {
        return Fail(Join(path, key), "unknown key");
      }
    }
    return true;
  }

  // With an empty path, which stands for the top level, the key is returned alone: "version", but
  // "generated.seed" one level down.
  static std::string Join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
  }
  // Counts from 0 as JSON does, while the map record counts from 1: "planets[0]" in a message is
  // planet 1.
  static std::string Index(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

 private:
  std::optional<Failure> failure_;
};

// Takes digits of either case. The bytes are stored as they are read, so after a false return out
// may be partly overwritten and must not be used.
bool ParseHexBytes(const std::string& text, SixByteReal& out) {
  if (text.size() != 12) return false;
  for (std::size_t i = 0; i < 6; ++i) {
    unsigned value = 0;
    for (std::size_t j = 0; j < 2; ++j) {
      const char c = text[2 * i + j];
      unsigned digit = 0;
      if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
      else return false;
      // For "8f" the value goes from 0 to 8 and then to 8 * 16 + 15 = 143.
      value = value * 16 + digit;
    }
    out.Bytes[i] = static_cast<uint8_t>(value);
  }
  return true;
}

// The chain stops at the first false, so the type is known before keys are looked up and the first
// fault is the one reported. Without "extra" the record keeps the value it had.
bool ReadPlanet(Checker& check, const Json& v, const std::string& path, PlanetRec& planet) {
  return check.Object(v, path) && check.OnlyKeys(v, path, {"x", "y", "extra"}) &&
         check.Field(v, path, "x", 0, 65535, planet.X) && check.Field(v, path, "y", 0, 65535, planet.Y) &&
         (!v.contains("extra") || check.Field(v, path, "extra", 0, 65535, planet.Extra));
}

// The stored bytes decide when they are given; a decimal given beside them must be the one
// WORMHOLE.TXT shows for them, so that an edit of one without the other is not lost silently.
bool ReadInstability(Checker& check, const Json& v, const std::string& path, SixByteReal& out) {
  const auto decimal = v.find("instability");
  const auto bytes = v.find("instabilityBytes");
  const std::string decimalPath = Checker::Join(path, "instability");
  // Either form is enough alone, but one of them must be there; the message names the decimal.
  if (decimal == v.end() && bytes == v.end()) return check.Fail(decimalPath, "missing");
  double value = 0;
  if (decimal != v.end()) {
    if (!decimal->is_number()) return check.Fail(decimalPath, Checker::Shown(*decimal) + " is not a number");
    value = decimal->get<double>();
    // Written as a negated <= so that a NaN, for which each comparison is false, would be refused
    // as well.
    if (!(std::fabs(value) <= SixByteReal::Largest())) {
      return check.Fail(decimalPath, Checker::Shown(*decimal) + " is too large for the stored real (about 1.7e38)");
    }
  }
  // With the decimal alone the stored bytes are worked out from it, rounded to what six bytes can
  // hold.
  if (bytes == v.end()) {
    out = SixByteReal::FromDouble(value);
    return true;
  }
  const std::string bytesPath = Checker::Join(path, "instabilityBytes");
  std::string hex;
  if (!check.String(*bytes, bytesPath, hex)) return false;
  if (!ParseHexBytes(hex, out)) return check.Fail(bytesPath, Checker::Shown(*bytes) + " is not 12 hex digits");
  if (decimal != v.end()) {
    const std::string shown = FormatInstability(out);
    // Exact equality is right here: EncodeJsonMap writes the text of FormatInstability, and
    // reading the same digits gives the same double. A decimal with more digits than that text
    // shows is a mismatch, even when it lies nearer to the stored value.
    if (value != std::strtod(shown.c_str(), nullptr)) {
      return check.Fail(decimalPath, Checker::Shown(*decimal) + " does not match instabilityBytes, which hold " + shown);
    }
  }
  return true;
}

// Coordinates are unsigned 16-bit values, while the mass is signed and may be negative. The
// instability comes last because its two keys need a check of their own.
bool ReadWormhole(Checker& check, const Json& v, const std::string& path, WormholeRec& w) {
  return check.Object(v, path) &&
         check.OnlyKeys(v, path, {"x1", "y1", "x2", "y2", "mass", "instability", "instabilityBytes"}) &&
         check.Field(v, path, "x1", 0, 65535, w.X1) && check.Field(v, path, "y1", 0, 65535, w.Y1) &&
         check.Field(v, path, "x2", 0, 65535, w.X2) && check.Field(v, path, "y2", 0, 65535, w.Y2) &&
         check.Field(v, path, "mass", -32768, 32767, w.Mass) && ReadInstability(check, v, path, w.Instability);
}

// Adds to the recipe it is given, so the caller passes an empty one. Each key is tested with
// contains before it is indexed, because indexing a const object with an absent key is undefined
// in nlohmann-json.
bool ReadRecipe(Checker& check, const Json& v, GenerationRecipe& recipe) {
  const std::string path = "generated";
  if (!check.Object(v, path) || !check.OnlyKeys(v, path, {"layout", "seed", "answers"})) return false;
  if (!v.contains("layout")) return check.Fail(path + ".layout", "missing");
  if (!check.String(v["layout"], path + ".layout", recipe.layout)) return false;
  if (!v.contains("seed")) return check.Fail(path + ".seed", "missing");
  // The seed may be a string, so that hex can be written, which JSON numbers do not allow.
  // EncodeRecipe itself writes a number.
  if (v["seed"].is_string()) {
    const auto seed = ParseSeed(v["seed"].get<std::string>());
    if (!seed) return check.Fail(path + ".seed", Checker::Shown(v["seed"]) + " is not a seed (decimal or 0x hex)");
    recipe.seed = *seed;
  } else if (!check.Field(v, path, "seed", 0, 0xFFFFFFFFll, recipe.seed)) {
    return false;
  }
  // A recipe without answers is complete; the list stays empty.
  if (!v.contains("answers")) return true;
  const Json& answers = v["answers"];
  if (!check.Object(answers, path + ".answers")) return false;
  for (const auto& item : answers.items()) {
    const std::string& name = item.key();
    const Json& value = item.value();
    const std::string answerPath = path + ".answers." + name;
    std::string text;
    if (value.is_string()) {
      text = value.get<std::string>();
    } else if (value.is_number()) {
      // Going through Integer makes the text uniform: 1e3 is stored as "1000", as if the answer
      // had been typed that way. 1.5 is refused.
      int64_t number = 0;
      if (!check.Integer(value, answerPath, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
                         number)) {
        return false;
      }
      text = std::to_string(number);
    } else {
      return check.Fail(answerPath, Checker::Shown(value) + " is not a whole number or a name");
    }
    recipe.answers.push_back({name, text});
  }
  return true;
}

// Fills the options and moves of the record it is given, one key after another, and leaves at the
// first fault, so a record is complete only after true. Except for what each move checks itself,
// values are tested for their range alone, not against the planets of the map.
bool ReadRebalanced(Checker& check, const Json& v, RebalanceRecord& r) {
  const std::string path = "rebalanced";
  if (!check.Object(v, path) || !check.OnlyKeys(v, path, {"radius", "budget", "by", "margin", "nearTerritory", "moves"}))
    return false;
  fair::RebalanceOptions& o = r.options;
  if (!check.Field(v, path, "radius", 0, fair::MaxRebalanceRadius, o.radius)) return false;
  if (!check.Field(v, path, "budget", 1, static_cast<int64_t>(fair::MaxRebalanceBudget), o.budget)) return false;
  if (!v.contains("by")) return check.Fail(path + ".by", "missing");
  const Json& by = v["by"];
  if (!check.Array(by, path + ".by")) return false;
  // The size is checked before the loop, so an empty list is refused and a long one is not walked.
  if (by.empty() || by.size() > fair::MaxScoreMeasures) return check.Fail(path + ".by", "not a list of 1 to 16 measures");
  // Drops whatever measures the options start with; the list of the document replaces them and is
  // not added to them.
  o.by.clear();
  for (std::size_t i = 0; i < by.size(); ++i) {
    std::string name;
    if (!check.String(by[i], Checker::Index(path + ".by", i), name)) return false;
    const auto id = fair::ParseMeasure(name);
    if (!id) return check.Fail(Checker::Index(path + ".by", i), Checker::Shown(by[i]) + " is not a measure");
    o.by.push_back(*id);
  }
  if (!v.contains("margin")) return check.Fail(path + ".margin", "missing");
  const Json& margin = v["margin"];
  if (!check.Object(margin, path + ".margin") ||
      !check.Field(margin, path + ".margin", "num", 1, fair::MaxMarginHundredths, o.settings.marginNum) ||
      !check.Field(margin, path + ".margin", "den", 1, 100, o.settings.marginDen))
    return false;
  // Both parts have passed their own ranges, so comparing them tells whether the fraction is below
  // 1: 3 over 2 passes, 1 over 1 passes, 99 over 100 does not.
  if (o.settings.marginNum < o.settings.marginDen) return check.Fail(path + ".margin", "is below 1");
  if (!v.contains("nearTerritory")) return check.Fail(path + ".nearTerritory", "missing");
  const Json& near = v["nearTerritory"];
  if (!check.Object(near, path + ".nearTerritory") ||
      !check.Field(near, path + ".nearTerritory", "full", 0, fair::MaxReach, o.settings.nearFull) ||
      !check.Field(near, path + ".nearTerritory", "zero", 0, fair::MaxReach, o.settings.nearZero))
    return false;
  if (!v.contains("moves")) return check.Fail(path + ".moves", "missing");
  const Json& moves = v["moves"];
  if (!check.Array(moves, path + ".moves")) return false;
  // No more moves than races are taken; an empty list is accepted.
  if (moves.size() > RaceCount) return check.Fail(path + ".moves", std::to_string(moves.size()) + " moves, at most 11");
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const std::string at = Checker::Index(path + ".moves", i);
    fair::HomeworldMove m;
    // The two ends of a move have different ranges: "to" must be a planet id from 1 to MaxPlanets,
    // while "from" may be any 16-bit value, 0 included.
    if (!check.Object(moves[i], at) || !check.OnlyKeys(moves[i], at, {"race", "from", "to"}) ||
        !check.Field(moves[i], at, "race", 1, RaceCount, m.race) || !check.Field(moves[i], at, "from", 0, 65535, m.from) ||
        !check.Field(moves[i], at, "to", 1, MaxPlanets, m.to))
      return false;
    r.moves.push_back(m);
  }
  return true;
}

// 500 names, each as nameedit shows it, becoming the fields nameedit would save.
bool ReadNames(Checker& check, const Json& v, NameTable& names) {
  const std::string path = "names";
  if (!check.Array(v, path)) return false;
  // The list must be full even when the map has fewer planets, so the position of a name alone
  // says which planet it belongs to.
  if (v.size() != static_cast<std::size_t>(NameCount)) {
    return check.Fail(path, std::to_string(v.size()) + " names, a name file holds 500 (one a planet)");
  }
  for (std::size_t i = 0; i < v.size(); ++i) {
    const std::string namePath = Checker::Index(path, i);
    std::string text;
    if (!check.String(v[i], namePath, text)) return false;
    std::string why;
    // NameFromText gives no bytes for a text it can't take and puts the reason in why, which
    // becomes the message for that entry.
    const auto bytes = NameFromText(text, why);
    if (!bytes) return check.Fail(namePath, why);
    // The table counts from 1, so the first name of the list, index 0, goes to planet 1.
    SetName(names, static_cast<int>(i) + 1, *bytes);
  }
  return true;
}

// The smallest even square around the centre that holds planets 1 to count, as the
// host-file reader works it out.
uint16_t SquareAround(const MapData& map, int count) {
  int reach = 0;
  for (int n = 1; n <= count; ++n) {
    reach = std::max({reach, std::abs(map.Planets[n].X - MapCenter), std::abs(map.Planets[n].Y - MapCenter)});
  }
  // The farthest distance along either axis is half the side: a reach of 300 gives 600. The cap,
  // 65534, is the largest even number the 16-bit field holds. With no planets, or with all of them
  // on the centre, the result is 0, which the caller refuses.
  return static_cast<uint16_t>(std::min(2 * reach, 65534));
}

// Checks the format and version first, so that a foreign file is named as such before its keys are
// judged. The planets come before planetCount, homeworlds and mapSize, because the count defaults
// to the number listed and a missing size is worked out from the planets. A false return may leave
// doc half filled.
bool ReadDocument(Checker& check, const Json& root, MapDocument& doc) {
  if (!check.Object(root, "top level")) return false;
  if (!root.contains("format")) return check.Fail("format", std::string("missing: not a ") + JsonMapFormat + " file");
  std::string format;
  if (!check.String(root["format"], "format", format)) return false;
  if (format != JsonMapFormat) return check.Fail("format", Checker::Shown(root["format"]) + " is not \"zenovar-map\"");
  if (!root.contains("version")) return check.Fail("version", "missing");
  int version = 0;
  if (!check.Field(root, "", "version", 0, std::numeric_limits<int32_t>::max(), version)) return false;
  if (version != 1 && version != 2) {
    return check.Fail("version", std::to_string(version) + " is not supported (this zvmap reads versions 1 and 2)");
  }
  // Version 1 knows no names: there they are an unknown key, as they always were.
  if (version == 1 ? !check.OnlyKeys(root, "", {"format", "version", "planetCount", "mapSize", "wormholeCount",
                                                "homeworlds", "generated", "planets", "wormholes"})
                   : !check.OnlyKeys(root, "", {"format", "version", "planetCount", "mapSize", "wormholeCount",
                                                "homeworlds", "generated", "rebalanced", "planets", "wormholes",
                                                "names"})) {
    return false;
  }

  MapData& map = doc.map;
  InitMapHeader(map.Header);

  if (!root.contains("planets")) return check.Fail("planets", "missing");
  const Json& planets = root["planets"];
  if (!check.Array(planets, "planets")) return false;
  // The lists are measured before their loops, as the record has room for MaxPlanets planets and
  // an entry beyond that would be written past its end.
  if (planets.size() > MaxPlanets) {
    return check.Fail("planets", std::to_string(planets.size()) + " planets, at most 500");
  }
  for (std::size_t i = 0; i < planets.size(); ++i) {
    if (!ReadPlanet(check, planets[i], Checker::Index("planets", i), map.Planets[i + 1])) return false;
  }
  doc.planetRecords = static_cast<int>(planets.size());

  // The records listed and the planets in play are two numbers: a document may list 500 records
  // and set planetCount to 200. Without the key all the listed ones count.
  int planetCount = doc.planetRecords;
  if (root.contains("planetCount")) {
    if (!check.Field(root, "", "planetCount", 0, MaxPlanets, planetCount)) return false;
    if (planetCount > doc.planetRecords) {
      return check.Fail("planetCount", std::to_string(planetCount) + " is more than the " +
                                           std::to_string(doc.planetRecords) + " planets given");
    }
  }
  map.Header.PlanetCount = static_cast<uint16_t>(planetCount);

  // Without this key the homeworlds stay as InitMapHeader left them. When it is given there must
  // be one for each race, stored from index 1 on; an id is checked against MaxPlanets, not against
  // planetCount.
  if (root.contains("homeworlds")) {
    const Json& ids = root["homeworlds"];
    if (!check.Array(ids, "homeworlds")) return false;
    if (ids.size() != RaceCount) {
      return check.Fail("homeworlds", std::to_string(ids.size()) + " planet ids, 11 are needed (one a race)");
    }
    for (std::size_t r = 0; r < RaceCount; ++r) {
      int64_t id = 0;
      if (!check.Integer(ids[r], Checker::Index("homeworlds", r), 1, MaxPlanets, id)) return false;
      map.Header.Homeworld[r + 1] = static_cast<uint16_t>(id);
    }
  }

  // Needs a name of its own so that the reference below can bind to it without copying the list. A
  // map without the key has no wormholes.
  const Json noWormholes = Json::array();
  const Json& wormholes = root.contains("wormholes") ? root["wormholes"] : noWormholes;
  if (!check.Array(wormholes, "wormholes")) return false;
  if (wormholes.size() > MaxWormholes) {
    return check.Fail("wormholes", std::to_string(wormholes.size()) + " wormholes, at most 50");
  }
  for (std::size_t i = 0; i < wormholes.size(); ++i) {
    if (!ReadWormhole(check, wormholes[i], Checker::Index("wormholes", i), map.Wormholes[i + 1])) return false;
  }
  // The count is taken from the list. A wormholeCount in the document is only compared with it, so
  // a line added or removed by hand without changing the number is reported.
  map.Header.WormholeCount = static_cast<uint16_t>(wormholes.size());
  if (root.contains("wormholeCount")) {
    int count = 0;
    if (!check.Field(root, "", "wormholeCount", 0, MaxWormholes, count)) return false;
    if (count != static_cast<int>(wormholes.size())) {
      return check.Fail("wormholeCount", std::to_string(count) + " does not match the wormholes listed (" +
                                             std::to_string(wormholes.size()) + ")");
    }
  }

  if (root.contains("mapSize")) {
    if (!check.Field(root, "", "mapSize", 1, 65535, map.Header.MapSize)) return false;
  } else {
    // Only planets 1 to planetCount shape the square; listed records beyond the count have no part
    // in it.
    map.Header.MapSize = SquareAround(map, planetCount);
    if (map.Header.MapSize == 0) return check.Fail("mapSize", "missing, and the planets give no square around the centre");
  }

  if (root.contains("generated")) {
    // Read into a local first, so that doc.recipe is set only when the whole recipe was good; the
    // two parts below do the same.
    GenerationRecipe recipe;
    if (!ReadRecipe(check, root["generated"], recipe)) return false;
    doc.recipe = recipe;
  }
  if (root.contains("rebalanced")) {
    RebalanceRecord rebalanced;
    if (!ReadRebalanced(check, root["rebalanced"], rebalanced)) return false;
    doc.rebalanced = rebalanced;
  }
  if (root.contains("names")) {
    NameTable names;
    if (!ReadNames(check, root["names"], names)) return false;
    doc.names = names;
  }
  return true;
}

}  // namespace

// The reader's counterpart: the version, the key names and the counts written here must stay what
// ReadDocument accepts. Commas and line ends are placed by hand, and text goes through Quoted so
// that quotes and control characters are escaped.
std::string EncodeJsonMap(const MapDocument& doc) {
  const MapData& map = doc.map;
  const MapHeader& h = map.Header;
  // Records beyond the count are written too, so they are not lost: 500 records with a count of
  // 200 give 500 lines. When the header counts more than planetRecords, the larger number wins,
  // because the reader refuses a planetCount above the planets listed. The limit keeps the loop
  // inside the record.
  const int planets = std::clamp(std::max<int>(doc.planetRecords, h.PlanetCount), 0, MaxPlanets);
  // The limited number serves both as wormholeCount and as the length of the list, which the
  // reader requires to be equal.
  const int wormholes = std::min<int>(h.WormholeCount, MaxWormholes);

  std::string out = "{\n";
  out += "  \"format\": " + Quoted(JsonMapFormat) + ",\n";
  out += "  \"version\": " + std::to_string(JsonMapVersion) + ",\n";
  out += "  \"planetCount\": " + std::to_string(h.PlanetCount) + ",\n";
  out += "  \"mapSize\": " + std::to_string(h.MapSize) + ",\n";
  out += "  \"wormholeCount\": " + std::to_string(wormholes) + ",\n";
  out += "  \"homeworlds\": [";
  for (int r = 1; r <= RaceCount; ++r) out += (r > 1 ? ", " : "") + std::to_string(h.Homeworld[r]);
  out += "],\n";
  if (doc.recipe) out += "  \"generated\": " + EncodeRecipe(*doc.recipe) + ",\n";
  if (doc.rebalanced) out += "  \"rebalanced\": " + EncodeRebalanced(*doc.rebalanced) + ",\n";
  out += "  \"planets\": [";
  for (int n = 1; n <= planets; ++n) {
    const PlanetRec& p = map.Planets[n];
    // The comma goes before each entry but the first, so none is left after the last one, which
    // JSON would not allow.
    out += std::string(n > 1 ? "," : "") + "\n    {\"x\": " + std::to_string(p.X) + ", \"y\": " + std::to_string(p.Y) +
           ", \"extra\": " + std::to_string(p.Extra) + "}";
  }
  // An empty list closes on the same line as "[]"; otherwise the bracket gets a line of its own.
  out += planets > 0 ? "\n  ],\n" : "],\n";
  out += "  \"wormholes\": [";
  for (int k = 1; k <= wormholes; ++k) {
    const WormholeRec& w = map.Wormholes[k];
    // The decimal is written as WORMHOLE.TXT shows it, which is valid JSON number text.
    out += std::string(k > 1 ? "," : "") + "\n    {\"x1\": " + std::to_string(w.X1) + ", \"y1\": " +
           std::to_string(w.Y1) + ", \"x2\": " + std::to_string(w.X2) + ", \"y2\": " + std::to_string(w.Y2) +
           ", \"mass\": " + std::to_string(w.Mass) + ", \"instability\": " + FormatInstability(w.Instability) +
           ", \"instabilityBytes\": \"" + HexBytes(w.Instability) + "\"}";
  }
  // No comma here, since the names that may follow are optional and bring their own.
  out += wormholes > 0 ? "\n  ]" : "]";
  if (doc.names) {
    out += ",\n  \"names\": [";
    // All the names are written, whatever the planet count, because ReadNames takes nothing but a
    // full table.
    for (int n = 1; n <= NameCount; ++n) out += std::string(n > 1 ? "," : "") + "\n    " + Quoted(NameText(*doc.names, n));
    out += "\n  ]";
  }
  out += "\n}\n";
  return out;
}

// A map needs about 3000 values: 500 planets of 3, 50 wormholes of 7, 500 names, 11 homeworlds.
constexpr JsonLimits MapLimits{MaxJsonMapBytes, 64, 64, 1000, 10000, 4096};

// Works in two stages: ParseBoundedJson refuses text that is not JSON or goes beyond MapLimits,
// then ReadDocument checks the meaning. The caller gets either a whole document or the first fault
// with its path, not a map read in part.
Result<MapDocument> DecodeJsonMap(std::string_view text) {
  JsonParsed parsed = ParseBoundedJson(text, MapLimits);
  if (!parsed.value) {
    if (parsed.syntax) return Failure{"not JSON", parsed.why};
    // A limit exceeded at the root comes without a path, so it is given the name ReadDocument also
    // uses for the root.
    return Failure{parsed.path.empty() ? "top level" : parsed.path, parsed.why};
  }
  // Refers into parsed, which must live as long as the walk. The const also makes indexing unable
  // to add a missing key to the document.
  const Json& root = *parsed.value;
  Checker check;
  MapDocument doc;
  if (!ReadDocument(check, root, doc)) return check.failure();
  return doc;
}

}  // namespace zv::zvmap
