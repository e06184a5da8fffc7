// A dynamically typed value: what the reflection registry reads, writes and prints.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace kr {

struct EnumInfo;
struct ClassInfo;

struct ObjectRef {
  Object* object = nullptr;
  std::shared_ptr<Life> life;
  bool Alive() const { return object && life && life->alive; }
};

struct Value {
#pragma GCC diagnostic push
  // g++ takes scoped enumerators for shadows of the vector types; they are only ever Kind::Vec3.
#pragma GCC diagnostic ignored "-Wshadow"
  enum class Kind { None, Bool, Int, Float, String, Vec2, Vec3, Vec4, Color, Array, Record, Ref };
#pragma GCC diagnostic pop
  Kind kind = Kind::None;
  bool b = false;
  int64_t i = 0;
  double f = 0;
  bool single = true;  // a float of 32 bits: printed in its shortest form as such
  std::string s;
  Vec4 v{0.0f};
  std::vector<Value> items;                           // Array
  std::vector<std::pair<std::string, Value>> fields;  // Record
  ObjectRef ref;
  const EnumInfo* enumInfo = nullptr;  // an Int that names an enumeration's value

  static Value None() { return {}; }
  static Value Bool(bool x);
  static Value Int(int64_t x);
  static Value Float(double x, bool single = true);
  static Value String(std::string x);
  static Value Vector(const Vec2& x);
  static Value Vector(const Vec3& x);
  static Value Vector(const Vec4& x);
  static Value FromColor(const Color& c);
  static Value Enum(int64_t x, const EnumInfo* info);
  static Value Reference(Object* o);

  bool IsNumber() const { return kind == Kind::Int || kind == Kind::Float; }
  double AsDouble() const { return kind == Kind::Float ? f : static_cast<double>(i); }
  const Value* Member(const std::string& name) const;
  std::string ToString() const;
};

const char* KindName(Value::Kind k);
// Shortest text that reads back to the same float.
std::string FormatFloat(double x, bool single);

}  // namespace kr
