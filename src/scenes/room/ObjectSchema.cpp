/*
 * Turns the JSON objects of a room into a tree of ObjectDesc, reporting problems by path and
 * reading on, so one pass finds many of them. ReadList and Read call each other down through the
 * children. Read passes a single ObjectReader to Measures, Look and Physics and finishes it once
 * all of them have asked for their keys. The object count runs across the whole tree, while names
 * are compared only within one list.
 */
#include "scenes/room/ObjectSchema.h"

#include <algorithm>
#include <set>

#include "grounds/Grounds.h"
#include "scenes/room/PropBinder.h"
#include "scenes/room/SurfacePresets.h"

namespace room {

namespace {
constexpr float kFar = 5000.0f;  // no coordinate of a room lies beyond this
// These bound every size, radius, height and tube, except that a rounded box's radius may go down
// to 0.
constexpr float kMinMeasure = 0.01f;
constexpr float kMaxMeasure = 2000.0f;
using Need = ObjectReader::Need;
}  // namespace

// `j` must already be known to be an array; Read makes sure of that for children.
void ObjectSchema::ReadList(const Json& j, const std::string& path, std::vector<ObjectDesc>& out, int depth) {
  // A fresh set for each list: "Sofa/Seat" and "Chair/Seat" can both exist, two "Seat" under one
  // parent cannot.
  std::set<std::string> names;
  // Sized once up front, so the reference `o` stays valid while children are read, and out[i]
  // matches j[i] even when an item is bad.
  out.resize(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    ObjectDesc& o = out[i];
    o.jsonPath = IndexPath(path, i);
    Read(j[i], o, depth);
    // Empty names are left out, as Read has already reported them and two of them are not a clash
    // of references.
    if (!o.name.empty() && !names.insert(o.name).second)
      errors_.Add(o.jsonPath + ".name", "\"" + o.name + "\" is used twice at this level; references need unique names");
  }
}

void ObjectSchema::Read(const Json& j, ObjectDesc& o, int depth) {
  // Equality makes this report come once: object 400 passes, 401 is reported, 402 and later are
  // read without another message.
  if (++count_ == kMaxObjects + 1)
    errors_.Add(o.jsonPath, "more than " + std::to_string(kMaxObjects) + " objects in one room");
  ObjectReader r(j, o.jsonPath, errors_);
  if (!r.IsObject()) return;
  if (r.String("name", o.name, Need::Required)) {
    // A slash separates the names in a reference path such as "Sofa/Seat", so a name holding one
    // could not be told from two levels.
    if (o.name.empty())
      errors_.Add(r.PathOf("name"), "must not be empty");
    else if (o.name.find('/') != std::string::npos)
      errors_.Add(r.PathOf("name"), "must not contain '/'");
  }
  const bool shapeOk = r.Choice("shape", o.shape, Need::Required,
                                {{"group", Shape::Group},
                                 {"box", Shape::Box},
                                 {"roundedBox", Shape::RoundedBox},
                                 {"cylinder", Shape::Cylinder},
                                 {"sphere", Shape::Sphere},
                                 {"capsule", Shape::Capsule},
                                 {"cone", Shape::Cone},
                                 {"torus", Shape::Torus},
                                 {"wedge", Shape::Wedge},
                                 {"plane", Shape::Plane}});
  r.Vec3("position", o.position, Need::Optional, -kFar, kFar);
  r.Vec3("rotation", o.rotation, Need::Optional, -720, 720);
  r.Bool("active", o.active, Need::Optional);
  // Without a known shape nothing says which measures belong to it, so they are fetched and
  // dropped.
  if (shapeOk)
    Measures(r, o);
  else
    for (const char* k : {"size", "radius", "height", "tube"}) r.Get(k, Need::Optional);  // no second report
  // Each key that only makes sense with a shape gets its own message.
  if (o.shape == Shape::Group) {
    for (const char* k : {"color", "pattern", "patternColor", "patternScale", "smoothness", "castShadows", "ground",
                          "layer", "collider", "surface", "body"})
      if (r.Get(k, Need::Optional))
        errors_.Add(r.PathOf(k), "a group has no shape of its own, so it takes no " + std::string(k));
    // Physics is not run for a group, so the collider is settled here and not left at its default.
    o.collider = ColliderMode::None;
  } else {
    Look(r, o);
    Physics(r, o);
  }
  if (const Json* p = r.Get("props", Need::Optional)) Props(*p, r.PathOf("props"), o);
  if (const Json* c = r.Get("children", Need::Optional)) {
    // Top objects are at depth 1, so objects may sit at depth 6 but may not have a "children"
    // array there, not even an empty one. This also bounds the recursion.
    if (!c->is_array())
      errors_.Add(r.PathOf("children"), "expected an array of objects, got " + DescribeJson(*c));
    else if (depth >= kMaxDepth)
      errors_.Add(r.PathOf("children"), "objects nest deeper than " + std::to_string(kMaxDepth) + " levels");
    else
      ReadList(*c, r.PathOf("children"), o.children, depth + 1);
  }
  r.Finish();
}

// Settles which measures the shape takes, reports those it does not, then reads the wanted ones.
// Size comes before radius, and radius before height and tube, because the later checks compare
// with the earlier values.
void ObjectSchema::Measures(ObjectReader& r, ObjectDesc& o) {
  struct Takes {
    bool size, size2, radius, height, tube;
  };
  Takes t{};
  const char* takes = "";
  switch (o.shape) {
    case Shape::Group:
      takes = "no measures";
      break;
    case Shape::Box:
    case Shape::Wedge:
      t.size = true;
      takes = "size";
      break;
    case Shape::RoundedBox:
      t.size = t.radius = true;
      takes = "size and radius";
      break;
    case Shape::Plane:
      t.size2 = true;
      takes = "size [width, depth]";
      break;
    case Shape::Sphere:
      t.radius = true;
      takes = "radius";
      break;
    case Shape::Cylinder:
    case Shape::Cone:
    case Shape::Capsule:
      t.radius = t.height = true;
      takes = "radius and height";
      break;
    case Shape::Torus:
      t.radius = t.tube = true;
      takes = "radius and tube";
      break;
  }
  // Both forms of size share the key "size", so either one makes it a wanted key.
  const bool sized = t.size || t.size2;
  for (auto [key, wanted] : {std::pair{"size", sized}, {"radius", t.radius}, {"height", t.height}, {"tube", t.tube}})
    if (!wanted && r.Get(key, Need::Optional))
      errors_.Add(r.PathOf(key), "not a measure of this shape (it takes " + std::string(takes) + ")");
  // Keeps the rounded box's radius from being compared with a size that failed to read.
  bool sizeGood = true;
  if (t.size) sizeGood = r.Vec3("size", o.size, Need::Required, kMinMeasure, kMaxMeasure);
  if (t.size2) {
    kr::Vec2 s(1.0f);
    sizeGood = r.Vec2("size", s, Need::Required, kMinMeasure, kMaxMeasure);
    // A plane's [4, 3] becomes (4, 0, 3): width along x, depth along z, no thickness.
    if (sizeGood) o.size = kr::Vec3(s.x, 0, s.y);
  }
  const bool radiusRequired = o.shape != Shape::RoundedBox;
  if (t.radius) {
    // Set before the read, so it holds when no radius is written: a 2 × 1 × 0.4 box gets 0.06. At
    // 15% of the smallest side it is always within the limit of half that side.
    if (!radiusRequired) o.radius = std::min({o.size.x, o.size.y, o.size.z}) * 0.15f;
    if (r.Number("radius", o.radius, radiusRequired ? Need::Required : Need::Optional, radiusRequired ? kMinMeasure : 0,
                 kMaxMeasure) &&
        o.shape == Shape::RoundedBox && sizeGood) {
      // Beyond this the roundings from two opposite faces would overlap; a smallest side of 0.4
      // allows a radius up to 0.2.
      float most = std::min({o.size.x, o.size.y, o.size.z}) / 2;
      if (o.radius > most)
        errors_.Add(r.PathOf("radius"),
                    FormatNumber(o.radius) + " is more than half the smallest side (" + FormatNumber(most) + ")");
    }
  }
  // The height counts both end caps: radius 0.5 needs at least 1, and exactly 1 is accepted, which
  // leaves no straight part between them.
  if (t.height && r.Number("height", o.height, Need::Required, kMinMeasure, kMaxMeasure) && o.shape == Shape::Capsule &&
      o.height < 2 * o.radius)
    errors_.Add(r.PathOf("height"), "a capsule's height " + FormatNumber(o.height) +
                                        " is less than its two end caps (2 × radius = " + FormatNumber(2 * o.radius) +
                                        ")");
  // Equal is refused too: with radius 0.5 a tube of 0.49 passes and 0.5 does not.
  if (t.tube && r.Number("tube", o.tube, Need::Required, kMinMeasure, kMaxMeasure) && o.tube >= o.radius)
    errors_.Add(r.PathOf("tube"),
                "the tube " + FormatNumber(o.tube) + " must be thinner than the radius " + FormatNumber(o.radius));
}

// Nothing here is required; a key that is not written leaves the value the description already
// has.
void ObjectSchema::Look(ObjectReader& r, ObjectDesc& o) {
  r.Color("color", o.color, Need::Optional);
  r.Choice("pattern", o.pattern, Need::Optional,
           {{"none", Pattern::None},
            {"planks", Pattern::Planks},
            {"tiles", Pattern::Tiles},
            {"noise", Pattern::Noise},
            {"checker", Pattern::Checker}});
  r.Color("patternColor", o.patternColor, Need::Optional);
  r.Number("patternScale", o.patternScale, Need::Optional, 0.1f, 1000);
  r.Number("smoothness", o.smoothness, Need::Optional, 0, 1);
  // Floors and mats lie flat; their shadows would only cost.
  o.castShadows = o.shape != Shape::Plane;
  // Read after the default for the shape is set, so a written value wins, even for a plane.
  r.Bool("castShadows", o.castShadows, Need::Optional);
}

// The order matters: the ground decides the default layer and surface and limits the shape, and
// the collider must be known before the ground's shape, the surface and the body are checked.
void ObjectSchema::Physics(ObjectReader& r, ObjectDesc& o) {
  std::string groundName;
  if (r.String("ground", groundName, Need::Optional)) {
    if (const GroundKind* g = Grounds::FromFileName(groundName))
      o.ground = g->ground;
    else
      errors_.Add(r.PathOf("ground"),
                  "unknown ground kind \"" + groundName + "\"; expected one of " + Grounds::FileNames());
  }
  // The default goes in first: kGroundLayer for a ground, 0 for the rest. A written layer then
  // replaces it.
  o.layer = o.ground == Ground::None ? 0 : Grounds::kGroundLayer;
  // Ground and layer must agree both ways, since the ball finds its ground by layer. The tests are
  // chained, so a layer gets at most one of these messages; the last is for objects without a
  // ground put on the ball's layer.
  if (r.Integer("layer", o.layer, Need::Optional, 0, 31)) {
    if (o.ground != Ground::None && !Grounds::IsGroundLayer(o.layer))
      errors_.Add(r.PathOf("layer"), "a ground surface must be on layer " + Grounds::GroundLayerNames() + " for the ball to read it, not " +
                                         std::to_string(o.layer));
    else if (o.ground == Ground::None && Grounds::IsGroundLayer(o.layer))
      errors_.Add(r.PathOf("layer"),
                  "layer " + std::to_string(o.layer) +
                      " is for ground surfaces; an object without a ground would stop the ball's ground test");
    else if (o.layer == Grounds::kBallLayer)
      errors_.Add(r.PathOf("layer"), "layer " + std::to_string(Grounds::kBallLayer) + " belongs to the ball");
  }
  r.Choice("collider", o.collider, Need::Optional,
           {{"solid", ColliderMode::Solid}, {"trigger", ColliderMode::Trigger}, {"none", ColliderMode::None}});
  // The ball reads its ground with a ray only a hair longer than its radius; hulls and triangle meshes
  // collide a margin away from where rays meet them, boxes do not.
  const bool boxLike =
      o.shape == Shape::Box || o.shape == Shape::RoundedBox || o.shape == Shape::Plane || o.shape == Shape::Wedge;
  // A trigger counts as touchable here; only a collider of "none" frees a ground from the box-like
  // shapes.
  if (o.ground != Ground::None && o.collider != ColliderMode::None && !boxLike)
    errors_.Add(r.PathOf("ground"),
                "a ground the ball can touch must be a box, roundedBox, plane or wedge "
                "(round grounds may only be looks, with \"collider\": \"none\")");
  const GroundKind* g = Grounds::Of(o.ground);
  o.surfaceName = g ? g->surface : "furniture";
  if (const Json* s = r.Get("surface", Need::Optional)) {
    // A string names a preset; anything else is read as an object of single values.
    if (s->is_string()) {
      o.surfaceName = s->get<std::string>();
      if (!SurfacePresets::Find(o.surfaceName))
        errors_.Add(r.PathOf("surface"), "unknown surface \"" + o.surfaceName + "\"; expected one of " +
                                             SurfacePresets::Names() + ", or an object of values");
    } else {
      ObjectReader sr(*s, r.PathOf("surface"), errors_);
      // An empty name marks values written by hand. If the default name stayed, the preset copied
      // in below would overwrite them.
      o.surfaceName.clear();
      sr.Number("friction", o.surface.friction, Need::Required, 0, 10);
      sr.Number("rollingFriction", o.surface.rollingFriction, Need::Optional, 0, 10);
      sr.Number("spinningFriction", o.surface.spinningFriction, Need::Optional, 0, 10);
      sr.Number("restitution", o.surface.restitution, Need::Optional, 0, 1);
      sr.Number("drag", o.surface.drag, Need::Optional, 0, 100);
      sr.Number("angularDrag", o.surface.angularDrag, Need::Optional, 0, 100);
      sr.Finish();
    }
    // Checked only when "surface" is written, so the default surface of an object without a
    // collider raises no error.
    if (o.collider == ColliderMode::None)
      errors_.Add(r.PathOf("surface"), "an object without a collider has no surface");
  }
  // Serves the default name and a written one alike. A name already reported as unknown finds
  // nothing here and leaves the values as they were.
  if (!o.surfaceName.empty())
    if (const SurfaceDesc* p = SurfacePresets::Find(o.surfaceName)) o.surface = *p;
  if (const Json* b = r.Get("body", Need::Optional)) {
    ObjectReader br(*b, r.PathOf("body"), errors_);
    BodyDesc body;
    br.Number("mass", body.mass, Need::Required, 0.001f, 10000);
    br.Bool("kinematic", body.kinematic, Need::Optional);
    br.Bool("useGravity", body.useGravity, Need::Optional);
    br.Finish();
    o.body = body;
    // A trigger does not do either: the collider must be solid.
    if (o.collider != ColliderMode::Solid) errors_.Add(r.PathOf("body"), "a body needs a solid collider to move with");
    if (o.shape == Shape::Torus || o.shape == Shape::Plane)
      errors_.Add(r.PathOf("body"), "a torus or plane can only be fixed in place");
  }
}

// Checks only the form of the JSON. Whether the class exists and takes these fields is tested
// later, by PropBinder::Check.
void ObjectSchema::Props(const Json& j, const std::string& path, ObjectDesc& o) {
  if (!j.is_array()) {
    errors_.Add(path, "expected an array of props, got " + DescribeJson(j));
    return;
  }
  for (size_t i = 0; i < j.size(); ++i) {
    PropDesc p;
    // The path keeps the index from the file, which can differ from the place in `o.props` because
    // items that are not objects are skipped.
    p.jsonPath = IndexPath(path, i);
    ObjectReader r(j[i], p.jsonPath, errors_);
    if (!r.IsObject()) continue;
    r.String("class", p.className, Need::Required);
    if (const Json* f = r.Get("fields", Need::Optional)) {
      if (!f->is_object())
        errors_.Add(r.PathOf("fields"), "expected an object of field values, got " + DescribeJson(*f));
      else
        for (auto it = f->begin(); it != f->end(); ++it) {
          PropValue v;
          // A value that cannot be read is reported by FromJson and left out; the prop keeps its
          // other fields.
          if (PropBinder::FromJson(it.value(), JoinPath(r.PathOf("fields"), it.key()), v, errors_))
            p.fields.emplace_back(it.key(), std::move(v));
        }
    }
    r.Finish();
    o.props.push_back(std::move(p));
  }
}

}  // namespace room
