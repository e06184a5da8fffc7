/*
 * Reads typed, range-checked values out of one JSON object and reports each problem with its path.
 * Every typed reader goes through Get, which notes the key as asked for and reports it if it is
 * required and missing; the reader then checks kind and range and writes its result only on
 * success. Finish comes last, because it treats keys nobody asked for as unknown. The reader keeps
 * a pointer to the JSON, which must outlive it.
 */
#include "scenes/schema/ObjectReader.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Value.h"

namespace schema {

namespace {

// Counts the single-character inserts, deletes and replacements that turn a into b, ignoring case:
// "Colour" to "color" is 1. One row is reused for the whole table, so each cell is overwritten as
// soon as its old value has been saved.
size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    // diag is the previous row's value one column to the left, which the row itself no longer
    // holds once it is overwritten.
    size_t diag = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t up = row[j];
      row[j] =
          std::min({row[j] + 1, row[j - 1] + 1, diag + (std::tolower(a[i - 1]) == std::tolower(b[j - 1]) ? 0 : 1)});
      diag = up;
    }
  }
  return row[b.size()];
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string DescribeJson(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return j.get<bool>() ? "true" : "false";
    case Json::value_t::string:
      return "the string \"" + j.get<std::string>() + "\"";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return "the number " + FormatNumber(j.get<double>());
    case Json::value_t::array:
      return "an array of " + std::to_string(j.size());
    case Json::value_t::object:
      return "an object";
    default:
      return "a value of another kind";
  }
}

std::string JoinPath(const std::string& path, const std::string& key) {
  // The root has an empty path, so its keys get no leading dot.
  return path.empty() ? key : path + "." + key;
}
std::string IndexPath(const std::string& path, size_t index) {
  return path + "[" + std::to_string(index) + "]";
}
// Checked values are floats, so they read best in their shortest float form.
std::string FormatNumber(double x) {
  return kr::FormatFloat(static_cast<float>(x), true);
}

// Writes `out` only on success and `why` only on failure, so a caller's default colour survives a
// bad value.
bool ParseColor(const Json& j, kr::Color& out, std::string& why) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      // Alpha starts at 1 and stays there when only three channels are given.
      float c[4] = {1, 1, 1, 1};
      bool good = true;
      for (size_t k = 0; k * 2 + 1 < s.size(); ++k) {
        // Two digits per channel after the '#': "#ff8000" gives 255, 128 and 0, or about 1, 0.502
        // and 0. The length test above guarantees that both digits exist.
        int hi = HexDigit(s[1 + k * 2]), lo = HexDigit(s[2 + k * 2]);
        if (hi < 0 || lo < 0)
          good = false;
        else
          c[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
      }
      if (good) {
        out = kr::Color(c[0], c[1], c[2], c[3]);
        return true;
      }
    }
    why = "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + DescribeJson(j);
    return false;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    float c[4] = {1, 1, 1, 1};
    for (size_t k = 0; k < j.size(); ++k) {
      if (!j[k].is_number() || j[k].get<double>() < 0.0 || j[k].get<double>() > 1.0) {
        why = "colour channel " + std::to_string(k) + " must be a number in 0..1, got " + DescribeJson(j[k]);
        return false;
      }
      c[k] = j[k].get<float>();
    }
    out = kr::Color(c[0], c[1], c[2], c[3]);
    return true;
  }
  why = "expected a colour \"#rrggbb\" or [r, g, b] in 0..1, got " + DescribeJson(j);
  return false;
}

// A value of the wrong kind gives this one error; the methods below then find no object and stay
// quiet, without a "missing" for each key.
ObjectReader::ObjectReader(const Json& j, std::string path, SchemaErrors& errors)
    : path_(std::move(path)), errors_(errors) {
  if (j.is_object())
    object_ = &j;
  else
    errors_.Add(path_, "expected an object, got " + DescribeJson(j));
}

// Does not mark the key as asked for, so a key tested only here is still unknown to Finish.
bool ObjectReader::Has(const std::string& key) const {
  return object_ && object_->contains(key);
}

const Json* ObjectReader::Get(const std::string& key, Need need) {
  if (!object_) return nullptr;
  // Noted even when the key is absent, so Finish can suggest it for a misspelt one.
  asked_.insert(key);
  auto it = object_->find(key);
  if (it == object_->end()) {
    if (need == Required) errors_.Add(PathOf(key), "missing");
    return nullptr;
  }
  return &*it;
}

// Both limits are allowed values. On false `out` is untouched, so a default set beforehand stays.
bool ObjectReader::Number(const std::string& key, float& out, Need need, float min, float max) {
  const Json* j = Get(key, need);
  if (!j) return false;
  if (!j->is_number()) {
    errors_.Add(PathOf(key), "expected a number, got " + DescribeJson(*j));
    return false;
  }
  double v = j->get<double>();
  // NaN would pass both comparisons, hence the separate test for a finite value.
  if (!std::isfinite(v) || v < min || v > max) {
    errors_.Add(PathOf(key), FormatNumber(v) + " is out of range " + FormatNumber(min) + ".." + FormatNumber(max));
    return false;
  }
  out = static_cast<float>(v);
  return true;
}

bool ObjectReader::Integer(const std::string& key, int& out, Need need, int min, int max) {
  const Json* j = Get(key, need);
  if (!j) return false;
  // Judged by value and not by how it is written: 3.0 passes as 3, while 3.5 is refused.
  if (!j->is_number() || std::floor(j->get<double>()) != j->get<double>()) {
    errors_.Add(PathOf(key), "expected a whole number, got " + DescribeJson(*j));
    return false;
  }
  double v = j->get<double>();
  // Must come before the cast: a double beyond the range of int has no defined conversion.
  if (v < min || v > max) {
    errors_.Add(PathOf(key), FormatNumber(v) + " is out of range " + std::to_string(min) + ".." + std::to_string(max));
    return false;
  }
  out = static_cast<int>(v);
  return true;
}

bool ObjectReader::Bool(const std::string& key, bool& out, Need need) {
  const Json* j = Get(key, need);
  if (!j) return false;
  // Numbers and strings are not converted, so 1 or "true" is an error.
  if (!j->is_boolean()) {
    errors_.Add(PathOf(key), "expected true or false, got " + DescribeJson(*j));
    return false;
  }
  out = j->get<bool>();
  return true;
}

bool ObjectReader::String(const std::string& key, std::string& out, Need need) {
  const Json* j = Get(key, need);
  if (!j) return false;
  if (!j->is_string()) {
    errors_.Add(PathOf(key), "expected a string, got " + DescribeJson(*j));
    return false;
  }
  out = j->get<std::string>();
  return true;
}

// Stops at the first bad element and names it by index, such as size[1].
bool ObjectReader::ReadVector(const std::string& key, float* out, size_t n, Need need, float min, float max) {
  const Json* j = Get(key, need);
  if (!j) return false;
  if (!j->is_array() || j->size() != n) {
    errors_.Add(PathOf(key), "expected an array of " + std::to_string(n) + " numbers, got " + DescribeJson(*j));
    return false;
  }
  // Room for four, so n must not be larger; the callers here pass 2 and 3.
  float tmp[4];
  for (size_t k = 0; k < n; ++k) {
    const Json& e = (*j)[k];
    if (!e.is_number()) {
      errors_.Add(IndexPath(PathOf(key), k), "expected a number, got " + DescribeJson(e));
      return false;
    }
    double v = e.get<double>();
    if (!std::isfinite(v) || v < min || v > max) {
      errors_.Add(IndexPath(PathOf(key), k),
                  FormatNumber(v) + " is out of range " + FormatNumber(min) + ".." + FormatNumber(max));
      return false;
    }
    tmp[k] = static_cast<float>(v);
  }
  // Copied only once every element has passed, so `out` is never half filled.
  std::copy(tmp, tmp + n, out);
  return true;
}

bool ObjectReader::Vec2(const std::string& key, kr::Vec2& out, Need need, float min, float max) {
  float v[2];
  if (!ReadVector(key, v, 2, need, min, max)) return false;
  out = kr::Vec2(v[0], v[1]);
  return true;
}

bool ObjectReader::Vec3(const std::string& key, kr::Vec3& out, Need need, float min, float max) {
  float v[3];
  if (!ReadVector(key, v, 3, need, min, max)) return false;
  out = kr::Vec3(v[0], v[1], v[2]);
  return true;
}

bool ObjectReader::Color(const std::string& key, kr::Color& out, Need need) {
  const Json* j = Get(key, need);
  if (!j) return false;
  std::string why;
  // ParseColor knows only the reason; the path is added here.
  if (!ParseColor(*j, out, why)) {
    errors_.Add(PathOf(key), why);
    return false;
  }
  return true;
}

// Call after all reads. `alsoKnown` is for keys that are allowed but were not read through this
// reader; they can be suggested too.
void ObjectReader::Finish(std::initializer_list<const char*> alsoKnown) {
  if (!object_) return;
  for (const char* k : alsoKnown) asked_.insert(k);
  for (auto it = object_->begin(); it != object_->end(); ++it) {
    if (asked_.count(it.key())) continue;
    std::string best;
    // Only distances 1 and 2 get below this. "raduis" is 2 from "radius" and brings a suggestion;
    // a key further from all known ones is reported without one.
    size_t bestDistance = 3;  // closer than this reads as a typo
    for (const std::string& known : asked_) {
      size_t d = EditDistance(it.key(), known);
      // Strictly closer, so among equally near keys the first one met is kept.
      if (d < bestDistance) {
        bestDistance = d;
        best = known;
      }
    }
    errors_.Add(PathOf(it.key()), best.empty() ? "unknown key" : "unknown key (did you mean \"" + best + "\"?)");
  }
}

}  // namespace schema
