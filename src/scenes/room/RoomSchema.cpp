#include "scenes/room/RoomSchema.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/core/Registry.h"
#include "scenes/room/CupSite.h"
#include "scenes/room/GroundKinds.h"
#include "scenes/room/ObjectReader.h"
#include "scenes/room/PropBinder.h"
#include "scenes/room/SurfacePresets.h"

namespace room {

namespace {

constexpr float kFar = 5000.0f;      // no coordinate of a room lies beyond this
constexpr float kMinMeasure = 0.01f;
constexpr float kMaxMeasure = 2000.0f;
constexpr float kWallMargin = 40.0f;  // walls and windows stand just outside the floor area

using Need = ObjectReader::Need;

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
        f.key = parsed.get<std::string>();
        if (!f.keys.insert(f.key).second) errors_.Add(Path(), "key appears twice; only the last one would count");
        break;
      }
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end:
        stack_.pop_back();
        ElementDone();
        break;
      case Json::parse_event_t::value: ElementDone(); break;
    }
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

struct ControllerField {
  const char* name;
  enum { Float, Int, Bool } kind;
  float min, max;
};

// The hole controller's values a room may set.
constexpr ControllerField kControllerFields[] = {
    {"maxDistance", ControllerField::Float, 10, 400},    {"topLimitDistance", ControllerField::Float, 10, 400},
    {"lastAngle", ControllerField::Float, 0, 89},        {"shootAngle", ControllerField::Float, 0, 89},
    {"cooldown", ControllerField::Float, 0, 10},         {"holePosY", ControllerField::Float, -100, 300},
    {"camReverse", ControllerField::Bool, 0, 1},         {"parSetPoint", ControllerField::Int, 1, 20},
};

class Reader {
 public:
  Reader(RoomDesc& room, SchemaErrors& errors) : room_(room), errors_(errors) {}

  void Root(const Json& j) {
    ObjectReader r(j, "", errors_);
    if (!r.IsObject()) return;
    int format = 0;
    if (r.Integer("format", format, Need::Required, 1, 1000) && format != RoomSchema::kFormat)
      errors_.Add("format", "this game reads format " + std::to_string(RoomSchema::kFormat) + ", the file is format " +
                                std::to_string(format));
    if (r.String("name", room_.name, Need::Required) && room_.name.empty()) errors_.Add("name", "must not be empty");
    r.Vec3("size", room_.size, Need::Required, 10, kMaxMeasure);
    kr::Vec2 centre(0.0f);
    r.Vec2("center", centre, Need::Optional, -kFar, kFar);
    centre_ = centre;
    r.Number("gravity", room_.gravity, Need::Required, 20, 200);
    if (const Json* l = r.Get("lighting", Need::Optional)) Lighting(*l);
    if (const Json* c = r.Get("cup", Need::Required)) Cup(*c);
    if (const Json* c = r.Get("camera", Need::Required)) Camera(*c);
    if (const Json* a = r.Get("aim", Need::Optional)) {
      ObjectReader ar(*a, "aim", errors_);
      ar.Number("sliderMax", room_.sliderMax, Need::Optional, 10, 89);
      ar.Finish();
    }
    if (const Json* c = r.Get("controller", Need::Optional)) Controller(*c);
    if (const Json* o = r.Get("objects", Need::Required)) Objects(*o);
    r.Finish();
  }

  // Checks that need the whole room: run only when every part read cleanly.
  void Whole() {
    CheckInside("cup.position", room_.cupPosition, 0.0f);
    CheckInside("(tee)", kr::Vec3(0, 0.5f, 0), 0.0f);
    for (size_t i = 0; i < room_.objects.size(); ++i)
      CheckInside(room_.objects[i].jsonPath + ".position", room_.objects[i].position, kWallMargin);
    for (auto& [name, v] : room_.controller)
      if ((name == "lastAngle" || name == "shootAngle") && v.AsDouble() > room_.sliderMax)
        errors_.Add("controller." + name, FormatNumber(v.AsDouble()) + " is above the angle slider's maximum " +
                                              FormatNumber(room_.sliderMax) + " (aim.sliderMax)");
    CupSite::Check(room_, errors_);
  }

 private:
  void Lighting(const Json& j) {
    ObjectReader r(j, "lighting", errors_);
    if (r.Vec3("sunDirection", room_.sunDirection, Need::Optional, -1000, 1000)) {
      if (glm::length(room_.sunDirection) < 1e-4f) errors_.Add("lighting.sunDirection", "must not be zero");
      else if (room_.sunDirection.y >= 0) errors_.Add("lighting.sunDirection", "must point down (its y below 0)");
      else room_.sunDirection = glm::normalize(room_.sunDirection);
    }
    r.Color("sunColor", room_.sunColor, Need::Optional);
    r.Color("ambient", room_.ambient, Need::Optional);
    r.Finish();
  }

  void Cup(const Json& j) {
    ObjectReader r(j, "cup", errors_);
    r.Vec3("position", room_.cupPosition, Need::Required, -kFar, kFar);
    r.Number("radius", room_.cupRadius, Need::Optional, 1.0f, 2.0f);
    r.Number("depth", room_.cupDepth, Need::Optional, 1.2f, 10.0f);
    r.Finish();
  }

  void Point(ObjectReader& parent, const char* key, CameraPoint& out) {
    const Json* j = parent.Get(key, Need::Required);
    if (!j) return;
    ObjectReader r(*j, parent.PathOf(key), errors_);
    r.Vec3("position", out.position, Need::Required, -kFar, kFar);
    r.Vec3("rotation", out.rotation, Need::Required, -720, 720);
    r.Finish();
  }

  void Camera(const Json& j) {
    ObjectReader r(j, "camera", errors_);
    Point(r, "overview", room_.overview);
    Point(r, "standby", room_.standby);
    r.Number("heading", room_.cameraHeading, Need::Optional, -360, 360);
    // The camera stick keeps the height within these bounds, so a start outside them would jump.
    r.Number("height", room_.cameraHeight, Need::Optional, 0.494f, 28.284f);
    r.Number("width", room_.cameraWidth, Need::Optional, 5, 300);
    r.Finish();
  }

  void Controller(const Json& j) {
    ObjectReader r(j, "controller", errors_);
    if (!r.IsObject()) return;
    const kr::ClassInfo* registered = kr::Registry::Get().FindClass("GameController");
    for (const ControllerField& f : kControllerFields) {
      if (!r.Has(f.name)) {
        r.Get(f.name, Need::Optional);
        continue;
      }
      if (registered && !registered->FindField(f.name)) {
        r.Get(f.name, Need::Optional);
        errors_.Add(r.PathOf(f.name), "the hole controller has no such field");
        continue;
      }
      if (f.kind == ControllerField::Bool) {
        bool b = false;
        if (r.Bool(f.name, b, Need::Optional)) room_.controller.emplace_back(f.name, kr::Value::Bool(b));
      } else if (f.kind == ControllerField::Int) {
        int v = 0;
        if (r.Integer(f.name, v, Need::Optional, static_cast<int>(f.min), static_cast<int>(f.max)))
          room_.controller.emplace_back(f.name, kr::Value::Int(v));
      } else {
        float v = 0;
        if (r.Number(f.name, v, Need::Optional, f.min, f.max)) room_.controller.emplace_back(f.name, kr::Value::Float(v));
      }
    }
    r.Finish();
  }

  void Objects(const Json& j) {
    if (!j.is_array()) {
      errors_.Add("objects", "expected an array of objects, got " + DescribeJson(j));
      return;
    }
    if (j.empty()) errors_.Add("objects", "a room needs at least one object");
    ObjectList(j, "objects", room_.objects, 1);
  }

  void ObjectList(const Json& j, const std::string& path, std::vector<ObjectDesc>& out, int depth) {
    std::set<std::string> names;
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      ObjectDesc& o = out[i];
      o.jsonPath = IndexPath(path, i);
      Object(j[i], o, depth);
      if (!o.name.empty() && !names.insert(o.name).second)
        errors_.Add(o.jsonPath + ".name", "\"" + o.name + "\" is used twice at this level; references need unique names");
    }
  }

  void Object(const Json& j, ObjectDesc& o, int depth) {
    if (++objectCount_ == RoomSchema::kMaxObjects + 1)
      errors_.Add(o.jsonPath, "more than " + std::to_string(RoomSchema::kMaxObjects) + " objects in one room");
    ObjectReader r(j, o.jsonPath, errors_);
    if (!r.IsObject()) return;
    if (r.String("name", o.name, Need::Required)) {
      if (o.name.empty()) errors_.Add(r.PathOf("name"), "must not be empty");
      else if (o.name.find('/') != std::string::npos) errors_.Add(r.PathOf("name"), "must not contain '/'");
    }
    const bool shapeOk = r.Choice(
        "shape", o.shape, Need::Required,
        {{"group", Shape::Group}, {"box", Shape::Box}, {"roundedBox", Shape::RoundedBox}, {"cylinder", Shape::Cylinder},
         {"sphere", Shape::Sphere}, {"capsule", Shape::Capsule}, {"cone", Shape::Cone}, {"torus", Shape::Torus},
         {"wedge", Shape::Wedge}, {"plane", Shape::Plane}});
    r.Vec3("position", o.position, Need::Optional, -kFar, kFar);
    r.Vec3("rotation", o.rotation, Need::Optional, -720, 720);
    r.Bool("active", o.active, Need::Optional);
    if (shapeOk) Measures(r, o);
    else
      for (const char* k : {"size", "radius", "height", "tube"}) r.Get(k, Need::Optional);  // no second report
    if (o.shape == Shape::Group) {
      for (const char* k : {"color", "pattern", "patternColor", "patternScale", "smoothness", "castShadows", "ground",
                            "layer", "collider", "surface", "body"})
        if (r.Get(k, Need::Optional)) errors_.Add(r.PathOf(k), "a group has no shape of its own, so it takes no " + std::string(k));
      o.collider = ColliderMode::None;
    } else {
      Look(r, o);
      Physics(r, o);
    }
    if (const Json* p = r.Get("props", Need::Optional)) Props(*p, r.PathOf("props"), o);
    if (const Json* c = r.Get("children", Need::Optional)) {
      if (!c->is_array()) errors_.Add(r.PathOf("children"), "expected an array of objects, got " + DescribeJson(*c));
      else if (depth >= RoomSchema::kMaxDepth)
        errors_.Add(r.PathOf("children"), "objects nest deeper than " + std::to_string(RoomSchema::kMaxDepth) + " levels");
      else ObjectList(*c, r.PathOf("children"), o.children, depth + 1);
    }
    r.Finish();
  }

  void Measures(ObjectReader& r, ObjectDesc& o) {
    struct Takes {
      bool size, size2, radius, height, tube;
    };
    Takes t{};
    const char* takes = "";
    switch (o.shape) {
      case Shape::Group: takes = "no measures"; break;
      case Shape::Box:
      case Shape::Wedge: t.size = true; takes = "size"; break;
      case Shape::RoundedBox: t.size = t.radius = true; takes = "size and radius"; break;
      case Shape::Plane: t.size2 = true; takes = "size [width, depth]"; break;
      case Shape::Sphere: t.radius = true; takes = "radius"; break;
      case Shape::Cylinder:
      case Shape::Cone:
      case Shape::Capsule: t.radius = t.height = true; takes = "radius and height"; break;
      case Shape::Torus: t.radius = t.tube = true; takes = "radius and tube"; break;
    }
    const bool sized = t.size || t.size2;
    for (auto [key, wanted] : {std::pair{"size", sized}, {"radius", t.radius}, {"height", t.height}, {"tube", t.tube}})
      if (!wanted && r.Get(key, Need::Optional))
        errors_.Add(r.PathOf(key), "not a measure of this shape (it takes " + std::string(takes) + ")");
    bool sizeGood = true;
    if (t.size) sizeGood = r.Vec3("size", o.size, Need::Required, kMinMeasure, kMaxMeasure);
    if (t.size2) {
      kr::Vec2 s(1.0f);
      sizeGood = r.Vec2("size", s, Need::Required, kMinMeasure, kMaxMeasure);
      if (sizeGood) o.size = kr::Vec3(s.x, 0, s.y);
    }
    const bool radiusRequired = o.shape != Shape::RoundedBox;
    if (t.radius) {
      if (!radiusRequired) o.radius = std::min({o.size.x, o.size.y, o.size.z}) * 0.15f;
      if (r.Number("radius", o.radius, radiusRequired ? Need::Required : Need::Optional, radiusRequired ? kMinMeasure : 0,
                   kMaxMeasure) &&
          o.shape == Shape::RoundedBox && sizeGood) {
        float most = std::min({o.size.x, o.size.y, o.size.z}) / 2;
        if (o.radius > most)
          errors_.Add(r.PathOf("radius"), FormatNumber(o.radius) + " is more than half the smallest side (" +
                                              FormatNumber(most) + ")");
      }
    }
    if (t.height && r.Number("height", o.height, Need::Required, kMinMeasure, kMaxMeasure) &&
        o.shape == Shape::Capsule && o.height < 2 * o.radius)
      errors_.Add(r.PathOf("height"), "a capsule's height " + FormatNumber(o.height) +
                                          " is less than its two end caps (2 × radius = " + FormatNumber(2 * o.radius) + ")");
    if (t.tube && r.Number("tube", o.tube, Need::Required, kMinMeasure, kMaxMeasure) && o.tube >= o.radius)
      errors_.Add(r.PathOf("tube"), "the tube " + FormatNumber(o.tube) + " must be thinner than the radius " +
                                        FormatNumber(o.radius));
  }

  void Look(ObjectReader& r, ObjectDesc& o) {
    r.Color("color", o.color, Need::Optional);
    r.Choice("pattern", o.pattern, Need::Optional,
             {{"none", Pattern::None}, {"planks", Pattern::Planks}, {"tiles", Pattern::Tiles}, {"noise", Pattern::Noise},
              {"checker", Pattern::Checker}});
    r.Color("patternColor", o.patternColor, Need::Optional);
    r.Number("patternScale", o.patternScale, Need::Optional, 0.1f, 1000);
    r.Number("smoothness", o.smoothness, Need::Optional, 0, 1);
    // Floors and mats lie flat; their shadows would only cost.
    o.castShadows = o.shape != Shape::Plane;
    r.Bool("castShadows", o.castShadows, Need::Optional);
  }

  void Physics(ObjectReader& r, ObjectDesc& o) {
    std::string groundName;
    if (r.String("ground", groundName, Need::Optional)) {
      if (const GroundKind* g = GroundKinds::FromFileName(groundName)) o.ground = g->ground;
      else errors_.Add(r.PathOf("ground"), "unknown ground kind \"" + groundName + "\"; expected one of " + GroundKinds::FileNames());
    }
    o.layer = o.ground == Ground::None ? 0 : GroundKinds::kGroundLayer;
    if (r.Integer("layer", o.layer, Need::Optional, 0, 31)) {
      if (o.ground != Ground::None && !GroundKinds::IsGroundLayer(o.layer))
        errors_.Add(r.PathOf("layer"), "a ground surface must be on layer 3, 6 or 8 for the ball to read it, not " +
                                           std::to_string(o.layer));
      else if (o.ground == Ground::None && GroundKinds::IsGroundLayer(o.layer))
        errors_.Add(r.PathOf("layer"), "layer " + std::to_string(o.layer) +
                                           " is for ground surfaces; an object without a ground would stop the ball's ground test");
      else if (o.layer == GroundKinds::kBallLayer)
        errors_.Add(r.PathOf("layer"), "layer 7 belongs to the ball");
    }
    r.Choice("collider", o.collider, Need::Optional,
             {{"solid", ColliderMode::Solid}, {"trigger", ColliderMode::Trigger}, {"none", ColliderMode::None}});
    // The ball reads its ground with a ray only a hair longer than its radius; hulls and triangle meshes
    // collide a margin away from where rays meet them, boxes do not.
    const bool boxLike = o.shape == Shape::Box || o.shape == Shape::RoundedBox || o.shape == Shape::Plane ||
                         o.shape == Shape::Wedge;
    if (o.ground != Ground::None && o.collider != ColliderMode::None && !boxLike)
      errors_.Add(r.PathOf("ground"), "a ground the ball can touch must be a box, roundedBox, plane or wedge "
                                      "(round grounds may only be looks, with \"collider\": \"none\")");
    const GroundKind* g = GroundKinds::Of(o.ground);
    o.surfaceName = g ? g->surface : "furniture";
    if (const Json* s = r.Get("surface", Need::Optional)) {
      if (s->is_string()) {
        o.surfaceName = s->get<std::string>();
        if (!SurfacePresets::Find(o.surfaceName))
          errors_.Add(r.PathOf("surface"), "unknown surface \"" + o.surfaceName + "\"; expected one of " +
                                               SurfacePresets::Names() + ", or an object of values");
      } else {
        ObjectReader sr(*s, r.PathOf("surface"), errors_);
        o.surfaceName.clear();
        sr.Number("friction", o.surface.friction, Need::Required, 0, 10);
        sr.Number("rollingFriction", o.surface.rollingFriction, Need::Optional, 0, 10);
        sr.Number("spinningFriction", o.surface.spinningFriction, Need::Optional, 0, 10);
        sr.Number("restitution", o.surface.restitution, Need::Optional, 0, 1);
        sr.Number("drag", o.surface.drag, Need::Optional, 0, 100);
        sr.Number("angularDrag", o.surface.angularDrag, Need::Optional, 0, 100);
        sr.Finish();
      }
      if (o.collider == ColliderMode::None)
        errors_.Add(r.PathOf("surface"), "an object without a collider has no surface");
    }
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
      if (o.collider != ColliderMode::Solid)
        errors_.Add(r.PathOf("body"), "a body needs a solid collider to move with");
      if (o.shape == Shape::Torus || o.shape == Shape::Plane)
        errors_.Add(r.PathOf("body"), "a torus or plane can only be fixed in place");
    }
  }

  void Props(const Json& j, const std::string& path, ObjectDesc& o) {
    if (!j.is_array()) {
      errors_.Add(path, "expected an array of props, got " + DescribeJson(j));
      return;
    }
    for (size_t i = 0; i < j.size(); ++i) {
      PropDesc p;
      p.jsonPath = IndexPath(path, i);
      ObjectReader r(j[i], p.jsonPath, errors_);
      if (!r.IsObject()) continue;
      r.String("class", p.className, Need::Required);
      if (const Json* f = r.Get("fields", Need::Optional)) {
        if (!f->is_object()) errors_.Add(r.PathOf("fields"), "expected an object of field values, got " + DescribeJson(*f));
        else
          for (auto it = f->begin(); it != f->end(); ++it) {
            PropValue v;
            if (PropBinder::FromJson(it.value(), JoinPath(r.PathOf("fields"), it.key()), v, errors_))
              p.fields.emplace_back(it.key(), std::move(v));
          }
      }
      r.Finish();
      o.props.push_back(std::move(p));
    }
  }

  void CheckInside(const std::string& what, const kr::Vec3& p, float margin) {
    const kr::Vec3 half = room_.size * 0.5f;
    const bool inside = std::abs(p.x - centre_.x) <= half.x + margin && std::abs(p.z - centre_.y) <= half.z + margin &&
                        p.y >= -margin && p.y <= room_.size.y + margin;
    if (!inside)
      errors_.Add(what, "(" + FormatNumber(p.x) + ", " + FormatNumber(p.y) + ", " + FormatNumber(p.z) +
                            ") lies outside the room (size and center)");
  }

  RoomDesc& room_;
  SchemaErrors& errors_;
  kr::Vec2 centre_{0.0f};
  size_t objectCount_ = 0;
};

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

bool RoomSchema::Read(const std::string& text, RoomDesc& out, SchemaErrors& errors) {
  RoomDesc room;
  room.file = errors.File();
  Json j;
  try {
    j = Json::parse(text, DuplicateKeyWatch(errors));
  } catch (const Json::parse_error& e) {
    std::string what = e.what();
    // The library's message repeats its own error code; keep the readable part.
    if (size_t cut = what.find(": "); cut != std::string::npos) what = what.substr(cut + 2);
    errors.Add(LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0), "not valid JSON: " + what);
    return false;
  }
  Reader reader(room, errors);
  reader.Root(j);
  // The whole-room checks would only repeat the problems above in other words.
  if (errors.Empty()) reader.Whole();
  // Names may be missing because of the problems above; references are only checked in a clean tree.
  PropBinder::Check(room, errors, errors.Empty());
  if (!errors.Empty()) return false;
  out = std::move(room);
  return true;
}

}  // namespace room
