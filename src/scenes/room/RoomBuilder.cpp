#include "scenes/room/RoomBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// The collider headers hold Bullet objects by unique_ptr with inline constructors, so creating one
// needs the complete Bullet types.
#include <btBulletDynamicsCommon.h>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "grounds/Grounds.h"
#include "scenes/room/HoledBox.h"
#include "scenes/room/PropBinder.h"
#include "scenes/room/RoomLooks.h"
#include "scenes/room/ShapeGeometry.h"
#include "scenes/room/ShapeMeshes.h"
#include "scenes/room/SurfacePresets.h"

namespace room {

namespace {

struct PendingProp {
  kr::Component* component;
  const PropDesc* desc;
};

class Construction {
 public:
  explicit Construction(const RoomDesc& room) : room_(room) {}

  kr::Node* Run(kr::Scene& scene) {
    kr::Node* root = scene.CreateNode("Room");
    for (const ObjectDesc& o : room_.objects) Object(root, o, Placement{});
    // Props are set once every node exists, so they can refer to any of them.
    for (const PendingProp& p : props_) PropBinder::SetFields(p.component, *p.desc, root);
    return root;
  }

  const std::shared_ptr<kr::Material>& Interior() const { return looks_.Interior(); }

 private:
  void Object(kr::Node* parent, const ObjectDesc& o, const Placement& parentPlace) {
    kr::Node* node = parent->CreateChild(o.name);
    node->SetLocalPosition(o.position);
    node->SetLocalEulerAngles(o.rotation);
    node->layer = o.layer;
    if (const GroundKind* g = Grounds::Of(o.ground)) node->tag = g->tag;
    const Placement place = parentPlace.Then(o);

    if (o.shape != Shape::Group) {
      std::optional<kr::Vec2> hole;
      if (o.cupCut) {
        kr::Vec3 local = glm::inverse(place.rotation) * (room_.cupPosition - place.position);
        hole = kr::Vec2(local.x, local.z);
      }
      const bool shared = RoomLooks::SharesInterior(o);
      auto* renderer = node->AddComponent<kr::MeshRenderer>(
          meshes_.For(o, shared ? std::optional<kr::Color>(o.color) : std::nullopt, hole, room_.cupRadius),
          looks_.For(o));
      renderer->castShadows = o.castShadows;
      Collider(node, o, hole);
      if (o.body) {
        auto* rb = node->AddComponent<kr::Rigidbody>();
        rb->SetMass(o.body->mass);
        rb->SetKinematic(o.body->kinematic);
        rb->SetUseGravity(o.body->useGravity);
      }
    }
    std::vector<kr::Component*> made = PropBinder::Create(node, o);
    for (size_t i = 0; i < made.size(); ++i) props_.push_back({made[i], &o.props[i]});
    if (!o.active) node->SetActive(false);
    for (const ObjectDesc& c : o.children) Object(node, c, place);
  }

  void Collider(kr::Node* node, const ObjectDesc& o, std::optional<kr::Vec2> hole) {
    if (o.collider == ColliderMode::None) return;
    const kr::PhysicsMaterial material = SurfacePresets::ToPhysics(
        o.surfaceName.empty() ? o.surface : SurfacePresets::AtGravity(o.surface, room_.gravity));
    if (hole) return CutColliders(node, o, *hole, material);
    if (o.shape == Shape::Wedge) return SlopeCollider(node, o, material);
    kr::Collider* c = nullptr;
    const std::string cls = ShapeGeometry::ColliderClass(o);
    if (cls == "BoxCollider") {
      auto* box = node->AddComponent<kr::BoxCollider>();
      box->size = ShapeGeometry::Extents(o);
      box->center = ShapeGeometry::Centre(o);
      c = box;
    } else if (cls == "SphereCollider") {
      auto* s = node->AddComponent<kr::SphereCollider>();
      s->radius = o.radius;
      c = s;
    } else if (cls == "CapsuleCollider") {
      auto* s = node->AddComponent<kr::CapsuleCollider>();
      s->radius = o.radius;
      s->height = o.height;
      c = s;
    } else {
      auto* m = node->AddComponent<kr::MeshCollider>();
      // A hull would fill a torus's middle; every other shape here is convex anyway.
      m->convex = o.shape != Shape::Torus;
      m->SetMesh(meshes_.CollisionFor(o));
      c = m;
    }
    c->material = material;
    if (o.collider == ColliderMode::Trigger) c->SetTrigger(true);
  }

  // A ramp collides as a box lying along its slope, deep enough to fill the wedge beneath: a box's face
  // is exactly where rays meet it, so the ball's ground test reads the ramp.
  void SlopeCollider(kr::Node* node, const ObjectDesc& o, const kr::PhysicsMaterial& material) {
    const float angle = std::atan2(o.size.y, o.size.z);
    const float length = std::sqrt(o.size.y * o.size.y + o.size.z * o.size.z);
    const float depth = std::max(o.size.y, 1.0f);
    kr::Node* slope = Child(node, "Slope");
    // The slope runs through the wedge's centre; the box hangs below it along its normal.
    slope->SetLocalPosition(kr::Vec3(0, -std::cos(angle), std::sin(angle)) * (depth / 2));
    slope->SetLocalEulerAngles(kr::Vec3(-angle * kr::kRad2Deg, 0, 0));
    auto* box = slope->AddComponent<kr::BoxCollider>();
    box->size = kr::Vec3(o.size.x, depth, length);
    box->material = material;
    box->reportsTo = node;  // a belt or a sound on the ramp hears the ball on its slope
    if (o.collider == ColliderMode::Trigger) box->SetTrigger(true);
  }

  // A node for part of an object's collider; rays must read it as the object.
  static kr::Node* Child(kr::Node* node, const std::string& name) {
    kr::Node* c = node->CreateChild(name);
    c->tag = node->tag;
    c->layer = node->layer;
    return c;
  }

  // A surface the cup goes through: boxes round the hole (see HoledBox::BuildPieces). The turned ones
  // need nodes of their own, which carry the object's tag and layer so rays read the same ground.
  void CutColliders(kr::Node* node, const ObjectDesc& o, const kr::Vec2& hole, const kr::PhysicsMaterial& material) {
    const kr::Vec3 offset = ShapeGeometry::Centre(o);
    int rim = 0;
    for (const HoledBox::Piece& p : HoledBox::BuildPieces(ShapeGeometry::Extents(o), hole, room_.cupRadius)) {
      kr::Node* at = node;
      kr::Vec3 centre = p.centre + offset;
      if (p.yaw != 0) {
        at = Child(node, "CupRim" + std::to_string(rim++));
        at->SetLocalPosition(centre);
        at->SetLocalEulerAngles(kr::Vec3(0, p.yaw, 0));
        centre = kr::Vec3(0.0f);
      }
      auto* box = at->AddComponent<kr::BoxCollider>();
      box->size = p.size;
      box->center = centre;
      box->material = material;
      if (at != node) box->reportsTo = node;
    }
  }

  const RoomDesc& room_;
  ShapeMeshes meshes_;
  RoomLooks looks_;
  std::vector<PendingProp> props_;
};

}  // namespace

RoomBuilder::Result RoomBuilder::Build(kr::Scene& scene, const RoomDesc& room) {
  // Awake and OnEnable wait until the whole room stands, with every size and field in place.
  kr::Engine::Get().BeginDeferAwake();
  Construction b(room);
  Result r;
  r.root = b.Run(scene);
  r.interiorMaterial = b.Interior();
  kr::Engine::Get().EndDeferAwake();
  return r;
}

}  // namespace room
