/*
 * Carries the props of a room file from JSON to live components. FromJson stores values with
 * references still as paths, and Check tries them on throwaway components, reporting whatever a
 * setter refuses. Create then attaches the real components, and SetFields fills them, looking
 * references up among the built nodes. Check has to pass before Create or SetFields runs, because
 * those two only assert, and the nodes and components that are referred to must exist before
 * SetFields.
 */
#include "scenes/room/PropBinder.h"

#include <cassert>
#include <functional>
#include <limits>
#include <map>
#include <memory>

#include "platform/core/Log.h"
#include "scenes/schema/ObjectReader.h"
#include "scenes/room/ShapeGeometry.h"
#include "sound/SoundSynth.h"

namespace room {

namespace {

using Resolve = std::function<kr::Object*(const PropValue&)>;

// The field and the class that declares it, so base-class fields get a pointer of their own class.
struct FieldTarget {
  const kr::FieldInfo* field = nullptr;
  const kr::ClassInfo* owner = nullptr;
};

// Searches from the class up through its bases, so the nearest declaration of a name wins. Both
// pointers are null when no class in the chain has it.
FieldTarget FindField(const kr::ClassInfo* cls, const std::string& name) {
  for (const kr::ClassInfo* c = cls; c;
       c = c->baseName.empty() ? nullptr : kr::Registry::Get().FindClass(c->baseName)) {
    auto it = c->fields.find(name);
    if (it != c->fields.end()) return {&it->second, c};
  }
  return {};
}

bool DerivesFrom(const std::string& className, const std::string& wanted) {
  std::string name = className;
  // The limit of 32 steps ends the search even if base names form a loop; an unregistered class
  // ends it as well.
  for (int guard = 0; guard < 32 && !name.empty(); ++guard) {
    if (name == wanted) return true;
    const kr::ClassInfo* c = kr::Registry::Get().FindClass(name);
    name = c ? c->baseName : "";
  }
  return false;
}

// The written value in the form the field takes; colour fields also read "#rrggbb".
kr::Value ToValue(const PropValue& pv, const kr::Value& current, const Resolve& resolve) {
  if (!pv.refPath.empty()) return kr::Value::Reference(resolve(pv));
  // Rebuilt item by item, because the plain `value` holds no resolved references. Items are
  // converted against None, so a string in such an array is never read as a colour.
  if (pv.isArrayOfRefs) {
    kr::Value v;
    v.kind = kr::Value::Kind::Array;
    for (const PropValue& item : pv.items) v.items.push_back(ToValue(item, kr::Value::None(), resolve));
    return v;
  }
  // The field's present value tells that it is a colour. Text that does not parse goes on as a
  // string, for the field's own setter to judge.
  if (current.kind == kr::Value::Kind::Color && pv.value.kind == kr::Value::Kind::String) {
    kr::Color c;
    std::string why;
    if (ParseColor(nlohmann::json(pv.value.s), c, why)) return kr::Value::FromColor(c);
  }
  return pv.value;
}

// Keys are full paths, so "Seat" inside "Sofa" is "Sofa/Seat". The map points into the room's
// lists, which must not change while it is in use.
void CollectPaths(const std::vector<ObjectDesc>& list, const std::string& prefix,
                  std::map<std::string, const ObjectDesc*>& out) {
  for (const ObjectDesc& o : list) {
    std::string p = prefix.empty() ? o.name : prefix + "/" + o.name;
    out[p] = &o;
    CollectPaths(o.children, p, out);
  }
}

struct Checker {
  Checker(SchemaErrors& e, bool refs) : errors(e), checkRefs(refs) {}
  SchemaErrors& errors;
  bool checkRefs;
  std::map<std::string, const ObjectDesc*> paths;
  // Given for every reference to a plain object: the check works from descriptions, with no room
  // nodes built, and this offers the setter a real node.
  kr::Node scratchNode{"scratch"};
  // One instance per class name, kept as long as the checker, so pointers already handed to
  // setters stay valid.
  std::map<std::string, std::unique_ptr<kr::Component>> scratchComponents;

  kr::Object* RefTarget(const PropValue& pv, const std::string& path) {
    auto it = paths.find(pv.refPath);
    if (it == paths.end()) {
      errors.Add(path,
                 "no object \"" + pv.refPath + "\" in this room (a path of names from the top, like \"Sofa/Seat\")");
      return nullptr;
    }
    if (pv.refComponent.empty()) return &scratchNode;
    const kr::ClassInfo* cls = kr::Registry::Get().FindClass(pv.refComponent);
    // A class without a factory is refused as well, since the check could not make an instance to
    // refer to.
    if (!cls || !cls->isComponent || !cls->factory) {
      errors.Add(path, "\"" + pv.refComponent + "\" is not a registered component class");
      return nullptr;
    }
    bool has = false;
    // A derived class satisfies a reference to its base.
    for (const std::string& c : ShapeGeometry::ComponentClasses(*it->second))
      has = has || DerivesFrom(c, pv.refComponent);
    if (!has) {
      errors.Add(path, "object \"" + pv.refPath + "\" has no " + pv.refComponent);
      return nullptr;
    }
    auto& scratch = scratchComponents[pv.refComponent];
    if (!scratch) scratch = cls->factory();
    return scratch.get();
  }

  // False when a reference inside is bad (already reported).
  bool RefsGood(const PropValue& pv, const std::string& path) {
    if (!pv.refPath.empty()) return RefTarget(pv, path) != nullptr;
    bool good = true;
    // The recursive call stands before `&& good`, so it runs for every item: two bad references in
    // an array give two reports.
    for (size_t i = 0; i < pv.items.size(); ++i) good = RefsGood(pv.items[i], IndexPath(path, i)) && good;
    return good;
  }

  void Prop(const PropDesc& p, const std::string& objectName) {
    const std::string classPath = p.jsonPath + ".class";
    const kr::ClassInfo* cls = kr::Registry::Get().FindClass(p.className);
    if (!cls) {
      errors.Add(classPath, "unknown prop class \"" + p.className + "\" (no class of that name is registered)");
      return;
    }
    if (!cls->isComponent || !cls->factory) {
      errors.Add(classPath, "\"" + p.className + "\" is not a component that a room can create");
      return;
    }
    // A fresh component for each prop, so values tried for one prop cannot affect the next.
    std::unique_ptr<kr::Component> scratch = cls->factory();
    for (auto& [name, pv] : p.fields) {
      const std::string path = p.jsonPath + ".fields." + name;
      FieldTarget t = FindField(cls, name);
      if (!t.field) {
        errors.Add(path, "unknown field \"" + name + "\" of prop class " + p.className);
        continue;
      }
      if (!t.field->set) {
        errors.Add(path, "field \"" + name + "\" of " + p.className + " is read-only");
        continue;
      }
      if (pv.isArrayOfRefs || !pv.refPath.empty()) {
        // With reference checks off, a field holding references is not tried at all. With them on,
        // bad ones are reported here once and the field is skipped before conversion looks them up
        // again.
        if (!checkRefs || !RefsGood(pv, path)) continue;
      }
      // Getter and setter expect a pointer to the class that declares the field, which may be a
      // base of the prop's class.
      void* self = t.owner->cast(scratch.get());
      assert(self);
      kr::Value v = ToValue(pv, t.field->get(self), [&](const PropValue& r) { return RefTarget(r, path); });
      std::string why;
      if (!t.field->set(self, v, why))
        errors.Add(path, "bad value for " + p.className + "." + name + " on \"" + objectName + "\": " + why);
    }
  }

  void Objects(const std::vector<ObjectDesc>& list) {
    for (const ObjectDesc& o : list) {
      for (const PropDesc& p : o.props) Prop(p, o.name);
      Objects(o.children);
    }
  }
};

}  // namespace

// Recursive: an object with a "ref" key becomes a reference, any other object a record, and arrays
// and plain values keep their kind. False means the problem has been reported.
bool PropBinder::FromJson(const nlohmann::json& j, const std::string& path, PropValue& out, SchemaErrors& errors) {
  switch (j.type()) {
    case Json::value_t::boolean:
      out.value = kr::Value::Bool(j.get<bool>());
      return true;
    // The JSON parser types whole numbers without a minus sign as unsigned, so -5 comes here and 5
    // goes to the next case.
    case Json::value_t::number_integer:
      out.value = kr::Value::Int(j.get<int64_t>());
      return true;
    case Json::value_t::number_unsigned:
      // Past int64 no field could take it; reading it as int64 would wrap it to a small number.
      if (j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
        errors.Add(path, std::to_string(j.get<uint64_t>()) + " is out of range for any field");
        return false;
      }
      out.value = kr::Value::Int(j.get<int64_t>());
      return true;
    case Json::value_t::number_float:
      out.value = kr::Value::Float(j.get<double>(), false);
      return true;
    case Json::value_t::string:
      out.value = kr::Value::String(j.get<std::string>());
      return true;
    case Json::value_t::array: {
      bool good = true;
      out.value.kind = kr::Value::Kind::Array;
      for (size_t i = 0; i < j.size(); ++i) {
        PropValue item;
        if (!FromJson(j[i], IndexPath(path, i), item, errors)) {
          good = false;
          // Reading goes on after a bad item, so the later ones are reported too.
          continue;
        }
        // One reference at any depth of nested arrays marks the outer array, and ToValue then
        // works from `items` instead of `value`.
        out.isArrayOfRefs = out.isArrayOfRefs || !item.refPath.empty() || item.isArrayOfRefs;
        out.value.items.push_back(item.value);
        out.items.push_back(std::move(item));
      }
      return good;
    }
    case Json::value_t::object: {
      if (j.contains("ref")) {
        ObjectReader r(j, path, errors);
        bool good = r.String("ref", out.refPath, ObjectReader::Required);
        if (good && out.refPath.empty()) {
          errors.Add(r.PathOf("ref"), "must name an object");
          good = false;
        }
        r.String("component", out.refComponent, ObjectReader::Optional);
        size_t before = errors.Count();
        r.Finish();
        return good && errors.Count() == before;
      }
      bool good = true;
      out.value.kind = kr::Value::Kind::Record;
      for (auto it = j.begin(); it != j.end(); ++it) {
        PropValue member;
        if (!FromJson(it.value(), JoinPath(path, it.key()), member, errors))
          good = false;
        else if (!member.refPath.empty() || member.isArrayOfRefs) {
          // A record's members are kept as finished values only, with no place for a path to be
          // resolved later.
          errors.Add(JoinPath(path, it.key()), "references can only be a field's value or an item of its array");
          good = false;
        } else {
          out.value.fields.emplace_back(it.key(), member.value);
        }
      }
      return good;
    }
    // JSON null ends up here, so a field cannot be written as null.
    default:
      errors.Add(path, "expected a value, got " + DescribeJson(j));
      return false;
  }
}

void PropBinder::Check(const RoomDesc& room, SchemaErrors& errors, bool checkReferences) {
  // The sounds a prop may name by clip: every clip of the game, as in play, whatever has run before.
  SoundSynth::AddToLibrary();
  Checker c(errors, checkReferences);
  // Paths of the whole room are gathered first, so a prop can refer to an object that comes later
  // in the file.
  CollectPaths(room.objects, "", c.paths);
  c.Objects(room.objects);
}

// Leaves the fields untouched. The result follows the order of `o.props`, so entry i belongs to
// o.props[i] when the fields are set.
std::vector<kr::Component*> PropBinder::Create(kr::Node* node, const ObjectDesc& o) {
  std::vector<kr::Component*> out;
  for (const PropDesc& p : o.props) {
    const kr::ClassInfo* cls = kr::Registry::Get().FindClass(p.className);
    assert(cls && cls->factory);
    out.push_back(node->Attach(cls->factory()));
  }
  return out;
}

void PropBinder::SetFields(kr::Component* prop, const PropDesc& desc, kr::Node* roomRoot) {
  const kr::ClassInfo* cls = kr::Registry::Get().FindClass(desc.className);
  Resolve resolve = [roomRoot](const PropValue& r) -> kr::Object* {
    kr::Node* n = roomRoot->Find(r.refPath);
    // Without a component name the reference means the node itself; a path that is not found gives
    // null.
    if (!n || r.refComponent.empty()) return n;
    const kr::ClassInfo* want = kr::Registry::Get().FindClass(r.refComponent);
    // Takes the first component that casts to the wanted class, so of two that fit, the earlier
    // one is used.
    for (auto& c : n->GetComponents())
      if (want && want->cast && want->cast(c.get())) return c.get();
    return nullptr;
  };
  for (auto& [name, pv] : desc.fields) {
    FieldTarget t = FindField(cls, name);
    void* self = t.owner->cast(prop);
    std::string why;
    // Checked on a scratch instance before anything was built, so a failure here is our own fault.
    if (!t.field->set(self, ToValue(pv, t.field->get(self), resolve), why)) {
      kr::Log::Error("room prop " + desc.jsonPath + "." + name + " could not be set: " + why);
      assert(false);
    }
  }
}

}  // namespace room
