// The bounded JSON parser: each limit refuses with the path of the fault, a key given twice
// is refused, and what passes keeps the order of its keys.
#include <gtest/gtest.h>

#include "common/BoundedJson.h"

namespace zv {
namespace {

constexpr JsonLimits Small{200, 3, 3, 4, 12, 8};

TEST(BoundedJson, EachLimitRefusesWithThePathOfTheFault) {
  struct Case {
    std::string text;
    std::string path;
    std::string why;
  };
  const Case cases[] = {
      {std::string(201, ' '), "", "more than 200 bytes"},
      {"[[[[1]]]]", "", "nested more than 3 deep"},
      {"{\"a\": {\"b\": 1, \"c\": 2, \"d\": 3, \"e\": 4}}", "a", "more than 3 keys in one object"},
      {"{\"a\": [1, 2, 3, 4, 5]}", "a", "more than 4 elements in one array"},
      {"[[1, 2, 3], [4, 5, 6], [7, 8, 9, 10]]", "[2][2]", "more than 12 values in the document"},
      {"{\"a\": \"123456789\"}", "a", "a string of more than 8 bytes"},
      {"{\"123456789\": 1}", "", "a key of more than 8 bytes"},
      {"{\"p\": [{\"x\": 70000, \"x\": 1400}]}", "p[0].x", "the key is given twice"},
  };
  for (const Case& c : cases) {
    const JsonParsed parsed = ParseBoundedJson(c.text, Small);
    EXPECT_FALSE(parsed.value) << c.text;
    EXPECT_FALSE(parsed.syntax) << c.text;
    EXPECT_EQ(parsed.path, c.path) << c.text;
    EXPECT_EQ(parsed.why, c.why) << c.text;
  }
}

TEST(BoundedJson, TextThatIsNotJsonSaysWhere) {
  for (const char* text : {"{\"a\": }", "[1, 2", "{} x", "1e999", ""}) {
    const JsonParsed parsed = ParseBoundedJson(text, Small);
    EXPECT_FALSE(parsed.value) << text;
    EXPECT_TRUE(parsed.syntax) << text;
    EXPECT_FALSE(parsed.why.empty()) << text;
  }
}

TEST(BoundedJson, WhatPassesIsTheDocumentWithItsKeysInOrder) {
  const JsonParsed parsed = ParseBoundedJson("{\"z\": [1, -2, 3.5], \"a\": {\"m\": null, \"b\": true}, \"k\": \"t\"}", Small);
  ASSERT_TRUE(parsed.value) << parsed.why;
  EXPECT_EQ(parsed.value->dump(), "{\"z\":[1,-2,3.5],\"a\":{\"m\":null,\"b\":true},\"k\":\"t\"}");
  // The same key in two objects is no duplicate.
  EXPECT_TRUE(ParseBoundedJson("[{\"a\": 1}, {\"a\": 2}]", Small).value);
}

}  // namespace
}  // namespace zv
