// Furniture between the camera and the ball fades to half transparent as one piece and comes back when
// it leaves the camera's volume; glass, water and the no-fade layer keep their look; nothing fades while
// the camera is off the ball (overview, opening flight).
#include "props/CameraTrigger.h"

#include "platform/render/MeshRenderer.h"
#include "props/ReactiveRoom.h"

using kr::Vec3;
using reactivetest::ReactiveRoom;

namespace {

class Fade : public ReactiveRoom {
 protected:
  void SetUp() override {
    ReactiveRoom::SetUp();
    LoadDen();
    trigger = gc->mainCam->GetNode()->GetComponentInChildren<CameraTrigger>();
    ASSERT_NE(trigger, nullptr);
    shelf = Find("Shelf");
    board = Find("Shelf/Board")->GetComponent<kr::MeshRenderer>();
    glass = Find("Shelf/Glass")->GetComponent<kr::MeshRenderer>();
    back = Find("Shelf/Back")->GetComponent<kr::MeshRenderer>();
    ASSERT_TRUE(board && glass && back);
    glassLook = glass->GetSharedMaterial();
    ASSERT_TRUE(gc->cam->IsEnabled());
  }
  bool Faded() const {
    return trigger->enterList.size() == 1 && trigger->enterList[0] == shelf; }
  // The shelf stands between the tee and the camera behind it; moved aside it hides nothing.
  void MoveShelfAside() { shelf->SetPosition(Vec3(40, 0, -10)); }
  void PutShelfBack() { shelf->SetPosition(Vec3(0, 0, -10)); }

  CameraTrigger* trigger = nullptr;
  kr::Node* shelf = nullptr;
  kr::MeshRenderer *board = nullptr, *glass = nullptr, *back = nullptr;
  std::shared_ptr<kr::Material> glassLook;
};

}  // namespace

TEST_F(Fade, FurnitureHidingTheBallFadesToHalfAndBack) {
  ASSERT_TRUE(Until([&] { return Faded(); }, 2.0f)) << "the shelf is on the line from the camera to the ball";
  auto material = board->GetSharedMaterial();
  ASSERT_TRUE(material->IsTransparent());
  EXPECT_TRUE(material->solidShadow) << "a faded piece still casts its shadow";
  Seconds(0.25f);
  EXPECT_GT(material->GetAlpha(), 0.55f);
  EXPECT_LT(material->GetAlpha(), 0.95f);
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(material->GetAlpha(), 0.5f);
  EXPECT_EQ(glass->GetSharedMaterial(), glassLook) << "glass keeps its own look";
  EXPECT_EQ(back->GetSharedMaterial(), trigger->interiorNormal) << "layer 9 is left alone";
  EXPECT_EQ(trigger->interiorFade->GetAlpha(), 1.0f) << "the template is copied, never changed";

  MoveShelfAside();
  ASSERT_TRUE(Until([&] { return trigger->enterList.empty(); }, 0.5f));
  Seconds(0.25f);
  EXPECT_GT(material->GetAlpha(), 0.55f);
  EXPECT_EQ(board->GetSharedMaterial(), material) << "fades back before it is handed back";
  Seconds(0.35f);
  EXPECT_EQ(board->GetSharedMaterial(), trigger->interiorNormal);
  EXPECT_FALSE(board->GetSharedMaterial()->IsTransparent());
}

TEST_F(Fade, AUnitThatComesBackWhileFadingInKeepsItsNewFade) {
  ASSERT_TRUE(Until([&] { return Faded(); }, 2.0f));
  Seconds(0.6f);
  MoveShelfAside();
  ASSERT_TRUE(Until([&] { return trigger->enterList.empty(); }, 0.5f));
  Seconds(0.1f);
  PutShelfBack();
  ASSERT_TRUE(Until([&] { return Faded(); }, 0.5f));
  auto second = board->GetSharedMaterial();
  Seconds(1.0f);
  EXPECT_EQ(board->GetSharedMaterial(), second) << "the first exit's end does not undo the second fade";
  EXPECT_FLOAT_EQ(second->GetAlpha(), 0.5f);
}

TEST_F(Fade, APieceBesideTheLineOfSightStaysOpaqueThoughItGrazesTheVolume) {
  // 6 to the side, the shelf's board reaches to 1 from the line: inside the volume's half-width of 3.
  shelf->SetPosition(Vec3(6, 0, -10));
  Seconds(0.5f);
  EXPECT_TRUE(trigger->enterList.empty());
  EXPECT_EQ(board->GetSharedMaterial(), trigger->interiorNormal);
  // Slid onto the line while it stays in the volume, it fades.
  shelf->SetPosition(Vec3(2, 0, -10));
  ASSERT_TRUE(Until([&] { return Faded(); }, 0.5f));
}

TEST_F(Fade, NothingFadesWhileTheCameraIsOffTheBall) {
  MoveShelfAside();
  Seconds(0.3f);
  ASSERT_TRUE(trigger->enterList.empty());
  gc->cam->SetEnabled(false);  // as the overview and the opening flight have it
  PutShelfBack();
  Seconds(0.5f);
  EXPECT_TRUE(trigger->enterList.empty());
  EXPECT_EQ(board->GetSharedMaterial(), trigger->interiorNormal);
}

TEST(CameraTriggerUnits, FurnitureIsGroupedByTopLevelNodesAndInHoleTenByAreas) {
  kr::Engine::Get().Reset();
  kr::Scene scene("units");
  kr::Node* controller = scene.CreateNode("GameController");
  auto* gc = controller->AddComponent<GameController>();
  GameController::In = gc;
  kr::Node* room = scene.CreateNode("Room");
  kr::Node* area = room->CreateChild("LivingArea");
  kr::Node* sofa = area->CreateChild("Sofa");
  kr::Node* seat = sofa->CreateChild("Seat");
  kr::Node* lamp = room->CreateChild("Lamp");
  struct Case {
    int hole;
    kr::Node* collider;
    kr::Node* unit;
  } cases[] = {{1, seat, area}, {1, lamp, lamp}, {10, seat, sofa}, {10, lamp, lamp}, {1, room, nullptr}};
  for (const Case& c : cases) {
    gc->holeNumber = c.hole;
    EXPECT_EQ(CameraTrigger::UnitOf(c.collider), c.unit) << "hole " << c.hole << ", " << c.collider->name;
  }
  kr::Engine::Get().Reset();
}
