/*
 * Builds tagged values, looks up record members and prints any value as text. Each factory sets
 * `kind` and the matching payload field, leaving the others at their defaults, so readers must
 * check `kind` first. ToString recurses through arrays and records, and relies on FormatFloat for
 * numbers and Quote for strings and names.
 */
#include "platform/core/Value.h"

#include <charconv>
#include <cmath>

#include "platform/core/Node.h"
#include "platform/core/Registry.h"

namespace kr {

Value Value::Bool(bool x) {
  Value v;
  v.kind = Kind::Bool;
  v.b = x;
  return v;
}
Value Value::Int(int64_t x) {
  Value v;
  v.kind = Kind::Int;
  v.i = x;
  return v;
}
Value Value::Float(double x, bool single) {
  Value v;
  v.kind = Kind::Float;
  v.f = x;
  v.single = single;
  return v;
}
Value Value::String(std::string x) {
  Value v;
  v.kind = Kind::String;
  v.s = std::move(x);
  return v;
}
Value Value::Vector(const Vec2& x) {
  Value v;
  v.kind = Kind::Vec2;
  // All vector kinds share one Vec4; unused components are zero and `kind` tells how many count.
  v.v = Vec4(x, 0, 0);
  return v;
}
Value Value::Vector(const Vec3& x) {
  Value v;
  v.kind = Kind::Vec3;
  v.v = Vec4(x, 0);
  return v;
}
Value Value::Vector(const Vec4& x) {
  Value v;
  v.kind = Kind::Vec4;
  v.v = x;
  return v;
}
Value Value::FromColor(const Color& c) {
  Value v;
  v.kind = Kind::Color;
  v.v = c.ToVec4();
  return v;
}
Value Value::Enum(int64_t x, const EnumInfo* info) {
  // An enumeration value stays Kind::Int, so IsNumber and AsDouble work on it; only printing
  // consults enumInfo.
  Value v = Int(x);
  v.enumInfo = info;
  return v;
}
Value Value::Reference(Object* o) {
  Value v;
  v.kind = Kind::Ref;
  v.ref.object = o;
  // Holding the shared life record lets Alive() answer after the object is gone, without touching
  // the object. The reference does not own the object.
  v.ref.life = o ? o->GetLife() : nullptr;
  return v;
}

const Value* Value::Member(const std::string& name) const {
  // A linear search in insertion order: with duplicate names the first wins. The pointer returned
  // points into `fields`, so changing that vector can invalidate it.
  for (auto& [n, val] : fields)
    if (n == name) return &val;
  return nullptr;
}

const char* KindName(Value::Kind k) {
  switch (k) {
    case Value::Kind::None: return "nothing";
    case Value::Kind::Bool: return "bool";
    case Value::Kind::Int: return "integer";
    case Value::Kind::Float: return "float";
    case Value::Kind::String: return "string";
    case Value::Kind::Vec2: return "2-vector";
    case Value::Kind::Vec3: return "3-vector";
    case Value::Kind::Vec4: return "4-vector";
    case Value::Kind::Color: return "colour";
    case Value::Kind::Array: return "array";
    case Value::Kind::Record: return "record";
    case Value::Kind::Ref: return "reference";
  }
  return "?";
}

std::string FormatFloat(double x, bool single) {
  // NaN and infinity are spelled out here, which also prints a NaN the same whatever its sign.
  if (std::isnan(x)) return "nan";
  if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
  char buf[64];
  // Narrowing to float first gives the short form: 0.1f held as a double would print as
  // 0.10000000149011612, but as a float prints 0.1. The shortest form of either type fits well
  // within the buffer, so the result code is not checked.
  std::to_chars_result r = single ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(x))
                                  : std::to_chars(buf, buf + sizeof buf, x);
  return std::string(buf, r.ptr);
}

static std::string Quote(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    // Quotes and backslashes gain a backslash and a newline becomes the two characters \n; other
    // control characters pass through unchanged.
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

std::string Value::ToString() const {
  switch (kind) {
    case Kind::None: return "none";
    case Kind::Bool: return b ? "true" : "false";
    case Kind::Int: {
      // A number without a name in the enumeration falls through and prints as a plain integer.
      if (enumInfo)
        if (const char* n = enumInfo->NameOf(i)) return n;
      return std::to_string(i);
    }
    case Kind::Float: return FormatFloat(f, single);
    case Kind::String: return Quote(s);
    case Kind::Vec2: return "(" + FormatFloat(v.x, true) + ", " + FormatFloat(v.y, true) + ")";
    case Kind::Vec3:
      return "(" + FormatFloat(v.x, true) + ", " + FormatFloat(v.y, true) + ", " + FormatFloat(v.z, true) + ")";
    case Kind::Vec4:
    case Kind::Color:
      return "(" + FormatFloat(v.x, true) + ", " + FormatFloat(v.y, true) + ", " + FormatFloat(v.z, true) + ", " +
             FormatFloat(v.w, true) + ")";
    case Kind::Array: {
      std::string out = "[";
      for (size_t k = 0; k < items.size(); ++k) out += (k ? ", " : "") + items[k].ToString();
      return out + "]";
    }
    case Kind::Record: {
      std::string out = "{";
      for (size_t k = 0; k < fields.size(); ++k)
        out += (k ? ", " : "") + fields[k].first + ": " + fields[k].second.ToString();
      return out + "}";
    }
    case Kind::Ref: {
      // This test must come before the casts below, since dynamic_cast reads the object itself and
      // a destroyed one may no longer be there.
      if (!ref.Alive()) return "null";
      if (auto* n = dynamic_cast<Node*>(ref.object)) return "<Node " + Quote(n->name) + ">";
      const ClassInfo* c = Registry::Get().ClassOf(ref.object);
      auto* comp = dynamic_cast<Component*>(ref.object);
      std::string owner = comp && comp->GetNode() ? " on " + Quote(comp->GetNode()->name) : "";
      // The text reads like <Door on "Hall">, with "Component" standing in when the registry knows
      // no class and the owner left out when there is no node.
      return "<" + std::string(c ? c->name : "Component") + owner + ">";
    }
  }
  return "?";
}

}  // namespace kr
