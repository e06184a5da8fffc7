// The room loader: broken files are refused with the file, the JSON path and the problem, and build
// nothing; a good file builds its nodes, grounds, colliders and props.
#include "scenes/room/RoomLoader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "RoomTestSupport.h"
#include "platform/core/Registry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/room/HoledBox.h"

using Json = nlohmann::json;
using roomtest::RoomFixture;

namespace {

// A prop as the game's will be: plain fields, a colour, references to room objects.
struct RoomTestLamp : kr::Component {
  float brightness = 1.0f;
  int bulbs = 1;
  kr::Color tint{1, 1, 1, 1};
  kr::Vec3 aim{0.0f};
  kr::Ref<kr::Node> target;
  std::vector<kr::Ref<kr::Node>> loads;
  kr::BoxCollider* blocker = nullptr;
  bool awokeWithFields = false;
  void Awake() override { awokeWithFields = brightness != 1.0f && target.Alive(); }
};

}  // namespace

KR_REGISTER(RoomTestLamp) {
  kr::RegisterClass<RoomTestLamp>("RoomTestLamp")
      .Field("brightness", &RoomTestLamp::brightness)
      .Field("bulbs", &RoomTestLamp::bulbs)
      .Field("tint", &RoomTestLamp::tint)
      .Field("aim", &RoomTestLamp::aim)
      .Field("target", &RoomTestLamp::target)
      .Field("loads", &RoomTestLamp::loads)
      .Field("blocker", &RoomTestLamp::blocker);
}

namespace {

const char* kFurniture = R"(
    {"name": "Sofa", "shape": "group", "position": [30, 0, 20], "rotation": [0, 90, 0], "children": [
      {"name": "Seat", "shape": "roundedBox", "position": [0, 4, 0], "size": [45, 8, 18], "radius": 2, "color": "#5577aa"},
      {"name": "Back", "shape": "roundedBox", "position": [0, 12, 7], "size": [45, 12, 4], "color": "#5577aa"}]},
    {"name": "Lamp", "shape": "cylinder", "position": [-30, 10, 30], "radius": 2, "height": 20, "layer": 9,
     "props": [{"class": "RoomTestLamp", "fields": {"brightness": 2.5, "bulbs": 3, "tint": "#ff8000", "aim": [0, 1, 0],
                "target": {"ref": "Sofa/Seat"}, "loads": [{"ref": "Sofa"}, {"ref": "Sofa/Back"}],
                "blocker": {"ref": "Sofa/Back", "component": "BoxCollider"}}}]},
    {"name": "Ghost", "shape": "sphere", "position": [-30, 3, -30], "radius": 3, "active": false},
    {"name": "Rug", "shape": "plane", "position": [0, 0.05, 60], "size": [40, 30], "ground": "rough", "pattern": "noise"},
    {"name": "Floor", "shape": "box", "position": [0, -1, 0], "size": [400, 2, 400], "ground": "fairway", "pattern": "planks"})";

std::string GoodRoom() {
  return roomtest::RoomText(kFurniture,
                            R"("aim": {"sliderMax": 70}, "controller": {"maxDistance": 140, "camReverse": true},)");
}

class RoomLoader : public RoomFixture {
 protected:
  void SetUp() override {
    krRegister_RoomTestLamp();
    RoomFixture::SetUp();
  }
};

struct BrokenCase {
  const char* what;
  std::function<void(Json&)> breakIt;
  const char* path;     // the JSON path the message must name
  const char* problem;  // words the message must contain
};

TEST_F(RoomLoader, RefusesBrokenFilesNamingFilePathAndProblemAndBuildsNothing) {
  const BrokenCase cases[] = {
      {"missing field", [](Json& j) { j.erase("gravity"); }, "gravity", "missing"},
      {"unknown key", [](Json& j) { j["gravty"] = 80; }, "gravty", "unknown key (did you mean \"gravity\"?)"},
      {"wrong type", [](Json& j) { j["objects"][2]["children"][0]["size"] = "big"; }, "objects[2].children[0].size",
       "expected an array of 3 numbers, got the string \"big\""},
      {"wrong item type", [](Json& j) { j["cup"]["position"][1] = true; }, "cup.position[1]", "expected a number"},
      {"out of range", [](Json& j) { j["gravity"] = 500; }, "gravity", "500 is out of range 20..200"},
      {"negative size", [](Json& j) { j["objects"][0]["size"][0] = -3; }, "objects[0].size[0]", "out of range"},
      {"unknown shape", [](Json& j) { j["objects"][3]["shape"] = "pyramid"; }, "objects[3].shape",
       "unknown value \"pyramid\"; expected one of group, box"},
      {"unknown ground", [](Json& j) { j["objects"][5]["ground"] = "lava"; }, "objects[5].ground",
       "unknown ground kind \"lava\""},
      {"unknown surface", [](Json& j) { j["objects"][5]["surface"] = "ice"; }, "objects[5].surface",
       "unknown surface \"ice\""},
      {"measure of another shape",
       [](Json& j) {
         j["objects"][4]["size"] = {1, 2, 3};
       },
       "objects[4].size", "not a measure of this shape (it takes radius)"},
      {"unknown prop class", [](Json& j) { j["objects"][3]["props"][0]["class"] = "Toaster"; },
       "objects[3].props[0].class", "unknown prop class \"Toaster\""},
      {"prop class that is no component", [](Json& j) { j["objects"][3]["props"][0]["class"] = "PhysicsMaterial"; },
       "objects[3].props[0].class", "not a component"},
      {"unknown prop field", [](Json& j) { j["objects"][3]["props"][0]["fields"]["brightnes"] = 1; },
       "objects[3].props[0].fields.brightnes", "unknown field \"brightnes\" of prop class RoomTestLamp"},
      {"prop field of the wrong type", [](Json& j) { j["objects"][3]["props"][0]["fields"]["bulbs"] = "three"; },
       "objects[3].props[0].fields.bulbs", "bad value for RoomTestLamp.bulbs"},
      {"reference to no object", [](Json& j) { j["objects"][3]["props"][0]["fields"]["target"]["ref"] = "Sofa/Arm"; },
       "objects[3].props[0].fields.target", "no object \"Sofa/Arm\""},
      {"reference to a missing component",
       [](Json& j) { j["objects"][3]["props"][0]["fields"]["blocker"]["ref"] = "Sofa"; },
       "objects[3].props[0].fields.blocker", "object \"Sofa\" has no BoxCollider"},
      {"ground off the ground layers", [](Json& j) { j["objects"][5]["layer"] = 0; }, "objects[5].layer",
       "layer 3, 6 or 8"},
      {"furniture on a ground layer", [](Json& j) { j["objects"][3]["layer"] = 3; }, "objects[3].layer",
       "for ground surfaces"},
      {"two objects of one name", [](Json& j) { j["objects"][3]["name"] = "Sofa"; }, "objects[3].name",
       "\"Sofa\" is used twice"},
      {"group with a look", [](Json& j) { j["objects"][2]["color"] = "#ffffff"; }, "objects[2].color",
       "a group has no shape of its own"},
      {"bad colour", [](Json& j) { j["objects"][2]["children"][1]["color"] = "#12345"; },
       "objects[2].children[1].color", "expected a colour"},
      {"corner radius too big", [](Json& j) { j["objects"][2]["children"][0]["radius"] = 5; },
       "objects[2].children[0].radius", "more than half the smallest side"},
      {"unknown controller field", [](Json& j) { j["controller"]["maxDistanse"] = 1; }, "controller.maxDistanse",
       "did you mean \"maxDistance\""},
      {"angle above the slider", [](Json& j) { j["controller"]["lastAngle"] = 75; }, "controller.lastAngle",
       "above the angle slider's maximum 70"},
      {"newer format", [](Json& j) { j["format"] = 2; }, "format", "this game reads format 1"},
      {"object outside the room",
       [](Json& j) {
         j["objects"][4]["position"] = {900, 3, 0};
       },
       "objects[4].position", "outside the room"},
      {"cup off its green", [](Json& j) { j["objects"][0]["ground"] = "fairway"; }, "cup.position",
       "must sit on a green"},
      {"cup above its green", [](Json& j) { j["cup"]["position"][1] = 0.8; }, "cup.position",
       "the cup's y is 0.8 but the top of objects[0] (\"CupMat\") under it is at 0.3"},
      {"cup at the edge of its green", [](Json& j) { j["cup"]["position"][0] = -131; }, "cup.position",
       "would break the edge of objects[0] (\"CupMat\")"},
      {"cup under a ball of wool",
       [](Json& j) {
         j["objects"].push_back(
             {{"name", "Wool"}, {"shape", "sphere"}, {"position", {-150, 0.8, -150}}, {"radius", 1}});
       },
       "cup.position", "objects[7] (\"Wool\") covers the cup"},
      {"round ground the ball could touch", [](Json& j) { j["objects"][4]["ground"] = "rough"; }, "objects[4].ground",
       "a ground the ball can touch must be a box, roundedBox, plane or wedge"},
      {"children that are no list", [](Json& j) { j["objects"][2]["children"] = 5; }, "objects[2].children",
       "expected an array of objects"},
  };
  for (const BrokenCase& c : cases) {
    Json j = Json::parse(GoodRoom());
    c.breakIt(j);
    RoomInfo info;
    info.file = "untouched";
    std::string error;
    kr::Scene broken("broken");
    EXPECT_FALSE(LoadRoomText(broken, j.dump(2), "rooms/broken.json", info, error)) << c.what;
    const std::string expected = std::string("rooms/broken.json: ") + c.path + ": ";
    EXPECT_NE(error.find(expected), std::string::npos) << c.what << "\n  wanted: " << expected << "\n  got: " << error;
    EXPECT_NE(error.find(c.problem), std::string::npos)
        << c.what << "\n  wanted: " << c.problem << "\n  got: " << error;
    EXPECT_EQ(broken.RootCount(), 0u) << c.what << ": something was built";
    EXPECT_EQ(info.file, "untouched") << c.what;
    EXPECT_EQ(info.root, nullptr) << c.what;
  }
}

TEST_F(RoomLoader, TextThatIsNoJsonOrNoRoomIsRefusedWithWhereItBroke) {
  struct TextCase {
    std::string text;
    const char* where;
    const char* problem;
  } cases[] = {
      {"{\n  \"format\": 1,\n  \"name\": \"x\",,\n}", "line 3, column 15", "not valid JSON"},
      {"", "line 1, column 1", "not valid JSON"},
      {"[1, 2]", "(top level)", "expected an object, got an array of 2"},
      {R"({"format": 1, "format": 1})", "format", "key appears twice"},
  };
  for (const TextCase& c : cases) {
    kr::Scene broken("broken");
    RoomInfo info;
    std::string error;
    EXPECT_FALSE(LoadRoomText(broken, c.text, "bad.json", info, error));
    EXPECT_NE(error.find(std::string("bad.json: ") + c.where + ": "), std::string::npos) << error;
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    EXPECT_EQ(broken.RootCount(), 0u);
  }
}

TEST_F(RoomLoader, EveryProblemOfAFileIsReportedOnItsOwnLine) {
  Json j = Json::parse(GoodRoom());
  j["gravity"] = "heavy";
  j["objects"][4]["radius"] = -1;
  j["lighting"] = {{"sunDirection", {0, 1, 0}}};
  std::string error;
  RoomInfo info;
  EXPECT_FALSE(LoadRoomText(*scene, j.dump(), "many.json", info, error));
  for (const char* line : {"many.json: gravity: expected a number", "many.json: objects[4].radius: -1 is out of range",
                           "many.json: lighting.sunDirection: must point down"})
    EXPECT_NE(error.find(line), std::string::npos) << error;
  EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 2) << error;
}

TEST_F(RoomLoader, TheManualsExampleRoomLoads) {
  std::ifstream in(KR_SOURCE_DIR "/docs/rooms.md");
  std::stringstream text;
  text << in.rdbuf();
  const std::string doc = text.str();
  const size_t start = doc.find("```json\n");
  ASSERT_NE(start, std::string::npos);
  const size_t end = doc.find("```", start + 8);
  ASSERT_NE(end, std::string::npos);
  RoomInfo info;
  std::string error;
  EXPECT_TRUE(LoadRoomText(*scene, doc.substr(start + 8, end - start - 8), "rooms.md", info, error)) << error;
  EXPECT_NE(info.root->Find("Bench/Seat"), nullptr);
}

TEST_F(RoomLoader, AMissingFileIsNamed) {
  RoomInfo info;
  std::string error;
  EXPECT_FALSE(LoadRoom(*scene, "NoSuchHole", info, error));
  EXPECT_NE(error.find("rooms/NoSuchHole.json: cannot open"), std::string::npos) << error;
  EXPECT_EQ(scene->RootCount(), 0u);
}

TEST_F(RoomLoader, BuildsTheRoomUnderOneRootWithGroundsFurnitureAndProps) {
  RoomInfo info;
  std::string error;
  ASSERT_TRUE(LoadRoomText(*scene, GoodRoom(), "good.json", info, error)) << error;
  ASSERT_EQ(scene->RootCount(), 1u);
  kr::Node* room = scene->GetRoot(0);
  EXPECT_EQ(room->name, "Room");
  EXPECT_EQ(info.root, room);
  EXPECT_EQ(info.file, "good.json");
  EXPECT_FLOAT_EQ(info.gravity, 80);
  EXPECT_FLOAT_EQ(kr::Physics::GetGravity().y, -80);
  EXPECT_FLOAT_EQ(info.angleSliderMax, 70);
  ASSERT_EQ(info.controller.size(), 2u);
  EXPECT_EQ(info.controller[0].first, "maxDistance");
  EXPECT_DOUBLE_EQ(info.controller[0].second.AsDouble(), 140);
  EXPECT_EQ(info.controller[1].first, "camReverse");
  EXPECT_TRUE(info.controller[1].second.b);

  // Grounds carry their tag and a ground layer; furniture neither.
  struct Expect {
    const char* path;
    const char* tag;
    int layer;
  } expects[] = {
      {"CupMat", "Green", 3}, {"Floor", "Normal", 3}, {"Rug", "Soft", 3}, {"Sofa/Seat", "", 0}, {"Lamp", "", 9}};
  for (const Expect& e : expects) {
    kr::Node* n = room->Find(e.path);
    ASSERT_NE(n, nullptr) << e.path;
    EXPECT_EQ(n->tag, e.tag) << e.path;
    EXPECT_EQ(n->layer, e.layer) << e.path;
  }

  // Children sit in their parent's frame: the sofa is turned a quarter, so its back lies along -x.
  kr::Vec3 back = room->Find("Sofa/Back")->GetPosition();
  EXPECT_NEAR(back.x, 37, 1e-3f);
  EXPECT_NEAR(back.y, 12, 1e-3f);
  EXPECT_NEAR(back.z, 20, 1e-3f);
  EXPECT_FALSE(room->Find("Ghost")->activeSelf());

  // The props got every field before they woke, references included.
  auto* lamp = room->Find("Lamp")->GetComponent<RoomTestLamp>();
  ASSERT_NE(lamp, nullptr);
  EXPECT_TRUE(lamp->awokeWithFields);
  EXPECT_FLOAT_EQ(lamp->brightness, 2.5f);
  EXPECT_EQ(lamp->bulbs, 3);
  EXPECT_NEAR(lamp->tint.g, 128.0f / 255, 1e-6f);
  EXPECT_EQ(lamp->aim, kr::Vec3(0, 1, 0));
  EXPECT_EQ(lamp->target.Get(), room->Find("Sofa/Seat"));
  ASSERT_EQ(lamp->loads.size(), 2u);
  EXPECT_EQ(lamp->loads[1].Get(), room->Find("Sofa/Back"));
  EXPECT_EQ(lamp->blocker, room->Find("Sofa/Back")->GetComponent<kr::BoxCollider>());

  // Plain furniture shares the interior material and keeps its colour in the mesh; grounds keep their own look.
  auto* seat = room->Find("Sofa/Seat")->GetComponent<kr::MeshRenderer>();
  EXPECT_EQ(seat->GetSharedMaterial(), info.interiorMaterial);
  ASSERT_FALSE(seat->mesh->Data().colors.empty());
  EXPECT_NEAR(seat->mesh->Data().colors[0].z, 0xaa / 255.0f, 1e-6f);
  auto* floor = room->Find("Floor")->GetComponent<kr::MeshRenderer>();
  EXPECT_NE(floor->GetSharedMaterial(), info.interiorMaterial);
  EXPECT_EQ(floor->GetSharedMaterial()->pattern, kr::SurfacePattern::Planks);

  // The cup goes through the mat and the floor: both are built of boxes round a hole, and the turned
  // ones on child nodes read as the same ground.
  for (const char* cut : {"CupMat", "Floor"}) {
    kr::Node* n = room->Find(cut);
    EXPECT_EQ(n->GetComponentsInChildren<kr::BoxCollider>().size(), 4u + room::HoledBox::kPieceSegments) << cut;
    EXPECT_TRUE(n->GetComponentsInChildren<kr::MeshCollider>().empty()) << cut;
    for (size_t i = 0; i < n->ChildCount(); ++i) {
      EXPECT_EQ(n->GetChild(i)->tag, n->tag) << cut;
      EXPECT_EQ(n->GetChild(i)->layer, n->layer) << cut;
    }
  }
  EXPECT_EQ(room->Find("Under")->GetComponentsInChildren<kr::BoxCollider>().size(),
            4u + room::HoledBox::kPieceSegments);
  EXPECT_EQ(room->Find("Rug")->GetComponentsInChildren<kr::BoxCollider>().size(), 1u);
}

}  // namespace
