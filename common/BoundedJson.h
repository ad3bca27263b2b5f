// JSON from files parsed within bounds: the nesting depth, the keys of one object, the
// elements of one array, the values of the whole document and the length of a string are
// limited to what the format can need, a key given twice in one object is refused with its
// path, and the time is linear in the text whatever it holds. The document keeps the order
// of its keys.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zv {

struct JsonLimits {
  std::size_t maxBytes = 4 << 20;
  std::size_t maxDepth = 64;       // containers inside containers
  std::size_t maxMembers = 64;     // keys of one object
  std::size_t maxElements = 1000;  // elements of one array
  std::size_t maxValues = 10000;   // values of the document, containers included
  std::size_t maxStringBytes = 4096;
};

struct JsonParsed {
  std::optional<nlohmann::ordered_json> value;
  bool syntax = false;  // the text is not JSON (else a limit or a duplicate key refused it)
  std::string path;     // where the fault is ("planets[17].x"; empty at the top level)
  std::string why;
};

JsonParsed ParseBoundedJson(std::string_view text, const JsonLimits& limits);

}  // namespace zv
