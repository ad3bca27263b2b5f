// The bounded JSON parser: nlohmann's SAX parser (iterative, so depth costs no stack) with a
// handler that checks every limit as the value arrives and builds the document by appending,
// where the ordered object type would look each key up first (quadratic in the keys).
#include "common/BoundedJson.h"

#include <unordered_set>
#include <utility>
#include <vector>

namespace zv {

namespace {

using Json = nlohmann::ordered_json;

// nlohmann's message without its "[json.exception.parse_error.101] parse error at " prefix.
std::string ParseErrorText(const std::string& what) {
  std::string text = what;
  const auto close = text.find("] ");
  if (close != std::string::npos) text.erase(0, close + 2);
  if (text.rfind("parse error at ", 0) == 0) text.erase(0, 15);
  return text;
}

class Builder {
 public:
  explicit Builder(const JsonLimits& limits) : limits_(limits) {}

  bool null() { return Put(Json(nullptr)) != nullptr; }
  bool boolean(bool v) { return Put(Json(v)) != nullptr; }
  bool number_integer(Json::number_integer_t v) { return Put(Json(v)) != nullptr; }
  bool number_unsigned(Json::number_unsigned_t v) { return Put(Json(v)) != nullptr; }
  bool number_float(Json::number_float_t v, const Json::string_t&) { return Put(Json(v)) != nullptr; }
  bool string(Json::string_t& v) {
    if (v.size() > limits_.maxStringBytes) return Refuse(Path(frames_.size()), TooLong("a string"));
    return Put(Json(std::move(v))) != nullptr;
  }
  bool binary(Json::binary_t&) { return Refuse(Path(frames_.size()), "binary data"); }
  bool start_object(std::size_t) { return Open(Json::object(), true); }
  bool start_array(std::size_t) { return Open(Json::array(), false); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool key(Json::string_t& k) {
    Frame& f = frames_.back();
    if (k.size() > limits_.maxStringBytes) return Refuse(Path(frames_.size() - 1), TooLong("a key"));
    if (++f.count > limits_.maxMembers) {
      return Refuse(Path(frames_.size() - 1), "more than " + std::to_string(limits_.maxMembers) + " keys in one object");
    }
    f.key = k;
    if (!f.keys.insert(std::move(k)).second) return Refuse(Path(frames_.size()), "the key is given twice");
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
    result_.syntax = true;
    result_.why = ParseErrorText(ex.what());
    return false;
  }

  JsonParsed Take(bool parsed) {
    if (parsed && result_.why.empty()) result_.value = std::move(root_);
    return std::move(result_);
  }

 private:
  struct Frame {
    Json* node;
    bool object;
    std::size_t count = 0;  // keys or elements so far
    std::string key;        // the key of the value being read, in an object
    std::unordered_set<std::string> keys;
  };

  std::string TooLong(const char* what) const {
    return std::string(what) + " of more than " + std::to_string(limits_.maxStringBytes) + " bytes";
  }

  // The path of the value being read inside the first n open containers.
  std::string Path(std::size_t n) const {
    std::string path;
    for (std::size_t i = 0; i < n; ++i) {
      const Frame& f = frames_[i];
      if (f.object) {
        if (!path.empty()) path += '.';
        path += f.key;
      } else {
        path += "[" + std::to_string(f.count == 0 ? 0 : f.count - 1) + "]";
      }
    }
    return path;
  }

  bool Refuse(std::string path, std::string why) {
    result_.path = std::move(path);
    result_.why = std::move(why);
    return false;
  }

  // Puts a value where the document is at, counted against the limits; null when refused.
  Json* Put(Json&& v) {
    if (!frames_.empty() && !frames_.back().object && ++frames_.back().count > limits_.maxElements) {
      Refuse(Path(frames_.size() - 1), "more than " + std::to_string(limits_.maxElements) + " elements in one array");
      return nullptr;
    }
    if (++values_ > limits_.maxValues) {
      Refuse(Path(frames_.size()), "more than " + std::to_string(limits_.maxValues) + " values in the document");
      return nullptr;
    }
    if (frames_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    Frame& f = frames_.back();
    if (f.object) {
      // Keys are known distinct, so they are appended without the ordered type's look-up.
      auto& members = static_cast<Json::object_t::Container&>(*f.node->get_ptr<Json::object_t*>());
      members.emplace_back(f.key, std::move(v));
      return &members.back().second;
    }
    auto& elements = *f.node->get_ptr<Json::array_t*>();
    elements.push_back(std::move(v));
    return &elements.back();
  }

  // A container opened inside the last open one, which grows only once this one is closed,
  // so the pointer to it holds.
  bool Open(Json&& container, bool object) {
    if (frames_.size() >= limits_.maxDepth) {
      // The path of so deep a value says nothing; the fault is the nesting.
      return Refuse("", "nested more than " + std::to_string(limits_.maxDepth) + " deep");
    }
    Json* node = Put(std::move(container));
    if (node == nullptr) return false;
    frames_.push_back(Frame{node, object, 0, {}, {}});
    return true;
  }

  bool Close() {
    frames_.pop_back();
    return true;
  }

  const JsonLimits& limits_;
  Json root_;
  std::vector<Frame> frames_;
  std::size_t values_ = 0;
  JsonParsed result_;
};

}  // namespace

JsonParsed ParseBoundedJson(std::string_view text, const JsonLimits& limits) {
  if (text.size() > limits.maxBytes) {
    JsonParsed refused;
    refused.why = "more than " + std::to_string(limits.maxBytes) + " bytes";
    return refused;
  }
  Builder builder(limits);
  const bool parsed = Json::sax_parse(text.begin(), text.end(), &builder);
  return builder.Take(parsed);
}

}  // namespace zv
