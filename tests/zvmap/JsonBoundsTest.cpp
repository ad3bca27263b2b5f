// The bounds of the two JSON readers, a map and a search shard: many keys, deep nesting, a key
// given twice, too many elements or values, and text over the size, each refused with its
// path; maps and shards as the programs write them pass.
#include <gtest/gtest.h>

#include <string>

#include "analysis/SearchRecord.h"
#include "common/StandardMap.h"
#include "zvmap/JsonMap.h"

namespace zv::test {
namespace {

// Joins n copies with commas and adds no brackets: Repeat("0", 3) is 0,0,0, and n = 0 gives an
// empty text.
std::string Repeat(const std::string& item, std::size_t n) {
  std::string text;
  for (std::size_t i = 0; i < n; ++i) text += (i ? "," : "") + item;
  return text;
}

// The keys are numbered so that they differ, as in {"k0":0,"k1":0}; equal keys would run into the
// error for a key given twice instead.
std::string ManyKeys(std::size_t n) {
  std::string text = "{";
  for (std::size_t i = 0; i < n; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":0";
  return text + "}";
}

struct Case {
  std::string text;
  std::string error;
};

TEST(JsonBounds, AMapBeyondWhatTheFormatNeedsIsRefusedWithItsPath) {
  const std::string head = R"({"format": "zenovar-map", "version": 1, )";
  // The count of values includes objects and arrays. In the case of 11 rows, the top object,
  // format, version and the planets array make 4, and a row makes 1 + 999 = 1000. Nine rows give
  // 9004, the tenth array is 9005, and its element 995 is number 10001, the first over the limit.
  // The x of 70000 is out of range as well, but the repeated key is what gets reported.
  const Case cases[] = {
      {ManyKeys(65), "top level: more than 64 keys in one object"},
      {std::string(65, '[') + std::string(65, ']'), "top level: nested more than 64 deep"},
      {head + R"("planets": [{"x": 70000, "x": 1400, "y": 2000}]})", "planets[0].x: the key is given twice"},
      {head + R"("version": 1, "planets": []})", "version: the key is given twice"},
      {head + "\"planets\": [" + Repeat("0", 1001) + "]}", "planets: more than 1000 elements in one array"},
      {head + "\"planets\": [" + Repeat("[" + Repeat("0", 999) + "]", 11) + "]}",
       "planets[9][995]: more than 10000 values in the document"},
      {head + "\"generated\": {\"layout\": \"" + std::string(4097, 'a') + "\"}}",
       "generated.layout: a string of more than 4096 bytes"},
      {std::string(zvmap::MaxJsonMapBytes + 1, ' '), "top level: more than 4194304 bytes"},
  };
  // The limits are written as plain numbers in the expected texts, so changing a constant in the
  // reader also fails here.
  for (const Case& c : cases) {
    const auto doc = zvmap::DecodeJsonMap(c.text);
    ASSERT_FALSE(doc) << c.error;
    EXPECT_EQ(doc.failure().Line(), c.error);
  }
  // The counterpart to the refusals: the standard map, as the encoder writes it, has to stay
  // within all of these bounds.
  zvmap::MapDocument standard;
  InitMapHeader(standard.map.Header);
  LoadStandardMap(standard.map);
  EXPECT_TRUE(zvmap::DecodeJsonMap(zvmap::EncodeJsonMap(standard)));
}

TEST(JsonBounds, AShardBeyondWhatTheFormatNeedsIsRefusedWithItsPath) {
  const std::string head = R"({"format": "zenovar-search", )";
  // The same count with larger numbers: the top object, format and the best array make 3, and a
  // row makes 100000. After 29 rows and the next array it stands at 2900004, so element 99996 is
  // value 3000001. The million open brackets are never closed, yet the error is the depth, so the
  // reader stops there and does not go on to the end of the text.
  const Case cases[] = {
      {ManyKeys(65), "more than 64 keys in one object"},
      {std::string(1 << 20, '['), "nested more than 64 deep"},
      {head + R"("best": [{"seed": 1, "place": 0, "seed": 2}]})", "best[0].seed: the key is given twice"},
      {head + "\"best\": [" + Repeat("0", 100001) + "]}", "best: more than 100000 elements in one array"},
      {head + "\"best\": [" + Repeat("[" + Repeat("0", 99999) + "]", 31) + "]}",
       "best[29][99996]: more than 3000000 values in the document"},
      {"{\"x\": ", "is not JSON"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(fair::ParseShardText(c.text, error)) << c.error;
    EXPECT_EQ(error, c.error);
  }
  std::string error;
  // One byte over 64 MiB. The text is nothing but spaces, so the size has to be refused before the
  // parser could call it no JSON.
  EXPECT_FALSE(fair::ParseShardText(std::string(fair::MaxShardBytes + 1, ' '), error));
  EXPECT_EQ(error, "more than 67108864 bytes");
}

}  // namespace
}  // namespace zv::test
