/*
 * Parses JSON text while a callback follows the parser through the nesting, so a repeated key can
 * be reported with its full path. The watch keeps one frame per open object or array and builds
 * paths from that stack. Broken text ends the parse with false, but a repeated key only adds an
 * error, so callers must look at the errors even after true.
 */
#include "scenes/schema/JsonText.h"

#include <set>
#include <vector>

#include "scenes/schema/ObjectReader.h"

namespace schema {

namespace {

// Parses with nlohmann, noting keys that appear twice in one object (the library keeps only the last).
class DuplicateKeyWatch {
 public:
  explicit DuplicateKeyWatch(SchemaErrors& errors) : errors_(errors) {}

  bool operator()(int, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
      case Json::parse_event_t::array_start:
        stack_.push_back({event == Json::parse_event_t::array_start, 0, "", {}});
        break;
      case Json::parse_event_t::key: {
        Frame& f = stack_.back();
        // Stored before the check so that Path() ends in this key: in {"a":[{"b":1,"b":2}]} the
        // second b is reported as a[0].b.
        f.key = parsed.get<std::string>();
        if (!f.keys.insert(f.key).second) errors_.Add(Path(), "key appears twice; only the last one would count");
        break;
      }
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end:
        stack_.pop_back();
        // The closed container may itself be an array element, so the enclosing frame is counted
        // on after the pop.
        ElementDone();
        break;
      case Json::parse_event_t::value:
        ElementDone();
        break;
    }
    // True keeps the value; false would make the library discard it.
    return true;
  }

 private:
  struct Frame {
    bool isArray;
    size_t index;
    std::string key;
    std::set<std::string> keys;
  };
  void ElementDone() {
    // Objects need no count, as the next key replaces the old one; the stack is empty once the
    // root closes.
    if (!stack_.empty() && stack_.back().isArray) stack_.back().index++;
  }
  std::string Path() const {
    std::string p;
    for (const Frame& f : stack_) p = f.isArray ? IndexPath(p, f.index) : JoinPath(p, f.key);
    return p;
  }
  SchemaErrors& errors_;
  std::vector<Frame> stack_;
};

// The library's message repeats its own error code; keep the readable part.
std::string Readable(const Json::exception& e) {
  std::string what = e.what();
  if (size_t cut = what.find(": "); cut != std::string::npos) what = what.substr(cut + 2);
  return what;
}

std::string LineAndColumn(const std::string& text, size_t byte) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      line++;
      column = 1;
    } else {
      column++;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

bool JsonText::Parse(const std::string& text, Json& out, SchemaErrors& errors) {
  try {
    // Copies of the watch made by the library still report to the same list, since it holds a
    // reference.
    out = Json::parse(text, DuplicateKeyWatch(errors));
  } catch (const Json::parse_error& e) {
    // The library counts bytes from 1 and LineAndColumn from 0; a 0 is kept so the subtraction
    // cannot wrap round.
    errors.Add(LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0), "not valid JSON: " + Readable(e));
    return false;
  } catch (const Json::exception& e) {
    errors.Add("", "not valid JSON: " + Readable(e));
    return false;
  }
  return true;
}

}  // namespace schema
