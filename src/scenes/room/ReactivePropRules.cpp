/*
 * Checks props of certain classes against the objects around them and adds what is amiss to the
 * errors. Check first maps the whole object tree by path, then Rules walks the same tree and picks
 * a rule by each prop's class name. The map holds pointers into the room's own object lists, so
 * the room must stay unchanged while the check runs. Nothing is returned: the caller learns the
 * outcome from the errors.
 */
#include "scenes/room/ReactivePropRules.h"

#include <map>
#include <string>

#include "scenes/room/ShapeGeometry.h"

namespace room {

namespace {

using Paths = std::map<std::string, const ObjectDesc*>;

// A path is the names from the top-level object down, joined by slashes: a child Seat of a
// top-level Sofa is stored as "Sofa/Seat", the form that refPath has. If two objects had the same
// path, the one visited later would replace the other.
void Collect(const std::vector<ObjectDesc>& list, const std::string& prefix, Paths& out) {
  for (const ObjectDesc& o : list) {
    std::string p = prefix.empty() ? o.name : prefix + "/" + o.name;
    out[p] = &o;
    Collect(o.children, p, out);
  }
}

bool HasProp(const ObjectDesc& o, const char* cls) {
  for (const PropDesc& p : o.props)
    if (p.className == cls) return true;
  return false;
}

// The pointer leads into the prop's own field list, and is null when the prop does not set the
// field.
const PropValue* Field(const PropDesc& p, const char* name) {
  for (auto& [n, v] : p.fields)
    if (n == name) return &v;
  return nullptr;
}

std::string Quoted(const ObjectDesc& o) { return "\"" + o.name + "\""; }

struct Rules {
  const Paths& paths;
  schema::SchemaErrors& errors;

  // Contacts and trigger entries reach only the components of the object whose collider was met.
  void NeedsCollider(const ObjectDesc& o, const PropDesc& p, bool trigger) {
    bool has = ShapeGeometry::HasCollider(o);
    if (!has)
      errors.Add(p.jsonPath + ".class", p.className + " on " + Quoted(o) + " hears nothing: its object has no collider");
    else if (trigger && o.collider != ColliderMode::Trigger)
      errors.Add(p.jsonPath + ".class",
                 p.className + " on " + Quoted(o) + " needs its object to be a trigger volume (\"collider\": \"trigger\")");
  }

  void CrackScreen(const ObjectDesc& o, const PropDesc& p) {
    NeedsCollider(o, p, false);
    // Only the first child counts, so a good template in second place is still reported. One
    // message covers no children, no Decal and a first child left active.
    const ObjectDesc* first = o.children.empty() ? nullptr : &o.children.front();
    if (!first || !HasProp(*first, "Decal") || first->active)
      errors.Add(o.jsonPath + ".children",
                 "the first child of the CrackScreen " + Quoted(o) +
                     " must be the crack template: an inactive object (\"active\": false) with a Decal prop");
  }

  // Each sound template named: an inactive object with an AudioSource and a SeController.
  void SoundTemplate(const PropDesc& p, const char* field) {
    const PropValue* v = Field(p, field);
    // A field that is unset or holds no reference passes, so each sound template is optional.
    if (!v || v->refPath.empty()) return;
    auto it = paths.find(v->refPath);
    if (it == paths.end()) return;  // told by the reference check
    const ObjectDesc& t = *it->second;
    std::string path = p.jsonPath + ".fields." + field;
    if (!HasProp(t, "AudioSource") || !HasProp(t, "SeController"))
      errors.Add(path, "the sound template \"" + v->refPath + "\" needs an AudioSource and a SeController prop");
    if (t.active) errors.Add(path, "the sound template \"" + v->refPath + "\" must be inactive (\"active\": false)");
  }

  void SeManager(const ObjectDesc& o, const PropDesc& p) {
    NeedsCollider(o, p, false);
    for (const char* f : {"seObjectColBall", "seObjectColOther", "seObjectTriBall", "seObjectTriOther",
                          "seObjectColName", "seObjectVel"})
      SoundTemplate(p, f);
  }

  void SoundObject(const ObjectDesc& o, const PropDesc& p) {
    NeedsCollider(o, p, false);
    if (!HasProp(o, "AudioSource"))
      errors.Add(p.jsonPath + ".class", "SoundObject on " + Quoted(o) + " has no AudioSource props of its own to play");
  }

  void Objects(const std::vector<ObjectDesc>& list) {
    for (const ObjectDesc& o : list) {
      for (const PropDesc& p : o.props) {
        if (p.className == "CrackScreen") CrackScreen(o, p);
        if (p.className == "SurpriseController") NeedsCollider(o, p, true);
        if (p.className == "SeManager") SeManager(o, p);
        if (p.className == "SoundObject") SoundObject(o, p);
      }
      Objects(o.children);
    }
  }
};

}  // namespace

void ReactivePropRules::Check(const RoomDesc& room, schema::SchemaErrors& errors) {
  Paths paths;
  Collect(room.objects, "", paths);
  Rules{paths, errors}.Objects(room.objects);
}

}  // namespace room
