/*
 * Reads room text into a RoomDesc in stages that all report to one SchemaErrors. Reader::Root
 * takes the parts in turn and carries on after a bad one, so one run can report many problems.
 * Then come the checks that span the room, the check of the props, and last the rules between
 * props and their objects. Stages that need a clean room run only while there are no errors, and
 * the caller's RoomDesc is written at the very end.
 */
#include "scenes/room/RoomSchema.h"

#include <cmath>

#include "platform/core/Registry.h"
#include "scenes/room/CupSite.h"
#include "scenes/room/ReactivePropRules.h"
#include "scenes/schema/JsonText.h"
#include "scenes/schema/ObjectReader.h"
#include "scenes/room/ObjectSchema.h"
#include "scenes/room/PropBinder.h"

namespace room {

namespace {

constexpr float kFar = 5000.0f;  // no coordinate of a room lies beyond this
constexpr float kMaxMeasure = 2000.0f;
constexpr float kWallMargin = 40.0f;  // walls and windows stand just outside the floor area

using Need = ObjectReader::Need;

// The limits apply to Float and Int fields, with Int casting them to whole numbers; a Bool field
// ignores them.
struct ControllerField {
  const char* name;
  enum { Float, Int, Bool } kind;
  float min, max;
};

// The hole controller's values a room may set.
constexpr ControllerField kControllerFields[] = {
    {"maxDistance", ControllerField::Float, 10, 400}, {"topLimitDistance", ControllerField::Float, 10, 400},
    {"lastAngle", ControllerField::Float, 0, 89},     {"shootAngle", ControllerField::Float, 0, 89},
    {"cooldown", ControllerField::Float, 0, 10},      {"holePosY", ControllerField::Float, -100, 300},
    {"camReverse", ControllerField::Bool, 0, 1},      {"parSetPoint", ControllerField::Int, 1, 20},
};

// Call Root before Whole on the same Reader: Whole works on the values and the centre that Root
// stored.
class Reader {
 public:
  Reader(RoomDesc& room, SchemaErrors& errors) : room_(room), errors_(errors) {}

  void Root(const Json& j) {
    ObjectReader r(j, "", errors_);
    if (!r.IsObject()) return;
    int format = 0;
    // A different format is reported but does not stop the reading, so the file's other problems
    // are listed as well.
    if (r.Integer("format", format, Need::Required, 1, 1000) && format != RoomSchema::kFormat)
      errors_.Add("format", "this game reads format " + std::to_string(RoomSchema::kFormat) + ", the file is format " +
                                std::to_string(format));
    if (r.String("name", room_.name, Need::Required) && room_.name.empty()) errors_.Add("name", "must not be empty");
    r.Vec3("size", room_.size, Need::Required, 10, kMaxMeasure);
    kr::Vec2 centre(0.0f);
    r.Vec2("center", centre, Need::Optional, -kFar, kFar);
    centre_ = centre;
    room_.centre = centre;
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
    // The tee has no entry in the file; it is taken to be at (0, 0.5, 0), so the room must be
    // placed round the origin. With size.x 60, a centre.x of 35 leaves x 0 outside, since 35 is
    // more than the half size of 30.
    CheckInside("(tee)", kr::Vec3(0, 0.5f, 0), 0.0f);
    // Only top-level objects are tested, because a child's position is relative to its parent and
    // cannot be compared with the room's bounds directly.
    for (size_t i = 0; i < room_.objects.size(); ++i)
      CheckInside(room_.objects[i].jsonPath + ".position", room_.objects[i].position, kWallMargin);
    // Each angle has passed its own range of 0 to 89 by now, but the slider may end lower: with a
    // sliderMax of 60, a shootAngle of 70 gets through Root and is caught here.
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
      // The zero test comes before normalising, which would divide by the length. A good direction
      // is stored with length 1: (3, -4, 0) becomes (0.6, -0.8, 0).
      if (glm::length(room_.sunDirection) < 1e-4f)
        errors_.Add("lighting.sunDirection", "must not be zero");
      else if (room_.sunDirection.y >= 0)
        errors_.Add("lighting.sunDirection", "must point down (its y below 0)");
      else
        room_.sunDirection = glm::normalize(room_.sunDirection);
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
    // Null when the class is not registered; the fields are then checked against the table alone.
    // When it is registered, a field in the table that the class lacks is an error if the file
    // sets it.
    const kr::ClassInfo* registered = kr::Registry::Get().FindClass("GameController");
    for (const ControllerField& f : kControllerFields) {
      // A field the file leaves out adds nothing to room_.controller, so the list holds only what
      // the room sets itself.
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
        if (r.Number(f.name, v, Need::Optional, f.min, f.max))
          room_.controller.emplace_back(f.name, kr::Value::Float(v));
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
    ObjectSchema(errors_).ReadList(j, "objects", room_.objects);
  }

  // The margin widens the box on all sides, floor and ceiling included, and points on the edge
  // pass. p.z is measured from centre_.y because centre_ holds x and z. A size of (60, 30, 40)
  // round (0, 0) with a margin of 40 allows x from -70 to 70, y from -40 to 70 and z from -60 to
  // 60.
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
};

}  // namespace

// Works on a local room, so `out` keeps its old contents on failure. Pass in an empty `errors`:
// entries already there would skip the later checks and make even a good file fail. Text that does
// not parse ends the read at once, as there is nothing to check.
bool RoomSchema::Read(const std::string& text, RoomDesc& out, SchemaErrors& errors) {
  RoomDesc room;
  room.file = errors.File();
  Json j;
  if (!JsonText::Parse(text, j, errors)) return false;
  Reader reader(room, errors);
  reader.Root(j);
  // The whole-room checks would only repeat the problems above in other words.
  if (errors.Empty()) reader.Whole();
  // Names may be missing because of the problems above; references are only checked in a clean tree.
  PropBinder::Check(room, errors, errors.Empty());
  // Must follow PropBinder::Check: these rules pass over a reference whose object is not found,
  // counting on that check to have reported it.
  if (errors.Empty()) ReactivePropRules::Check(room, errors);
  if (!errors.Empty()) return false;
  out = std::move(room);
  return true;
}

}  // namespace room
