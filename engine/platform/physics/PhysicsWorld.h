// The one Bullet world behind the Physics facade: owns the simulation, keeps nodes and bodies in step.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/Math.h"
#include "platform/physics/ContactEvents.h"
#include "platform/physics/Physics.h"

namespace kr {

class Collider;
class Node;
class Rigidbody;

class PhysicsWorld {
 public:
  // Marks what a Bullet object stands for (its user index); its user pointer is the component.
  static constexpr int kColliderObject = 0x4b52;
  static constexpr int kBodyObject = 0x4b53;

  static PhysicsWorld& Get();
  ~PhysicsWorld();

  void Reset();
  void Step(float dt);
  // Draws each moving body `fraction` of the way from its pose before the last step to the one after.
  void Interpolate(float fraction);
  void Sync();
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask, RaycastHit& hit,
               QueryTriggers triggers);
  bool CheckSphere(const Vec3& center, float radius, uint32_t layerMask);

  Vec3 GetGravity() const { return gravity_; }
  void SetGravity(const Vec3& g);
  bool LayersCollide(int a, int b) const { return (layerMasks_[a] >> b) & 1u; }
  void SetLayersCollide(int a, int b, bool collide);

  void Register(Rigidbody* rb);
  void Unregister(Rigidbody* rb);
  void Register(Collider* c);
  void Unregister(Collider* c);
  // Something changed which bodies or colliders exist; sorted out at the next sync.
  void MarkStructureDirty() { structureDirty_ = true; }
  // Takes the collider out of the world now (its shape may be about to go).
  void Detach(Collider* c);
  // Takes the body out now and rebuilds it at the next sync.
  void DetachBody(Rigidbody* rb);
  void AddBodyToWorld(Rigidbody* rb);
  void RemoveBodyFromWorld(Rigidbody* rb);
  // Brings one body to its node's transform now (a teleport for a dynamic body).
  void SyncBody(Rigidbody* rb);

  static Collider* ResolveCollider(const btCollisionObject* o, int childIndex);
  // The body an object moves with (itself, or the body a trigger rides on); null for static ones.
  static Rigidbody* OwnerBody(const btCollisionObject* o);
  // The first Rigidbody on the node or a parent.
  static Rigidbody* FindBody(Node* n);

 private:
  PhysicsWorld();
  void Create();
  void Destroy();
  void RebuildStructure();
  void RebuildBody(Rigidbody* rb);
  bool EnsureShape(Collider* c, const Vec3& scale);
  void AttachOwnObject(Collider* c);
  void SyncCollider(Collider* c);
  int LayerOf(const Node* n);
  void WriteBack();
  void ApplyGroundDrag();
  void SetFilter(btCollisionObject* o, int layer);
  btTransform ColliderTransform(const Collider* c) const;
  btTransform ChildTransform(const Rigidbody* rb, const Collider* c) const;

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::unique_ptr<btGhostPairCallback> ghostPairs_;
  std::unique_ptr<btConvexPenetrationDepthSolver> depthSolver_;
  std::unique_ptr<btCollisionAlgorithmCreateFunc> ballPairs_;

  std::vector<Rigidbody*> bodies_;   // registration order keeps runs repeatable
  std::vector<Collider*> colliders_;
  std::array<uint32_t, Physics::kLayerCount> layerMasks_{};
  Vec3 gravity_{0.0f, -9.81f, 0.0f};
  bool structureDirty_ = true;
  bool layersDirty_ = false;
  ContactEvents events_;
};

}  // namespace kr
