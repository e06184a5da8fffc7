// Reads the members of one JSON object at a known path, checking types and ranges and reporting unknown keys.
#pragma once
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "scenes/schema/SchemaErrors.h"

namespace schema {

using Json = nlohmann::json;

// "a string", "an array of 2", ... for messages about what was found instead.
std::string DescribeJson(const Json& j);
std::string JoinPath(const std::string& path, const std::string& key);
std::string IndexPath(const std::string& path, size_t index);
std::string FormatNumber(double x);

class ObjectReader {
 public:
  enum Need { Optional, Required };

  // Reports when `j` is not an object; every read then does nothing.
  ObjectReader(const Json& j, std::string path, SchemaErrors& errors);

  bool IsObject() const { return object_ != nullptr; }
  const std::string& Path() const { return path_; }
  std::string PathOf(const std::string& key) const { return JoinPath(path_, key); }
  SchemaErrors& Errors() { return errors_; }
  bool Has(const std::string& key) const;
  // The member, marked as known; null (with a report when required) if absent.
  const Json* Get(const std::string& key, Need need);

  // Each returns true when the member was present and good; `out` is left alone otherwise.
  bool Number(const std::string& key, float& out, Need need, float min, float max);
  bool Integer(const std::string& key, int& out, Need need, int min, int max);
  bool Bool(const std::string& key, bool& out, Need need);
  bool String(const std::string& key, std::string& out, Need need);
  bool Vec2(const std::string& key, kr::Vec2& out, Need need, float min, float max);
  bool Vec3(const std::string& key, kr::Vec3& out, Need need, float min, float max);
  // "#rrggbb", "#rrggbbaa" or an array of 3 or 4 numbers in 0..1.
  bool Color(const std::string& key, kr::Color& out, Need need);
  // One of a list of names.
  template <class E>
  bool Choice(const std::string& key, E& out, Need need, std::initializer_list<std::pair<const char*, E>> names) {
    std::string s;
    if (!String(key, s, need)) return false;
    std::string list;
    for (auto& [n, v] : names) {
      if (s == n) {
        out = v;
        return true;
      }
      list += list.empty() ? "" : ", ";
      list += n;
    }
    errors_.Add(PathOf(key), "unknown value \"" + s + "\"; expected one of " + list);
    return false;
  }

  // Reports every member that no read asked for, with the nearest known name when one is close.
  void Finish(std::initializer_list<const char*> alsoKnown = {});

 private:
  bool ReadVector(const std::string& key, float* out, size_t n, Need need, float min, float max);

  const Json* object_ = nullptr;
  std::string path_;
  SchemaErrors& errors_;
  std::set<std::string> asked_;
};

// Parses text as a colour; false with a reason when it is not one.
bool ParseColor(const Json& j, kr::Color& out, std::string& why);

}  // namespace schema
