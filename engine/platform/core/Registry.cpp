/*
 * Stores what the registration blocks describe and uses it to move data between C++ objects and
 * Value. Classes are found by name or C++ type, enums by type, and field and operation lookups
 * climb to the base class by name. The ValueTo functions are the checked conversions that
 * ValueTraits builds on: they return false with the reason in e when a value does not fit. A field
 * that is itself a record comes back into the registry through its getter or setter.
 */
#include "platform/core/Registry.h"

#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"

namespace kr {

// The result points into values, so it must not outlive the entry. If two names share a number,
// the one listed first is returned.
const char* EnumInfo::NameOf(int64_t v) const {
  for (auto& [n, x] : values)
    if (x == v) return n.c_str();
  return nullptr;
}

bool EnumInfo::Parse(const Value& in, int64_t& out) const {
  int64_t number = 0;
  std::string ignored;
  // ValueToInt takes whole floats and also bools, which are shut out here. With a = 0 and b = 1,
  // the value 1.0 parses as b, while 1.5, 2 and true fail.
  if (in.kind != Value::Kind::String && ValueToInt(in, number, ignored) && in.kind != Value::Kind::Bool) {
    if (!NameOf(number)) return false;
    out = number;
    return true;
  }
  if (in.kind == Value::Kind::String) {
    for (auto& [n, x] : values)
      if (n == in.s) {
        out = x;
        return true;
      }
  }
  return false;
}

std::string EnumInfo::Names() const {
  std::string out;
  for (auto& [n, x] : values) out += (out.empty() ? "" : ", ") + n;
  return out;
}

const FieldInfo* ClassInfo::FindField(const std::string& n) const {
  auto it = fields.find(n);
  if (it != fields.end()) return &it->second;
  // Own fields come first, so they hide a base field of the same name. The base is resolved at
  // lookup, so it may be registered later than this class.
  if (!baseName.empty())
    if (const ClassInfo* b = Registry::Get().FindClass(baseName)) return b->FindField(n);
  return nullptr;
}

const OpInfo* ClassInfo::FindOp(const std::string& n) const {
  auto it = ops.find(n);
  if (it != ops.end()) return &it->second;
  if (!baseName.empty())
    if (const ClassInfo* b = Registry::Get().FindClass(baseName)) return b->FindOp(n);
  return nullptr;
}

Registry& Registry::Get() {
  // Allocated once and not deleted, so pointers handed out by the registry stay good while other
  // statics are destroyed at exit.
  static Registry* r = new Registry;
  return *r;
}

ClassInfo& Registry::AddClass(const std::string& name, std::type_index type) {
  // Registering a name again reuses its ClassInfo, with the fields and operations already in it.
  // The entry keeps its address as the map grows, which byType_ and ClassBuilder rely on.
  auto& slot = classes_[name];
  if (!slot) slot = std::make_unique<ClassInfo>();
  slot->name = name;
  slot->type = type;
  byType_[type] = slot.get();
  return *slot;
}

EnumInfo& Registry::AddEnum(const std::string& name, std::type_index type) {
  auto& slot = enums_[type];
  if (!slot) slot = std::make_unique<EnumInfo>();
  slot->name = name;
  return *slot;
}

const ClassInfo* Registry::FindClass(const std::string& name) const {
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : it->second.get();
}

const ClassInfo* Registry::FindClass(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const EnumInfo* Registry::FindEnum(std::type_index type) const {
  auto it = enums_.find(type);
  return it == enums_.end() ? nullptr : it->second.get();
}

const ClassInfo* Registry::ClassOf(const Object* o) const {
  if (!o) return nullptr;
  if (const ClassInfo* exact = FindClass(std::type_index(typeid(*o)))) return exact;
  // Not registered itself: the registered class it derives from that has the most fields.
  const ClassInfo* best = nullptr;
  // Records have no cast and are passed over. On equal field counts the first class in name order
  // stays.
  for (auto& [n, c] : classes_)
    if (c->cast && c->cast(const_cast<Object*>(o)) && (!best || c->fields.size() > best->fields.size()))
      best = c.get();
  return best;
}

Component* Registry::FindInstance(const ClassInfo& cls) const {
  if (!cls.cast) return nullptr;
  Component* fallback = nullptr;
  for (Component* c : Engine::Get().Components()) {
    if (!c || c->IsDestroying() || !cls.cast(c)) continue;
    if (c->IsActiveAndEnabled()) return c;
    // An inactive instance is just remembered, since an active one later in the list still wins.
    if (!fallback) fallback = c;
  }
  return fallback;
}

std::vector<std::string> Registry::ClassNames() const {
  std::vector<std::string> out;
  for (auto& [n, c] : classes_) out.push_back(n);
  return out;
}

Value Registry::RecordToValue(std::type_index type, const void* obj) const {
  const ClassInfo* c = FindClass(type);
  Value v;
  v.kind = Value::Kind::Record;
  if (!c) return v;
  // fieldOrder gives the order of registration, where the fields map would sort by name.
  for (auto& name : c->fieldOrder) v.fields.emplace_back(name, c->fields.at(name).get(const_cast<void*>(obj)));
  return v;
}

bool Registry::RecordFromValue(std::type_index type, void* obj, const Value& v, std::string& e) const {
  const ClassInfo* c = FindClass(type);
  if (!c) {
    e = "no record type registered";
    return false;
  }
  if (v.kind != Value::Kind::Record) {
    e = "expected a record " + c->name + ", got " + v.ToString();
    return false;
  }
  // Stops at the first failure: fields written before it keep their new values. Fields that the
  // value does not name are left as they were.
  for (auto& [name, val] : v.fields) {
    const FieldInfo* f = c->FindField(name);
    if (!f || !f->set) {
      e = c->name + " has no field " + name;
      return false;
    }
    if (!f->set(obj, val, e)) return false;
  }
  return true;
}

bool ValueToBool(const Value& v, bool& out, std::string& e) {
  if (v.kind == Value::Kind::Bool) {
    out = v.b;
    return true;
  }
  if (v.kind == Value::Kind::Int) {
    out = v.i != 0;
    return true;
  }
  e = "expected true or false, got " + v.ToString();
  return false;
}

bool ValueToInt(const Value& v, int64_t& out, std::string& e) {
  if (v.kind == Value::Kind::Int) {
    out = v.i;
    return true;
  }
  if (v.kind == Value::Kind::Float && std::floor(v.f) == v.f) {
    // 2^63 is the first double past int64; casting it or anything beyond is undefined.
    constexpr double kLimit = 9223372036854775808.0;
    // NaN has already failed the floor comparison, but infinity gets here and is refused. -2^63 is
    // a valid int64, hence >= on the low side.
    if (!(v.f >= -kLimit && v.f < kLimit)) {
      e = FormatFloat(v.f, v.single) + " is out of range for an integer";
      return false;
    }
    out = static_cast<int64_t>(v.f);
    return true;
  }
  if (v.kind == Value::Kind::Bool) {
    out = v.b ? 1 : 0;
    return true;
  }
  e = "expected an integer, got " + v.ToString();
  return false;
}

bool IntInRange(int64_t x, int64_t lo, uint64_t hi, std::string& e) {
  // The cast to unsigned is reached for x >= 0 alone, so hi may go up to the uint64 maximum. With
  // bounds 0..255, 300 fails against hi and -1 against lo.
  if (x >= lo && (x < 0 || static_cast<uint64_t>(x) <= hi)) return true;
  e = std::to_string(x) + " is out of range " + std::to_string(lo) + ".." + std::to_string(hi);
  return false;
}

bool DoubleFitsFloat(double x, std::string& e) {
  // Infinity and NaN pass because a float can hold them too. A finite 1e39 fails, the limit being
  // about 3.4e38.
  if (!std::isfinite(x) || std::abs(x) <= static_cast<double>(std::numeric_limits<float>::max())) return true;
  e = FormatFloat(x, false) + " is out of range for a 32-bit float";
  return false;
}

bool ValueToDouble(const Value& v, double& out, std::string& e) {
  if (v.IsNumber()) {
    out = v.AsDouble();
    return true;
  }
  e = "expected a number, got " + v.ToString();
  return false;
}

bool ValueToVec(const Value& v, Vec4& out, int dims, std::string& e) {
  switch (v.kind) {
    case Value::Kind::Vec2:
    case Value::Kind::Vec3:
    case Value::Kind::Vec4:
    case Value::Kind::Color: out = v.v; return true;
    case Value::Kind::Array:
      if (static_cast<int>(v.items.size()) >= 2 && static_cast<int>(v.items.size()) <= 4) {
        // Parts that the array lacks stay 0, except the fourth when dims is 4, which starts at 1:
        // [1, 0, 0] read for a Color gives (1, 0, 0, 1).
        out = Vec4(0, 0, 0, dims == 4 ? 1.0f : 0.0f);
        for (size_t i = 0; i < v.items.size(); ++i) {
          double d;
          if (!ValueToDouble(v.items[i], d, e) || !DoubleFitsFloat(d, e)) return false;
          out[static_cast<int>(i)] = static_cast<float>(d);
        }
        return true;
      }
      break;
    default: break;
  }
  e = "expected a vector of " + std::to_string(dims) + ", got " + v.ToString();
  return false;
}

bool ValueTraits<std::string>::From(const Value& v, std::string& out, std::string& e) {
  if (v.kind == Value::Kind::String) {
    out = v.s;
    return true;
  }
  e = "expected a string, got " + v.ToString();
  return false;
}

}  // namespace kr
