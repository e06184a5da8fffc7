// Prop field values in a room file are checked on components that sit on no node: a bad value is a
// schema error naming the file, the object and the field, and checking never crashes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "RoomTestSupport.h"
#include "platform/core/Registry.h"
#include "scenes/room/RoomSchema.h"
#include "scenes/schema/SchemaErrors.h"

namespace {

struct RoomRangeProbe : kr::Component {
  int count = 0;
  float level = 0;
  uint8_t small = 0;
};

}  // namespace

KR_REGISTER(RoomRangeProbe) {
  kr::RegisterClass<RoomRangeProbe>("RoomRangeProbe")
      .Field("count", &RoomRangeProbe::count)
      .Field("level", &RoomRangeProbe::level)
      .Field("small", &RoomRangeProbe::small);
}

namespace {

// The errors of a room whose one extra object "Crate" carries a prop of `cls` with `fields`.
std::string Check(const std::string& cls, const std::string& fields) {
  krRegister_RoomRangeProbe();
  const std::string crate = R"({"name": "Crate", "shape": "box", "position": [0, 5, 0], "size": [4, 4, 4],
      "props": [{"class": ")" + cls + R"(", "fields": )" + fields + "}]}";
  room::RoomDesc desc;
  schema::SchemaErrors errors("rooms/props.json");
  room::RoomSchema::Read(roomtest::RoomText(crate), desc, errors);
  return errors.Text();
}

TEST(RoomPropValues, BadValuesAreSchemaErrorsNamingFileObjectAndField) {
  struct Case {
    const char* cls;
    const char* fields;
    const char* field;
    const char* problem;
  };
  const Case cases[] = {
      {"Rigidbody", R"({"mass": 0})", "mass", "mass must be a positive number"},
      {"Rigidbody", R"({"mass": -2.5})", "mass", "mass must be a positive number"},
      {"Rigidbody", R"({"drag": -1})", "drag", "drag must be zero or more"},
      {"Rigidbody", R"({"angularDrag": -1})", "angularDrag", "angularDrag must be zero or more"},
      {"CapsuleCollider", R"({"axis": 7})", "axis", "7 is not a value of CapsuleAxis (X, Y, Z)"},
      {"CapsuleCollider", R"({"axis": -1})", "axis", "-1 is not a value of CapsuleAxis"},
      {"CapsuleCollider", R"({"axis": "W"})", "axis", "\"W\" is not a value of CapsuleAxis"},
      {"RoomRangeProbe", R"({"count": 4294967297})", "count", "4294967297 is out of range"},
      {"RoomRangeProbe", R"({"count": 2147483648})", "count", "2147483648 is out of range"},
      {"RoomRangeProbe", R"({"count": 1e30})", "count", "1e+30 is out of range"},
      {"RoomRangeProbe", R"({"count": 18446744073709551615})", "count", "18446744073709551615 is out of range"},
      {"RoomRangeProbe", R"({"small": 256})", "small", "256 is out of range 0..255"},
      {"RoomRangeProbe", R"({"small": -1})", "small", "-1 is out of range 0..255"},
      {"RoomRangeProbe", R"({"level": 1e300})", "level", "1e+300 is out of range for a 32-bit float"},
  };
  for (const Case& c : cases) {
    const std::string errors = Check(c.cls, c.fields);
    const std::string where = std::string("rooms/props.json: objects[2].props[0].fields.") + c.field + ": ";
    EXPECT_NE(errors.find(where), std::string::npos) << c.fields << "\n  got: " << errors;
    // Past every field's range the value is refused as it is read, before any field is looked at.
    if (std::string(c.problem).find("18446744073709551615") == std::string::npos) {
      EXPECT_NE(errors.find("on \"Crate\""), std::string::npos) << c.fields << "\n  got: " << errors;
    }
    EXPECT_NE(errors.find(c.problem), std::string::npos) << c.fields << "\n  wanted: " << c.problem
                                                         << "\n  got: " << errors;
  }
}

TEST(RoomPropValues, GoodValuesAtTheEdgesOfTheirRangePass) {
  const std::pair<const char*, const char*> cases[] = {
      {"Rigidbody", R"({"mass": 0.001, "drag": 0, "angularDrag": 0})"},
      {"CapsuleCollider", R"({"axis": 2})"},
      {"CapsuleCollider", R"({"axis": "X"})"},
      {"RoomRangeProbe", R"({"count": 2147483647, "small": 255, "level": -3e38})"},
      {"RoomRangeProbe", R"({"count": -2147483648, "small": 0})"},
      {"ScrollRect", R"({"verticalNormalizedPosition": 0.5, "scrollSensitivity": 2})"},
  };
  for (auto& [cls, fields] : cases) EXPECT_EQ(Check(cls, fields), "") << cls << " " << fields;
}

// What the room check does to a prop, done to every component class a room could create: each
// field is read, written back, and written with values of the wrong kind or range, on an
// instance that has no node. None of it may crash; a value just read must be accepted again.
TEST(RoomPropValues, EveryComponentFieldCanBeCheckedWithoutANode) {
  const kr::Value odd[] = {kr::Value::Int(0),
                           kr::Value::Int(-1),
                           kr::Value::Int(7),
                           kr::Value::Int(4294967297),
                           kr::Value::Float(1e30, false),
                           kr::Value::Float(std::nan(""), false),
                           kr::Value::String("x"),
                           kr::Value::None(),
                           kr::Value::Vector(kr::Vec3(0.0f))};
  for (const std::string& name : kr::Registry::Get().ClassNames()) {
    const kr::ClassInfo* cls = kr::Registry::Get().FindClass(name);
    if (!cls->isComponent || !cls->factory) continue;
    std::unique_ptr<kr::Component> scratch = cls->factory();
    for (const kr::ClassInfo* c = cls; c; c = c->baseName.empty() ? nullptr : kr::Registry::Get().FindClass(c->baseName)) {
      void* self = c->cast(scratch.get());
      ASSERT_NE(self, nullptr) << name << " as " << c->name;
      for (auto& [fieldName, field] : c->fields) {
        if (field.isStatic) continue;
        SCOPED_TRACE(name + "." + fieldName);
        const kr::Value current = field.get(self);
        if (!field.set) continue;
        std::string why;
        EXPECT_TRUE(field.set(self, current, why)) << why;
        for (const kr::Value& v : odd) {
          why.clear();
          field.set(self, v, why);
        }
      }
    }
  }
}

}  // namespace
