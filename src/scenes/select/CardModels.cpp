/*
 * Builds every card as a tree of nodes under the one passed in, with the stand's top at y = 0 and
 * fronts facing negative z, where the select camera stands. The house and advert cards are put
 * together from fixed sizes through Part, which creates each mesh node, and the helpers layered on
 * it. HoleCard instead loads a real room, hides what blocks the view and shrinks it onto the
 * stand. Positions are centres, so a size and its position have to change together.
 */
#include "scenes/select/CardModels.h"

#include <filesystem>
#include <limits>

#include "platform/core/AssetFolder.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "scenes/room/RoomLoader.h"

using kr::Color;
using kr::Node;
using kr::Vec3;

namespace {

// The mesh is taken by value so it can be moved into the shared mesh, and each call makes its own
// material, so recolouring one part leaves the others alone.
Node* Part(Node* parent, const std::string& name, kr::MeshData mesh, const Color& color, const Vec3& pos,
           const Vec3& euler = Vec3(0.0f)) {
  Node* n = parent->CreateChild(name);
  n->SetLocalPosition(pos);
  n->SetLocalEulerAngles(euler);
  n->AddComponent<kr::MeshRenderer>(kr::Mesh::Create(std::move(mesh), name), std::make_shared<kr::Material>(color));
  return n;
}

// The corner radius follows the thinnest side, so it can never exceed half of it: 9 x 6 x 7 walls
// get 0.72, a door 0.3 deep gets 0.036.
Node* Box(Node* p, const std::string& name, const Vec3& size, const Color& c, const Vec3& pos,
          const Vec3& euler = Vec3(0.0f)) {
  return Part(p, name, kr::Primitives::RoundedBox(size, std::min({size.x, size.y, size.z}) * 0.12f, 2), c, pos, euler);
}

const Color kPlate(0.93f, 0.89f, 0.80f, 1);
const Color kGrass(0.45f, 0.72f, 0.38f, 1);
const Color kWindow(0.62f, 0.84f, 0.95f, 1);
const Color kDoor(0.50f, 0.30f, 0.18f, 1);
const Color kWhiteWall(0.97f, 0.95f, 0.90f, 1);

void Stand(Node* card, float radius) {
  Part(card, "Stand", kr::Primitives::Cylinder(radius, 0.8f, 48), kPlate, Vec3(0, -0.4f, 0));
  // The lawn spans y -0.05 to 0.15, so its underside is sunk in the plate rather than lying level
  // with the plate's top.
  Part(card, "Lawn", kr::Primitives::Cylinder(radius - 0.6f, 0.2f, 48), kGrass, Vec3(0, 0.05f, 0));
}

// A pitched roof along x: two tilted slabs meeting at the ridge.
void Roof(Node* p, const std::string& name, float width, float depth, float baseY, const Color& c) {
  float half = depth / 2;
  float slope = 35.0f;
  // Each slab covers half the depth, so along the slope it needs half / cos 35°, plus 0.6 shared
  // between the eaves and an overlap at the ridge. A depth of 7 gives half 3.5, a length of about
  // 4.87 and a rise of about 2.45.
  float len = half / std::cos(slope * kr::kPi / 180.0f) + 0.6f;
  float rise = half * std::tan(slope * kr::kPi / 180.0f);
  // Centred halfway up the rise and halfway out, the slabs tilt opposite ways so their upper ends
  // meet over z = 0.
  Box(p, name + "Front", Vec3(width + 1.0f, 0.5f, len), c, Vec3(0, baseY + rise / 2, -half / 2), Vec3(slope, 0, 0));
  Box(p, name + "Back", Vec3(width + 1.0f, 0.5f, len), c, Vec3(0, baseY + rise / 2, half / 2), Vec3(-slope, 0, 0));
}

void Windows(Node* p, const std::string& name, int count, float width, float y, float z, float size) {
  for (int i = 0; i < count; ++i) {
    // `width` runs between the centres of the outer windows, not their edges: 3 windows over 7.6
    // stand at -3.8, 0 and 3.8. A single window is centred, which also avoids dividing by count -
    // 1 = 0.
    float x = count == 1 ? 0.0f : -width / 2 + width * static_cast<float>(i) / static_cast<float>(count - 1);
    Box(p, name + std::to_string(i), Vec3(size, size, 0.3f), kWindow, Vec3(x, y, z));
  }
}

}  // namespace

namespace CardModels {

void SmallHouse(Node* card) {
  Stand(card, 9.0f);
  Box(card, "Walls", Vec3(9, 6, 7), Color(1.0f, 0.85f, 0.62f, 1), Vec3(0, 3.2f, 0));
  // The roof's base is the top of the walls: 6 high and centred at 3.2, they end at 6.2. The other
  // houses pair their numbers the same way.
  Roof(card, "Roof", 9, 7, 6.2f, Color(0.85f, 0.33f, 0.26f, 1));
  // The walls' front is at z = -3.5 and the door spans -3.7 to -3.4, so it stands out by 0.2 with
  // its back buried in the wall.
  Box(card, "Door", Vec3(1.8f, 3.2f, 0.3f), kDoor, Vec3(0, 1.8f, -3.55f));
  Windows(card, "Window", 2, 5.2f, 3.8f, -3.55f, 1.6f);
  Box(card, "Chimney", Vec3(1.2f, 2.6f, 1.2f), Color(0.6f, 0.4f, 0.35f, 1), Vec3(2.6f, 8.4f, 1.2f));
  Part(card, "Tree", kr::Primitives::Sphere(1.8f, 16, 10), Color(0.30f, 0.62f, 0.30f, 1), Vec3(-6, 3.2f, -1));
  Part(card, "Trunk", kr::Primitives::Cylinder(0.35f, 2.2f, 10), kDoor, Vec3(-6, 1.1f, -1));
}

void BigHouse(Node* card) {
  Stand(card, 10.5f);
  Box(card, "Walls", Vec3(12, 9, 8), Color(0.72f, 0.82f, 0.93f, 1), Vec3(0, 4.6f, 0));
  Roof(card, "Roof", 12, 8, 9.1f, Color(0.35f, 0.38f, 0.50f, 1));
  // Spans x 5.8 to 10.8, overlapping the house wall at x = 6 by 0.2 so no gap shows between them.
  Box(card, "Garage", Vec3(5, 5, 7), Color(0.66f, 0.76f, 0.88f, 1), Vec3(8.3f, 2.6f, 0.4f));
  Box(card, "GarageDoor", Vec3(3.8f, 3.4f, 0.3f), kWhiteWall, Vec3(8.3f, 1.9f, -3.15f));
  Box(card, "Door", Vec3(1.8f, 3.2f, 0.3f), kDoor, Vec3(0, 1.8f, -4.05f));
  Windows(card, "WindowLow", 2, 7.0f, 3.0f, -4.05f, 1.7f);
  Windows(card, "WindowHigh", 3, 7.6f, 6.8f, -4.05f, 1.7f);
  Box(card, "Chimney", Vec3(1.2f, 3.0f, 1.2f), Color(0.55f, 0.45f, 0.42f, 1), Vec3(-3.5f, 12.0f, 1.5f));
}

void Mansion(Node* card) {
  // The widest card: kept a little smaller so its towers stay clear of the name.
  card = card->CreateChild("Model");
  // The scale sits on a child, leaving the card node's own transform untouched; from here on
  // `card` means that child.
  card->SetLocalScale(Vec3(0.85f));
  Stand(card, 12.0f);
  const Color wall(0.98f, 0.93f, 0.82f, 1);
  const Color roof(0.28f, 0.45f, 0.40f, 1);
  Box(card, "Hall", Vec3(9, 11, 8), wall, Vec3(0, 5.6f, 0));
  Roof(card, "HallRoof", 9, 8, 11.1f, roof);
  for (int side : {-1, 1}) {
    std::string s = side < 0 ? "West" : "East";
    // Each wing spans 4.5 to 10.5 from the middle, so its inner side meets the hall, which is 9
    // wide.
    Box(card, s + "Wing", Vec3(6, 8, 7), wall, Vec3(side * 7.5f, 4.1f, 0.5f));
    Roof(card, s + "WingRoof", 6, 7, 8.1f, roof);
    Windows(card, s + "Window", 2, 3.0f, 4.6f, -3.05f + 0.5f, 1.4f);
    Part(card, s + "Tower", kr::Primitives::Cylinder(1.4f, 12, 20), wall, Vec3(side * 10.8f, 6.2f, -2.6f));
    Part(card, s + "Spire", kr::Primitives::Cone(1.8f, 3.2f, 20), roof, Vec3(side * 10.8f, 12.2f, -2.6f));
  }
  // Columns stand at x = -3, -1, 1 and 3; their tops at y = 6.2 reach 0.1 into the porch slab,
  // which starts at 6.1.
  for (int i = 0; i < 4; ++i)
    Part(card, "Column" + std::to_string(i), kr::Primitives::Cylinder(0.4f, 6, 12), kWhiteWall,
         Vec3(-3.0f + 2.0f * static_cast<float>(i), 3.2f, -4.8f));
  Box(card, "Porch", Vec3(8.4f, 0.6f, 2.0f), kWhiteWall, Vec3(0, 6.4f, -4.6f));
  Box(card, "Door", Vec3(2.0f, 3.6f, 0.3f), Color(0.45f, 0.25f, 0.15f, 1), Vec3(0, 2.0f, -4.05f));
  Windows(card, "HallWindow", 3, 5.0f, 8.4f, -4.05f, 1.4f);
  Part(card, "Fountain", kr::Primitives::Cylinder(1.6f, 0.8f, 24), Color(0.55f, 0.78f, 0.95f, 1), Vec3(0, 0.5f, -8.5f));
}

void NoAds(Node* card) {
  Stand(card, 8.5f);
  Box(card, "Board", Vec3(11, 7.5f, 0.8f), kWhiteWall, Vec3(0, 5.2f, 0));
  // Each layer's front is nearer the camera than the last: board -0.4, screen -0.65, lines -0.8,
  // then the ring and bar around -1.0.
  Box(card, "Screen", Vec3(9.6f, 6.0f, 0.3f), Color(0.98f, 0.82f, 0.35f, 1), Vec3(0, 5.2f, -0.5f));
  Box(card, "Line0", Vec3(6.0f, 0.8f, 0.2f), Color(0.9f, 0.5f, 0.2f, 1), Vec3(-0.6f, 6.4f, -0.7f));
  Box(card, "Line1", Vec3(4.0f, 0.8f, 0.2f), Color(0.9f, 0.5f, 0.2f, 1), Vec3(-1.6f, 4.6f, -0.7f));
  Box(card, "Leg", Vec3(0.8f, 1.6f, 0.8f), kPlate, Vec3(0, 0.8f, 0));
  const Color red(0.88f, 0.16f, 0.14f, 1);
  Part(card, "NoRing", kr::Primitives::Torus(3.6f, 0.45f, 40, 10), red, Vec3(0, 5.2f, -1.0f), Vec3(90, 0, 0));
  // The length is twice the ring's radius of 3.6, so the tilted bar ends inside the ring's tube.
  Box(card, "NoBar", Vec3(7.2f, 0.9f, 0.4f), red, Vec3(0, 5.2f, -1.0f), Vec3(0, 0, 45));
}

// False has two meanings: with no room file the card gets the board, while a file that fails to
// load is logged and the card gets no board.
bool HoleCard(kr::Scene& scene, Node* card, const std::string& sceneName) {
  Part(card, "Stand", kr::Primitives::Cylinder(10.5f, 0.8f, 48), kPlate, Vec3(0, -0.4f, 0));
  if (!std::filesystem::exists(kr::AssetFolder::File("rooms/" + sceneName + ".json"))) {
    // A board for the holes still to be built: stripes, a cone, and no room.
    Box(card, "Board", Vec3(12, 6, 0.8f), Color(0.35f, 0.36f, 0.40f, 1), Vec3(0, 3.6f, 0));
    // Stripes run from x = -4 to 4 in steps of 2, yellow on even indices and black on odd.
    for (int i = 0; i < 5; ++i)
      Box(card, "Stripe" + std::to_string(i), Vec3(1.4f, 7.0f, 0.2f),
          i % 2 ? Color(0.12f, 0.12f, 0.12f, 1) : Color(1.0f, 0.82f, 0.15f, 1), Vec3(-4.0f + 2.0f * static_cast<float>(i), 3.6f, -0.5f),
          Vec3(0, 0, 40));
    Part(card, "Cone", kr::Primitives::Cone(1.6f, 4.0f, 20), Color(1.0f, 0.45f, 0.1f, 1), Vec3(4.5f, 2.0f, -4));
    return false;
  }
  RoomInfo info;
  std::string error;
  if (!LoadRoom(scene, sceneName, info, error) || !info.root) {
    kr::Log::Error("Hole card " + sceneName + ": " + error);
    return false;
  }
  Node* room = info.root;
  // The ceiling and the wall on the camera's side would hide the room.
  float nearest = std::numeric_limits<float>::max();
  Node* nearWall = nullptr;
  for (Node* n : room->GetChildren()) {
    if (n->name == "Ceiling") n->SetActive(false);
    // rfind from position 0 is a "starts with" test. World z is compared while the room is still
    // where the loader left it, before the card's transforms apply; on a tie the first wall is
    // kept.
    if (n->name.rfind("Wall", 0) == 0 && n->GetPosition().z < nearest) {
      nearest = n->GetPosition().z;
      nearWall = n;
    }
  }
  if (nearWall) nearWall->SetActive(false);
  kr::Vec3 centre = (info.roomMin + info.roomMax) * 0.5f;
  kr::Vec3 extent = info.roomMax - info.roomMin;
  // The longer horizontal side becomes 13.5, so a 27 x 18 room gets scale 0.5 and ends up 13.5 x
  // 9. Even a square room has a diagonal of about 19.1, inside the stand's diameter of 21. Height
  // plays no part.
  float scale = 13.5f / std::max(extent.x, extent.z);
  // ComingSoonLabel looks for a child of this name to tell a built hole from an unbuilt one. The
  // holder carries the scale, so the room's offset below is in unscaled room units.
  Node* holder = card->CreateChild("Room");
  holder->SetLocalScale(Vec3(scale));
  room->SetParent(holder, false);
  // Its floor's underside a little above the stand's top, or the two fight over the same depth.
  room->SetLocalPosition(Vec3(-centre.x, -info.roomMin.y + 0.5f, -centre.z));
  // At this scale the shadow map's texels stripe the floor; the small room is lit without them.
  for (kr::MeshRenderer* r : room->GetComponentsInChildren<kr::MeshRenderer>(true)) {
    r->castShadows = false;
    r->receiveShadows = false;
    // Patterns are laid out in world units: shrunk with the room, planks and tiles keep their look
    // instead of turning into noise.
    if (const auto& shared = r->GetSharedMaterial(); shared && shared->pattern != kr::SurfacePattern::None)
      r->GetMaterial()->patternScale *= scale;
  }
  return true;
}

}  // namespace CardModels
