// The reflection registry: classes with their factory, plain fields and operations by name.
// Room files, the scenario runner and the debug console all go through it.
#pragma once
#include <array>
#include <functional>
#include <limits>
#include <map>
#include <tuple>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/RegistrationBlocks.h"
#include "platform/core/Value.h"

namespace kr {

class Node;

// The names and numbers of one registered enum, in the order given to RegisterEnum, which is also
// the order Names lists them in.
struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, int64_t>> values;
  const char* NameOf(int64_t v) const;
  bool Parse(const Value& in, int64_t& out) const;  // a value's name or its number, nothing else
  std::string Names() const;                        // "a, b, c", for messages
};

// One field as a getter and a setter with its C++ type erased. The void* must be the address of an
// object of the class that registered the field, since the functions cast it straight back without
// a check; static fields ignore it.
struct FieldInfo {
  std::string name;
  bool isStatic = false;
  std::function<Value(void*)> get;
  std::function<bool(void*, const Value&, std::string& error)> set;  // null when read-only
};

// One callable operation. invoke does not compare the argument count with arity, so the caller
// must pass at least that many values. A failed conversion means the call is not made and None is
// returned with error filled; a void operation returns None too, so error tells the two apart.
struct OpInfo {
  std::string name;
  size_t arity = 0;
  bool isStatic = false;
  std::function<Value(void*, const std::vector<Value>&, std::string& error)> invoke;
};

struct ClassInfo {
  std::string name;
  // The registered name of the base; empty ends the climb in FindField and FindOp.
  std::string baseName;
  std::type_index type = typeid(void);
  bool isComponent = false;
  bool isRecord = false;
  std::function<void*(Object*)> cast;                     // null when the object is not of this class
  std::function<std::unique_ptr<Component>()> factory;    // components only
  std::map<std::string, FieldInfo> fields;
  std::map<std::string, OpInfo> ops;
  // Field names in the order first registered, each once. RecordToValue looks each of them up with
  // at, so a name listed here must also be in fields.
  std::vector<std::string> fieldOrder;
  const FieldInfo* FindField(const std::string& n) const;
  const OpInfo* FindOp(const std::string& n) const;
};

// Owns the descriptions. No method removes an entry, so a ClassInfo or EnumInfo pointer stays
// valid once handed out, and registering again updates the entry in place.
class Registry {
 public:
  static Registry& Get();
  ClassInfo& AddClass(const std::string& name, std::type_index type);
  EnumInfo& AddEnum(const std::string& name, std::type_index type);
  const ClassInfo* FindClass(const std::string& name) const;
  const ClassInfo* FindClass(std::type_index type) const;
  const EnumInfo* FindEnum(std::type_index type) const;
  // The most derived registered class of a live object.
  const ClassInfo* ClassOf(const Object* o) const;
  // The first live component of the class in the loaded scenes (active ones first).
  Component* FindInstance(const ClassInfo& cls) const;
  std::vector<std::string> ClassNames() const;
  // Reads the record form of a registered record type.
  Value RecordToValue(std::type_index type, const void* obj) const;
  bool RecordFromValue(std::type_index type, void* obj, const Value& v, std::string& error) const;

 private:
  std::map<std::string, std::unique_ptr<ClassInfo>> classes_;
  std::map<std::type_index, ClassInfo*> byType_;
  std::map<std::type_index, std::unique_ptr<EnumInfo>> enums_;
};

// Conversion of C++ values to and from Value.
template <class T, class Enable = void>
struct ValueTraits {
  // Registered records (plain structs) by their field list.
  static Value To(const T& x) { return Registry::Get().RecordToValue(typeid(T), &x); }
  static bool From(const Value& v, T& out, std::string& e) {
    return Registry::Get().RecordFromValue(typeid(T), &out, v, e);
  }
};

bool ValueToBool(const Value& v, bool& out, std::string& e);
// Takes an Int, a Float without a fraction that fits 64 bits, or a Bool as 0 or 1: 3.0 gives 3,
// 3.5 fails.
bool ValueToInt(const Value& v, int64_t& out, std::string& e);
// Fails with "X is out of range lo..hi" rather than letting a narrowing wrap the value.
bool IntInRange(int64_t x, int64_t lo, uint64_t hi, std::string& e);
bool ValueToDouble(const Value& v, double& out, std::string& e);
// A double that a float cannot hold (finite but past its range) is an error, not an infinity.
bool DoubleFitsFloat(double x, std::string& e);
// dims picks the default of the fourth part and the number in the error text. A vector or colour
// value is copied whole and an array may hold two to four numbers; callers cut the Vec4 down to
// the size they need.
bool ValueToVec(const Value& v, Vec4& out, int dims, std::string& e);

template <>
struct ValueTraits<bool> {
  static Value To(bool x) { return Value::Bool(x); }
  static bool From(const Value& v, bool& out, std::string& e) { return ValueToBool(v, out, e); }
};
// Integers are read as int64 and then checked against the range of T, so 300 for a uint8_t is an
// error and out keeps its value.
template <class T>
struct ValueTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static Value To(T x) { return Value::Int(static_cast<int64_t>(x)); }
  static bool From(const Value& v, T& out, std::string& e) {
    int64_t x;
    if (!ValueToInt(v, x, e)) return false;
    constexpr int64_t lo = std::is_signed_v<T> ? static_cast<int64_t>(std::numeric_limits<T>::min()) : 0;
    if (!IntInRange(x, lo, static_cast<uint64_t>(std::numeric_limits<T>::max()), e)) return false;
    out = static_cast<T>(x);
    return true;
  }
};
template <class T>
struct ValueTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static Value To(T x) { return Value::Float(x, std::is_same_v<T, float>); }
  static bool From(const Value& v, T& out, std::string& e) {
    double x;
    if (!ValueToDouble(v, x, e)) return false;
    if constexpr (std::is_same_v<T, float>)
      if (!DoubleFitsFloat(x, e)) return false;
    out = static_cast<T>(x);
    return true;
  }
};
template <class T>
struct ValueTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
  static Value To(T x) { return Value::Enum(static_cast<int64_t>(x), Registry::Get().FindEnum(typeid(T))); }
  static bool From(const Value& v, T& out, std::string& e) {
    const EnumInfo* info = Registry::Get().FindEnum(typeid(T));
    int64_t x;
    // Parse does not touch e, so the message with the allowed names is built below. An enum that
    // was not registered takes an integer instead, and the message from ValueToInt is kept.
    if (info ? !info->Parse(v, x) : !ValueToInt(v, x, e)) {
      if (e.empty())
        e = v.ToString() + " is not a value of " +
            (info ? info->name + " (" + info->Names() + ")" : std::string("the enumeration"));
      return false;
    }
    out = static_cast<T>(x);
    return true;
  }
};
template <>
struct ValueTraits<std::string> {
  static Value To(const std::string& x) { return Value::String(x); }
  static bool From(const Value& v, std::string& out, std::string& e);
};
template <>
struct ValueTraits<Vec2> {
  static Value To(const Vec2& x) { return Value::Vector(x); }
  static bool From(const Value& v, Vec2& out, std::string& e) {
    Vec4 t;
    if (!ValueToVec(v, t, 2, e)) return false;
    out = Vec2(t);
    return true;
  }
};
template <>
struct ValueTraits<Vec3> {
  static Value To(const Vec3& x) { return Value::Vector(x); }
  static bool From(const Value& v, Vec3& out, std::string& e) {
    Vec4 t;
    if (!ValueToVec(v, t, 3, e)) return false;
    out = Vec3(t);
    return true;
  }
};
template <>
struct ValueTraits<Vec4> {
  static Value To(const Vec4& x) { return Value::Vector(x); }
  static bool From(const Value& v, Vec4& out, std::string& e) { return ValueToVec(v, out, 4, e); }
};
template <>
struct ValueTraits<Color> {
  static Value To(const Color& x) { return Value::FromColor(x); }
  static bool From(const Value& v, Color& out, std::string& e) {
    Vec4 t;
    if (!ValueToVec(v, t, 4, e)) return false;
    out = Color::FromVec4(t);
    return true;
  }
};
template <>
struct ValueTraits<Quat> {  // seen as Euler degrees
  // Angles read back can differ from those written, since several Euler triples describe the same
  // rotation.
  static Value To(const Quat& x) { return Value::Vector(EulerFromQuat(x)); }
  static bool From(const Value& v, Quat& out, std::string& e) {
    Vec4 t;
    if (!ValueToVec(v, t, 3, e)) return false;
    out = QuatFromEuler(Vec3(t));
    return true;
  }
};
// Object pointers travel as references. From accepts null in either of its forms, and otherwise
// wants a live object that is a T or derives from it.
template <class T>
struct ValueTraits<T*, std::enable_if_t<std::is_base_of_v<Object, T>>> {
  static Value To(T* x) { return Value::Reference(x); }
  static bool From(const Value& v, T*& out, std::string& e) {
    // A null reference as read back from a field is null too.
    if (v.kind == Value::Kind::None || (v.kind == Value::Kind::Ref && !v.ref.object)) {
      out = nullptr;
      return true;
    }
    // Alive has to be tested first: dynamic_cast reads the object, which is gone when the
    // reference is dead.
    T* t = v.kind == Value::Kind::Ref && v.ref.Alive() ? dynamic_cast<T*>(v.ref.object) : nullptr;
    if (!t) {
      e = "not a reference of the right class: " + v.ToString();
      return false;
    }
    out = t;
    return true;
  }
};
// Goes through the raw pointer, so the class and liveness checks are those of T*. A dead Ref is
// written out as a null reference.
template <class T>
struct ValueTraits<Ref<T>> {
  static Value To(const Ref<T>& x) { return Value::Reference(x.Get()); }
  static bool From(const Value& v, Ref<T>& out, std::string& e) {
    T* p = nullptr;
    if (!ValueTraits<T*>::From(v, p, e)) return false;
    out = Ref<T>(p);
    return true;
  }
};
template <class T>
struct ValueTraits<std::vector<T>> {
  static Value To(const std::vector<T>& x) {
    Value v;
    v.kind = Value::Kind::Array;
    for (auto& item : x) v.items.push_back(ValueTraits<T>::To(item));
    return v;
  }
  static bool From(const Value& v, std::vector<T>& out, std::string& e) {
    if (v.kind != Value::Kind::Array) {
      e = "expected an array, got " + v.ToString();
      return false;
    }
    // Built aside and moved in at the end, so a bad item leaves out as it was: [1, 2, "x"] for a
    // vector of int changes nothing.
    std::vector<T> tmp(v.items.size());
    for (size_t i = 0; i < v.items.size(); ++i)
      if (!ValueTraits<T>::From(v.items[i], tmp[i], e)) return false;
    out = std::move(tmp);
    return true;
  }
};
template <class T, size_t N>
struct ValueTraits<std::array<T, N>> {
  static Value To(const std::array<T, N>& x) {
    Value v;
    v.kind = Value::Kind::Array;
    for (auto& item : x) v.items.push_back(ValueTraits<T>::To(item));
    return v;
  }
  static bool From(const Value& v, std::array<T, N>& out, std::string& e) {
    // The size is fixed, so the count must match exactly. Items are converted straight into out,
    // so those before a failing one are already replaced.
    if (v.kind != Value::Kind::Array || v.items.size() != N) {
      e = "expected an array of " + std::to_string(N) + ", got " + v.ToString();
      return false;
    }
    for (size_t i = 0; i < N; ++i)
      if (!ValueTraits<T>::From(v.items[i], out[i], e)) return false;
    return true;
  }
};

namespace detail {
// Drops references and const, so that a const std::string& parameter is held as a std::string in
// the argument tuple.
template <class T>
using Plain = std::remove_cv_t<std::remove_reference_t<T>>;

// Converts the arguments into a tuple of plain values and calls f with its elements. The tuple
// lives through the call, so reference parameters can bind to it, but what f writes through them
// is lost afterwards. Tuple elements start out default-constructed, so parameter types must allow
// that.
template <class R, class Args, class F, size_t... I>
Value Invoke(F&& f, const std::vector<Value>& args, std::string& e, std::index_sequence<I...>) {
  Args converted;
  // Once ok is false the && skips the remaining conversions, so e holds the message of the first
  // bad argument: for (3, "x") into two ints that is the second, and f is not called.
  bool ok = true;
  ((ok = ok && ValueTraits<std::tuple_element_t<I, Args>>::From(args[I], std::get<I>(converted), e)), ...);
  if (!ok) return Value::None();
  if constexpr (std::is_void_v<R>) {
    f(std::get<I>(converted)...);
    return Value::None();
  } else {
    return ValueTraits<Plain<R>>::To(f(std::get<I>(converted)...));
  }
}
}  // namespace detail

// Registers one class: `Registry::Class<Ball>("Ball").Field("minVelocity", &Ball::minVelocity)...`.
template <class T>
class ClassBuilder {
 public:
  // Refers to the registry's own entry, so each call in the chain takes effect at once and there
  // is no closing step.
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}

  template <class M>
  ClassBuilder& Field(const std::string& name, M T::*ptr) {
    FieldInfo f;
    f.name = name;
    f.get = [ptr](void* o) { return ValueTraits<M>::To(static_cast<T*>(o)->*ptr); };
    f.set = [ptr](void* o, const Value& v, std::string& e) { return ValueTraits<M>::From(v, static_cast<T*>(o)->*ptr, e); };
    return Add(std::move(f));
  }
  // The pointer is kept as long as the field is registered, so it must point to something with
  // static lifetime.
  template <class M>
  ClassBuilder& StaticField(const std::string& name, M* ptr) {
    FieldInfo f;
    f.name = name;
    f.isStatic = true;
    f.get = [ptr](void*) { return ValueTraits<M>::To(*ptr); };
    f.set = [ptr](void*, const Value& v, std::string& e) { return ValueTraits<M>::From(v, *ptr, e); };
    return Add(std::move(f));
  }
  // A computed field; pass a null setter for read-only.
  template <class V>
  ClassBuilder& Property(const std::string& name, std::function<V(T&)> get, std::function<void(T&, const V&)> set) {
    FieldInfo f;
    f.name = name;
    f.get = [get](void* o) { return ValueTraits<V>::To(get(*static_cast<T*>(o))); };
    if (set)
      f.set = [set](void* o, const Value& v, std::string& e) {
        // Converted into a local first, so the setter does not run when the value has the wrong
        // type.
        V x{};
        if (!ValueTraits<V>::From(v, x, e)) return false;
        set(*static_cast<T*>(o), x);
        return true;
      };
    return Add(std::move(f));
  }
  // A computed field whose setter refuses a bad value by returning why (empty when it took it).
  template <class V>
  ClassBuilder& CheckedProperty(const std::string& name, std::function<V(T&)> get,
                                std::function<std::string(T&, const V&)> set) {
    FieldInfo f;
    f.name = name;
    f.get = [get](void* o) { return ValueTraits<V>::To(get(*static_cast<T*>(o))); };
    f.set = [set](void* o, const Value& v, std::string& e) {
      V x{};
      if (!ValueTraits<V>::From(v, x, e)) return false;
      // The setter's answer replaces e: an empty text means the value was taken.
      e = set(*static_cast<T*>(o), x);
      return e.empty();
    };
    return Add(std::move(f));
  }
  // The argument count and types are deduced from the method pointer. A const method has a
  // different pointer type, which is why there is a second overload below.
  template <class R, class... A>
  ClassBuilder& Op(const std::string& name, R (T::*fn)(A...)) {
    return AddOp(name, sizeof...(A), false, [fn](void* o, const std::vector<Value>& args, std::string& e) {
      T* self = static_cast<T*>(o);
      return detail::Invoke<R, std::tuple<detail::Plain<A>...>>(
          [self, fn](auto&&... a) -> decltype(auto) { return (self->*fn)(a...); }, args, e,
          std::index_sequence_for<A...>{});
    });
  }
  template <class R, class... A>
  ClassBuilder& Op(const std::string& name, R (T::*fn)(A...) const) {
    return AddOp(name, sizeof...(A), false, [fn](void* o, const std::vector<Value>& args, std::string& e) {
      T* self = static_cast<T*>(o);
      return detail::Invoke<R, std::tuple<detail::Plain<A>...>>(
          [self, fn](auto&&... a) -> decltype(auto) { return (self->*fn)(a...); }, args, e,
          std::index_sequence_for<A...>{});
    });
  }
  // The object pointer is ignored, so a static operation can be invoked without an instance.
  template <class R, class... A>
  ClassBuilder& StaticOp(const std::string& name, R (*fn)(A...)) {
    return AddOp(name, sizeof...(A), true, [fn](void*, const std::vector<Value>& args, std::string& e) {
      return detail::Invoke<R, std::tuple<detail::Plain<A>...>>(
          [fn](auto&&... a) -> decltype(auto) { return fn(a...); }, args, e, std::index_sequence_for<A...>{});
    });
  }
  // B serves the compile-time check that it is a base of T. Lookups go by baseName, which must be
  // the name B is registered under.
  template <class B>
  ClassBuilder& Base(const std::string& baseName) {
    static_assert(std::is_base_of_v<B, T>);
    info_.baseName = baseName;
    return *this;
  }

 private:
  ClassBuilder& Add(FieldInfo f) {
    // Adding a name again replaces the field but keeps its first place in the order.
    if (!info_.fields.count(f.name)) info_.fieldOrder.push_back(f.name);
    info_.fields[f.name] = std::move(f);
    return *this;
  }
  ClassBuilder& AddOp(const std::string& name, size_t arity, bool isStatic,
                      std::function<Value(void*, const std::vector<Value>&, std::string&)> fn) {
    OpInfo op;
    op.name = name;
    op.arity = arity;
    op.isStatic = isStatic;
    op.invoke = std::move(fn);
    info_.ops[name] = std::move(op);
    return *this;
  }
  ClassInfo& info_;
};

// The kind of T decides what is filled in. A Component gets a cast, and a factory if it can be
// built without arguments; another Object gets the cast alone; a plain struct is marked as a
// record and has neither.
template <class T>
ClassBuilder<T> RegisterClass(const std::string& name) {
  ClassInfo& info = Registry::Get().AddClass(name, typeid(T));
  if constexpr (std::is_base_of_v<Object, T>) {
    // The T* is turned into void* after the dynamic_cast, because the field and operation
    // functions cast it back to T*. With several bases that address can differ from the Object*.
    info.cast = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
  }
  if constexpr (std::is_base_of_v<Component, T>) {
    info.isComponent = true;
    if constexpr (std::is_default_constructible_v<T>)
      info.factory = [] { return std::unique_ptr<Component>(new T()); };
  } else if constexpr (!std::is_base_of_v<Object, T>) {
    info.isRecord = true;
  }
  return ClassBuilder<T>(info);
}

template <class E>
void RegisterEnum(const std::string& name, std::vector<std::pair<std::string, int64_t>> values) {
  EnumInfo& info = Registry::Get().AddEnum(name, typeid(E));
  // Replaces the whole list, so registering an enum again does not add to the earlier values.
  info.values = std::move(values);
}

}  // namespace kr

// A registration block: KR_REGISTER(Ball) { kr::RegisterClass<Ball>("Ball")...; } defines the plain function
// krRegister_Ball(), which the engine's, the game's and the scenes' lists call in order from main. Nothing
// runs during static initialisation; a block called twice runs once.
#define KR_REGISTER_CAT2(a, b) a##b
// This extra step lets macro arguments expand before ## pastes them, which KR_REGISTER_CAT2 used
// directly would not do.
#define KR_REGISTER_CAT(a, b) KR_REGISTER_CAT2(a, b)
// Lets a list declare the function of a block defined in another source file before calling it.
#define KR_REGISTER_DECLARE(Tag) void KR_REGISTER_CAT(krRegister_, Tag)()
// The body is static to its file but krRegister_ plus the tag has external linkage, so tags must
// be unique across the program. Begin records the tag before the body runs, so a body that comes
// back to its own block does not recurse.
#define KR_REGISTER(Tag)                                                           \
  static void KR_REGISTER_CAT(krRegisterBody_, Tag)();                             \
  KR_REGISTER_DECLARE(Tag);                                                        \
  KR_REGISTER_DECLARE(Tag) {                                                       \
    if (kr::RegistrationBlocks::Begin(#Tag)) KR_REGISTER_CAT(krRegisterBody_, Tag)(); \
  }                                                                                \
  static void KR_REGISTER_CAT(krRegisterBody_, Tag)()
