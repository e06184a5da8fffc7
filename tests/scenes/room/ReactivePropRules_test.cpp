// A room's reactive props and prop sounds are refused, naming the file and where, when what they sit on
// or refer to cannot work: no collider to hear a hit, no crack template, a sound template that cannot play.
#include <gtest/gtest.h>

#include "RoomTestSupport.h"
#include "scenes/room/RoomSchema.h"
#include "scenes/schema/SchemaErrors.h"

namespace {

// Gives the reader's messages as one text, empty when the room is accepted. The result of Read is
// not needed, as the text alone tells the two apart. The path is only a label for the messages,
// and no file is opened.
std::string Errors(const std::string& objects) {
  room::RoomDesc desc;
  schema::SchemaErrors errors("rooms/props.json");
  room::RoomSchema::Read(roomtest::RoomText(objects), desc, errors);
  return errors.Text();
}

// A sound template that meets every rule: inactive, with both an AudioSource and a SeController.
// As a child of the crate it is reached by the reference "Crate/Knock", so its name must match the
// one used there.
const char* kTemplate = R"({"name": "Knock", "shape": "group", "active": false,
    "props": [{"class": "AudioSource", "fields": {"clip": "thud"}}, {"class": "SeController", "fields": {}}]})";

// `children` is pasted between the brackets as raw JSON, so an empty string gives an empty list.
// The collider can be set to "none" to break that rule alone.
std::string Screen(const std::string& children, const std::string& collider = "solid") {
  return R"({"name": "Tv", "shape": "box", "position": [0, 10, 40], "size": [16, 10, 1], "collider": ")" + collider +
         R"(", "props": [{"class": "CrackScreen", "fields": {}}], "children": [)" + children + "]}";
}

// `fields` must be a whole JSON object, "{}" when there is nothing to set, because it stands
// directly after its key.
std::string Crate(const std::string& fields, const std::string& children, const std::string& collider = "solid") {
  return R"({"name": "Crate", "shape": "box", "collider": ")" + collider + R"(", "position": [20, 3, 40], "size": [6, 6, 6],
      "props": [{"class": "SeManager", "fields": )" + fields + R"(}], "children": [)" + children + "]}";
}

}  // namespace

TEST(ReactivePropRules, WorkingPropsPass) {
  // The crack template is an inactive group with a Decal, and it has to be the screen's first
  // child.
  const std::string crack = R"({"name": "Crack", "shape": "group", "active": false,
      "props": [{"class": "Decal", "fields": {"size": [4, 4, 1]}}]})";
  EXPECT_EQ(Errors(Screen(crack) + ",\n" + Crate(R"({"seObjectColBall": {"ref": "Crate/Knock"}})", kTemplate)), "");
  // A ramp's collider is a part on a node of its own, and hears for the ramp; any of the game's clips plays.
  EXPECT_EQ(Errors(R"({"name": "Ramp", "shape": "wedge", "position": [0, 2, 40], "size": [8, 4, 20],
      "props": [{"class": "SeManager", "fields": {"seObjectColBall": {"ref": "Ramp/Knock"}}}],
      "children": [{"name": "Knock", "shape": "group", "active": false,
        "props": [{"class": "AudioSource", "fields": {"clip": "tock"}}, {"class": "SeController", "fields": {}}]}]})"),
            "");
}

TEST(ReactivePropRules, PropsThatCannotWorkAreRefusedWithWhereAndWhy) {
  // The rows for the screen share this Decal, so that a template differs from a good one only in
  // the rule being tried.
  const std::string decal = R"("props": [{"class": "Decal", "fields": {}}])";
  // Each row breaks a rule and expects the message for it. The second leaves out "active": false,
  // while the third has a proper template but no collider, so only the missing collider can be
  // reported. The crate rows do the same: one lacks the AudioSource, one is not inactive, and one
  // has a good template on a crate without a collider. The index 2 in the expected places counts
  // the objects that the shared room text puts first.
  struct Case {
    std::string objects;
    const char* says;
  } cases[] = {
      {Screen(""), "objects[2].children: the first child of the CrackScreen \"Tv\" must be the crack template"},
      {Screen(R"({"name": "Crack", "shape": "group", )" + decal + "}"), "must be the crack template: an inactive"},
      {Screen(R"({"name": "Crack", "shape": "group", "active": false, )" + decal + "}", "none"),
       "objects[2].props[0].class: CrackScreen on \"Tv\" hears nothing: its object has no collider"},
      {Crate(R"({"seObjectColBall": {"ref": "Crate/Knock"}})",
             R"({"name": "Knock", "shape": "group", "active": false, "props": [{"class": "SeController", "fields": {}}]})"),
       "objects[2].props[0].fields.seObjectColBall: the sound template \"Crate/Knock\" needs an AudioSource and a SeController"},
      {Crate(R"({"seObjectVel": {"ref": "Crate/Knock"}})",
             R"({"name": "Knock", "shape": "group", "props": [{"class": "AudioSource", "fields": {}},
                 {"class": "SeController", "fields": {}}]})"),
       "fields.seObjectVel: the sound template \"Crate/Knock\" must be inactive"},
      {Crate("{}", kTemplate, "none"), "SeManager on \"Crate\" hears nothing"},
      {R"({"name": "Hideout", "shape": "box", "position": [0, 3, 40], "size": [6, 6, 6],
           "props": [{"class": "SurpriseController", "fields": {}}]})",
       "SurpriseController on \"Hideout\" needs its object to be a trigger volume"},
      {R"({"name": "Chimes", "shape": "box", "position": [0, 3, 40], "size": [6, 6, 6],
           "props": [{"class": "SoundObject", "fields": {}}]})",
       "SoundObject on \"Chimes\" has no AudioSource props of its own"},
  };
  for (const Case& c : cases) {
    std::string e = Errors(c.objects);
    // The file name and the reason are looked for separately, so a row may give only the part of
    // the message that matters, and other messages beside it do no harm.
    EXPECT_NE(e.find(std::string("rooms/props.json: ")), std::string::npos) << e;
    EXPECT_NE(e.find(c.says), std::string::npos) << "wanted: " << c.says << "\ngot: " << e;
  }
}
