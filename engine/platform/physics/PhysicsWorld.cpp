/*
 * Keeps a Bullet world in step with the engine's nodes. Changes to components mostly set dirty
 * flags; Sync then rebuilds what changed and pushes node transforms into Bullet, and the fixed
 * step and the queries both start with it. Step damps velocities, simulates, writes moved bodies
 * back to their nodes, gathers contacts, works out ground drag and then dispatches events. A
 * collider is either an object of its own (static or trigger) or a part of its nearest body's
 * shape; its mode_ and body_ record which. Interpolate blends draw poses between the start and end
 * of the last step.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace kr {

namespace {

// Layers through the matrix (group and mask bits, both ways), then: a body's own parts never meet,
// a trigger needs a body on one side, and solid pairs need a dynamic body (static and kinematic
// things do not touch each other).
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    Rigidbody* ra = PhysicsWorld::OwnerBody(a);
    Rigidbody* rb = PhysicsWorld::OwnerBody(b);
    // A trigger below a body is a separate object with the same owner, so this test also keeps it
    // from reporting its own body.
    if (ra && ra == rb) return false;
    if (!a->hasContactResponse() || !b->hasContactResponse()) return ra || rb;
    return !a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject();
  }
};

// Each pair's surface values come from the two colliders' materials, by their combine rules.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int partId1, int index1) {
  // A ball rolling over the seams of a triangle mesh meets edge normals that make it hop and swerve;
  // the edge info makes them the surface's. Against a concave mesh, Bullet puts the mesh second.
  if (w1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE &&
      w1->getCollisionObject()->getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE)
    btAdjustInternalEdgeContacts(cp, w1, w0, partId1, index1);
  // The index matters only when the object is a body, where it picks the part; an object that is a
  // single collider ignores it.
  Collider* c0 = PhysicsWorld::ResolveCollider(w0->getCollisionObject(), index0);
  Collider* c1 = PhysicsWorld::ResolveCollider(w1->getCollisionObject(), index1);
  if (!c0 || !c1) return false;
  const PhysicsMaterial& m0 = c0->material;
  const PhysicsMaterial& m1 = c1->material;
  cp.m_combinedFriction = PhysicsMaterial::Combine(m0.friction, m1.friction, m0.frictionCombine, m1.frictionCombine);
  // Rolling and spinning friction follow frictionCombine as well; bounceCombine governs
  // restitution alone.
  cp.m_combinedRollingFriction =
      PhysicsMaterial::Combine(m0.rollingFriction, m1.rollingFriction, m0.frictionCombine, m1.frictionCombine);
  cp.m_combinedSpinningFriction =
      PhysicsMaterial::Combine(m0.spinningFriction, m1.spinningFriction, m0.frictionCombine, m1.frictionCombine);
  cp.m_combinedRestitution =
      PhysicsMaterial::Combine(m0.restitution, m1.restitution, m0.bounceCombine, m1.bounceCombine);
  return true;
}

// Ray against the layer mask only (the collision matrix is for bodies, not queries).
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, uint32_t mask, bool triggers)
      : ClosestRayResultCallback(from, to), layerMask(mask), hitTriggers(triggers) {}
  // Only objects tagged as a collider or a body can be turned back into a Collider after the cast,
  // so others are passed over. A missing contact response marks a trigger.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() != PhysicsWorld::kColliderObject && o->getUserIndex() != PhysicsWorld::kBodyObject)
      return false;
    if (!hitTriggers && !o->hasContactResponse()) return false;
    // Layer 31 is the sign bit of Bullet's int group; the cast lets it be tested like the other
    // bits.
    return (static_cast<uint32_t>(proxy->m_collisionFilterGroup) & layerMask) != 0;
  }
  // Bullet reports a hit only when it is no farther than the best so far, so the childIndex left
  // at the end belongs to the closest one.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // On a compound the part's index comes as the "triangle" index.
    childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  uint32_t layerMask;
  bool hitTriggers;
  int childIndex = -1;
};

// Stops at the first solid collider on the mask that really touches the probe.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  explicit OverlapCallback(uint32_t mask) : layerMask(mask) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (found) return false;
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() != PhysicsWorld::kColliderObject && o->getUserIndex() != PhysicsWorld::kBodyObject)
      return false;
    if (!o->hasContactResponse()) return false;
    return (static_cast<uint32_t>(proxy->m_collisionFilterGroup) & layerMask) != 0;
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    // Bullet can report points where the surfaces are still a little apart; zero or a negative
    // distance means they meet.
    if (cp.getDistance() <= 0) found = true;
    return 0;
  }
  uint32_t layerMask;
  bool found = false;
};

// Bullet's predictive contacts stop a fast body dead, bounce lost. Without them its motion is clamped
// at the first hit of the swept sphere instead, and the real contact next step bounces as it should.
class ClampingWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }
};

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
  // Never destroyed: components freed during static teardown still unregister safely.
  static PhysicsWorld* w = new PhysicsWorld;
  return *w;
}

// All layers collide at first. The Bullet objects are not made here: Sync calls Create when it
// finds no world.
PhysicsWorld::PhysicsWorld() { layerMasks_.fill(0xffffffffu); }

PhysicsWorld::~PhysicsWorld() { Destroy(); }

void PhysicsWorld::Create() {
  // A room has a ball and a few moving props: the default pools (4096 pairs, 4 MB) sit empty. Past the
  // pool Bullet allocates from the heap, so a busier room still works.
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = 256;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
  // Several points per convex pair from the first touch: a hull landing flat rests instead of rocking in.
  config_->setConvexConvexMultipointIterations();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  // ...but not for a sphere: points spread off its true contact give a resting ball torque, and it creeps.
  depthSolver_ = std::make_unique<btGjkEpaPenetrationDepthSolver>();
  ballPairs_ = std::make_unique<btConvexConvexAlgorithm::CreateFunc>(depthSolver_.get());
  // Bullet looks up the algorithm by the ordered pair of shape types, so both orders need an
  // entry.
  for (int other : {BOX_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE}) {
    dispatcher_->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, other, ballPairs_.get());
    dispatcher_->registerCollisionCreateFunc(other, SPHERE_SHAPE_PROXYTYPE, ballPairs_.get());
  }
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<ClampingWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  filter_ = std::make_unique<PairFilter>();
  ghostPairs_ = std::make_unique<btGhostPairCallback>();
  // The pair cache holds both callbacks as raw pointers, so they must outlive the broadphase. The
  // ghost callback is what fills a ghost object's own list of overlaps.
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  broadphase_->getOverlappingPairCache()->setInternalGhostPairCallback(ghostPairs_.get());
  // Static boxes never move on their own; we refresh the bounds of what we move.
  world_->setForceUpdateAllAabbs(false);
  world_->setGravity(ToBt(gravity_));
  // A Bullet global, run for new contact points when at least one of the two objects carries
  // CF_CUSTOM_MATERIAL_CALLBACK.
  gContactAddedCallback = &CombineMaterials;
  // Another Bullet global: the seconds a body must stay slow before it may fall asleep.
  gDeactivationTime = 1.0f;
  // The new world is empty, so the next Sync has to attach the live components again.
  structureDirty_ = true;
}

// Bodies and colliders leave while the world still exists to release them. The world goes next and
// the parts it points to follow, the broadphase ahead of its callbacks. The components stay in
// bodies_ and colliders_, which is how they can join a later world.
void PhysicsWorld::Destroy() {
  if (!world_) return;
  for (Rigidbody* rb : bodies_) DetachBody(rb);
  for (Collider* c : colliders_) Detach(c);
  events_.Clear();
  world_.reset();
  solver_.reset();
  broadphase_.reset();
  dispatcher_.reset();
  config_.reset();
  ballPairs_.reset();
  depthSolver_.reset();
  filter_.reset();
  ghostPairs_.reset();
}

// Gravity and masks are set before Create, which copies gravity into the new world. No refilter is
// pending, because objects join that world with the fresh masks.
void PhysicsWorld::Reset() {
  Destroy();
  gravity_ = Vec3(0.0f, -9.81f, 0.0f);
  layerMasks_.fill(0xffffffffu);
  layersDirty_ = false;
  for (Rigidbody* rb : bodies_) rb->ApplyGravity();
  Create();
}

// The user index tells which type the user pointer has, so the two must always be set together. A
// body needs childIndex to find the part that was hit.
Collider* PhysicsWorld::ResolveCollider(const btCollisionObject* o, int childIndex) {
  if (!o) return nullptr;
  if (o->getUserIndex() == kColliderObject) return static_cast<Collider*>(o->getUserPointer());
  if (o->getUserIndex() == kBodyObject) return static_cast<Rigidbody*>(o->getUserPointer())->ColliderAt(childIndex);
  return nullptr;
}

// A trigger under a body has body_ set too, so it counts as owned; a static collider gives null.
Rigidbody* PhysicsWorld::OwnerBody(const btCollisionObject* o) {
  if (o->getUserIndex() == kBodyObject) return static_cast<Rigidbody*>(o->getUserPointer());
  if (o->getUserIndex() == kColliderObject) return static_cast<Collider*>(o->getUserPointer())->body_;
  return nullptr;
}

Rigidbody* PhysicsWorld::FindBody(Node* n) {
  // The search starts at the node itself and the nearest body wins even when it is disabled.
  // RebuildStructure then leaves the collider out instead of trying a body farther up.
  for (; n; n = n->GetParent())
    if (auto* rb = n->GetComponent<Rigidbody>()) return rb;
  return nullptr;
}

// Callers shift by the result, so it must lie in 0..31. They remember the raw n->layer beside it:
// a node left at layer 40 then compares equal at the next sync and is not logged each time.
int PhysicsWorld::LayerOf(const Node* n) {
  if (n->layer >= 0 && n->layer < Physics::kLayerCount) return n->layer;
  Log::Error("node '" + n->name + "': layer " + std::to_string(n->layer) + " is outside 0..31; using 0");
  return 0;
}

// Each Bullet body holds a gravity of its own, so changing the world's value is not enough.
// Without a world the value waits in gravity_ for Create.
void PhysicsWorld::SetGravity(const Vec3& g) {
  gravity_ = g;
  if (world_) world_->setGravity(ToBt(g));
  for (Rigidbody* rb : bodies_) rb->ApplyGravity();
}

// Both masks change together, which keeps the matrix symmetric: for layers 2 and 5, bit 5 of mask
// 2 and bit 2 of mask 5. Callers must pass 0..31. Objects already in the world get the new masks
// at the next Sync.
void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  uint32_t bitA = 1u << a, bitB = 1u << b;
  if (collide) {
    layerMasks_[a] |= bitB;
    layerMasks_[b] |= bitA;
  } else {
    layerMasks_[a] &= ~bitB;
    layerMasks_[b] &= ~bitA;
  }
  layersDirty_ = true;
}

// Only lists the body; it enters the Bullet world at the next Sync, which builds its shape from
// its colliders.
void PhysicsWorld::Register(Rigidbody* rb) {
  if (rb->registered_) return;
  rb->registered_ = true;
  bodies_.push_back(rb);
  rb->ApplyGravity();
  structureDirty_ = true;
}

// Colliders that name this body must let go of it, since their body_ is a raw pointer that would
// dangle. The next rebuild sorts them again.
void PhysicsWorld::Unregister(Rigidbody* rb) {
  if (!rb->registered_) return;
  DetachBody(rb);
  for (Collider* c : colliders_)
    if (c->body_ == rb) Detach(c);
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), rb), bodies_.end());
  rb->registered_ = false;
  structureDirty_ = true;
}

void PhysicsWorld::Register(Collider* c) {
  if (c->registered_) return;
  c->registered_ = true;
  colliders_.push_back(c);
  structureDirty_ = true;
}

void PhysicsWorld::Unregister(Collider* c) {
  if (!c->registered_) return;
  Detach(c);
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
  c->registered_ = false;
  structureDirty_ = true;
}

// A compound part cannot leave alone, because the body's shape points at this collider's shape.
// The whole body is detached and flagged, and is later rebuilt from the parts that remain.
void PhysicsWorld::Detach(Collider* c) {
  if (c->mode_ == Collider::Mode::Compound && c->body_) DetachBody(c->body_);
  if (c->object_) {
    if (world_ && c->object_->getBroadphaseHandle()) world_->removeCollisionObject(c->object_.get());
    c->object_.reset();
  }
  // With None here, the next RebuildStructure sees a difference and attaches the collider again if
  // it is still active.
  c->mode_ = Collider::Mode::None;
  c->body_ = nullptr;
  structureDirty_ = true;
}

void PhysicsWorld::RemoveBodyFromWorld(Rigidbody* rb) {
  if (!rb->inWorld_) return;
  if (world_) world_->removeRigidBody(rb->body_.get());
  rb->inWorld_ = false;
}

// The body leaves the world, takes the empty shape, and only then is the compound freed; otherwise
// Bullet could point at a freed shape.
void PhysicsWorld::DetachBody(Rigidbody* rb) {
  RemoveBodyFromWorld(rb);
  rb->body_->setCollisionShape(rb->empty_.get());
  rb->compound_.reset();
  rb->shapeColliders_.clear();
  rb->needsShape_ = true;
  structureDirty_ = true;
}

// An object outside the world has no proxy and gets its filter when it is added.
void PhysicsWorld::SetFilter(btCollisionObject* o, int layer) {
  btBroadphaseProxy* h = o->getBroadphaseHandle();
  if (!h) return;
  int group = static_cast<int>(1u << layer);
  int mask = static_cast<int>(layerMasks_[layer]);
  // An unchanged filter returns early, so that existing pairs are not dropped and found again for
  // nothing.
  if (h->m_collisionFilterGroup == group && h->m_collisionFilterMask == mask) return;
  h->m_collisionFilterGroup = group;
  h->m_collisionFilterMask = mask;
  // A new proxy drops the pairs the new filter would refuse.
  world_->refreshBroadphaseProxy(o);
}

void PhysicsWorld::AddBodyToWorld(Rigidbody* rb) {
  if (rb->inWorld_ || !world_) return;
  int layer = LayerOf(rb->GetNode());
  rb->layer_ = rb->GetNode()->layer;
  world_->addRigidBody(rb->body_.get(), static_cast<int>(1u << layer), static_cast<int>(layerMasks_[layer]));
  // A kinematic body is kept from falling asleep; a dynamic one starts awake and may sleep later.
  rb->body_->forceActivationState(rb->isKinematic_ ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  // addRigidBody can overwrite the body's gravity with the world's, so the body's own has to be
  // applied after it.
  rb->ApplyGravity();
  rb->inWorld_ = true;
}

// The centre is in the node's local space, so it is scaled, then rotated: (0, 1, 0) at scale 2
// without rotation lies 2 above the node. It uses builtScale_, so EnsureShape must have run first.
btTransform PhysicsWorld::ColliderTransform(const Collider* c) const {
  const Node* n = c->GetNode();
  Quat rot = n->GetRotation();
  return ToBt(rot, n->GetPosition() + rot * (c->center * c->builtScale_));
}

// Expresses the collider's world pose in the body's space by undoing the body's position and
// rotation. A body at x = 10 and a collider at x = 12, both unrotated, give an offset of 2. Scale
// is not divided out, because shapes are built at world scale.
btTransform PhysicsWorld::ChildTransform(const Rigidbody* rb, const Collider* c) const {
  const Node* cn = c->GetNode();
  const Node* bn = rb->GetNode();
  Vec3 offset = c->center * c->builtScale_;
  // On the body's own node the rotations cancel, so the exact identity is used and no rounding
  // creeps in.
  if (cn == bn) return ToBt(Quat(1, 0, 0, 0), offset);
  Quat inv = glm::inverse(bn->GetRotation());
  Quat rot = cn->GetRotation();
  Vec3 pos = cn->GetPosition() + rot * offset;
  return ToBt(glm::normalize(inv * rot), inv * (pos - bn->GetPosition()));
}

bool PhysicsWorld::EnsureShape(Collider* c, const Vec3& scale) {
  if (c->shape_ && !c->needsShape_ && scale == c->builtScale_ && !c->ShapeFieldsChanged()) return true;
  // Callers have taken every user of the old shape out of the world.
  c->shape_ = c->BuildShape(scale);
  // Recorded even when building failed, so that SyncCollider does not see a changed scale and try
  // again each step.
  c->builtScale_ = scale;
  c->needsShape_ = false;
  return c->shape_ != nullptr;
}

void PhysicsWorld::AttachOwnObject(Collider* c) {
  Node* n = c->GetNode();
  // Without a shape the collider keeps its mode but has no object. A change of fields or scale, or
  // the next structure rebuild, tries again.
  if (!EnsureShape(c, n->GetLossyScale())) return;
  c->builtCenter_ = c->center;
  c->lastTransform_.Record(n);
  std::unique_ptr<btCollisionObject> obj;
  if (c->mode_ == Collider::Mode::Static) {
    // Zero mass is how Bullet marks a body as static.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, c->shape_.get());
    obj = std::make_unique<btRigidBody>(info);
  } else {
    auto ghost = std::make_unique<btPairCachingGhostObject>();
    ghost->setCollisionShape(c->shape_.get());
    // This flag is what makes the object a trigger: contacts are found but push nothing, and the
    // pair filter and the queries read it through hasContactResponse.
    ghost->setCollisionFlags(ghost->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    obj = std::move(ghost);
  }
  obj->setUserPointer(c);
  obj->setUserIndex(kColliderObject);
  obj->setCollisionFlags(obj->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  // Shape and transform must be in place before the object is added, since the broadphase takes
  // its first bounds from them.
  obj->setWorldTransform(ColliderTransform(c));
  int layer = LayerOf(n);
  c->layer_ = n->layer;
  int group = static_cast<int>(1u << layer), mask = static_cast<int>(layerMasks_[layer]);
  if (c->mode_ == Collider::Mode::Static) {
    world_->addRigidBody(static_cast<btRigidBody*>(obj.get()), group, mask);
  } else {
    world_->addCollisionObject(obj.get(), group, mask);
    // Bullet skips pairs in which both sides are inactive; an awake ghost still notices a body
    // sleeping inside it.
    obj->forceActivationState(DISABLE_DEACTIVATION);
  }
  c->object_ = std::move(obj);
}

// The body leaves the world and drops its old shape first, because EnsureShape may free shapes it
// was using. A part whose shape cannot be built is left out; with no parts at all the body joins
// with the empty shape.
void PhysicsWorld::RebuildBody(Rigidbody* rb) {
  RemoveBodyFromWorld(rb);
  btRigidBody* b = rb->body_.get();
  b->setCollisionShape(rb->empty_.get());
  rb->compound_.reset();
  rb->shapeColliders_.clear();
  std::vector<Collider*> parts;
  for (Collider* c : colliders_)
    if (c->mode_ == Collider::Mode::Compound && c->body_ == rb && EnsureShape(c, c->GetNode()->GetLossyScale()))
      parts.push_back(c);
  Node* bn = rb->GetNode();
  for (Collider* c : parts) {
    c->builtCenter_ = c->center;
    c->lastTransform_.Record(c->GetNode());
  }
  // A lone part centred on the body's own node needs no offset, so its shape is used directly.
  // SyncCollider recognises this case by a null compound_.
  if (parts.size() == 1 && parts[0]->GetNode() == bn && parts[0]->center == Vec3(0.0f)) {
    b->setCollisionShape(parts[0]->shape_.get());
  } else if (!parts.empty()) {
    rb->compound_ = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
    for (Collider* c : parts) rb->compound_->addChildShape(ChildTransform(rb, c), c->shape_.get());
    b->setCollisionShape(rb->compound_.get());
  }
  // Same order as the compound's children, so a child's position in this list is its index in the
  // compound.
  rb->shapeColliders_ = parts;
  rb->ccdRadius_ = 0.0f;
  // Keeps the smallest inner radius of the parts, with 0 standing for none taken yet: 0.5 followed
  // by 0.2 leaves 0.2.
  for (Collider* c : parts) {
    float r = c->InnerRadius(c->builtScale_);
    rb->ccdRadius_ = rb->ccdRadius_ == 0.0f ? r : std::min(rb->ccdRadius_, r);
  }
  rb->ApplyMassProps();
  rb->ApplyContinuous();
  btTransform tf = ToBt(bn->GetRotation(), bn->GetPosition());
  b->setWorldTransform(tf);
  // Bullet derives a kinematic body's velocity from the gap between these two transforms; setting
  // them equal keeps a rebuild from adding any.
  b->setInterpolationWorldTransform(tf);
  rb->lastTransform_.Record(bn);
  rb->lastBodyPosition_ = bn->GetPosition();
  rb->lastBodyRotation_ = bn->GetRotation();
  // Start and end of the drawn step are the same pose, so Interpolate has nothing to blend until
  // the next step.
  rb->stepFromPosition_ = rb->stepToPosition_ = rb->lastBodyPosition_;
  rb->stepFromRotation_ = rb->stepToRotation_ = rb->lastBodyRotation_;
  rb->needsShape_ = false;
  AddBodyToWorld(rb);
}

// Colliders come before bodies: the first loop settles each collider's mode and owner and flags
// the bodies whose parts changed, and the second builds those bodies from the result.
void PhysicsWorld::RebuildStructure() {
  for (Collider* c : colliders_) {
    Collider::Mode want = Collider::Mode::None;
    Rigidbody* rb = nullptr;
    if (!c->IsDestroying() && c->IsActiveAndEnabled()) {
      rb = FindBody(c->GetNode());
      // Under a body that is switched off, a collider leaves the world too instead of turning into
      // a static one.
      if (rb && (!rb->registered_ || !rb->IsActiveAndEnabled())) want = Collider::Mode::None;
      else if (c->isTrigger_) want = Collider::Mode::Ghost;
      else want = rb ? Collider::Mode::Compound : Collider::Mode::Static;
    }
    if (want == Collider::Mode::None) rb = nullptr;
    // Detach clears mode_ and body_, so the new values must be stored after it. It also flags the
    // former body when a compound part leaves.
    if (want != c->mode_ || rb != c->body_) {
      Detach(c);
      c->mode_ = want;
      c->body_ = rb;
      if (want == Collider::Mode::Compound) rb->needsShape_ = true;
    }
    if ((c->mode_ == Collider::Mode::Static || c->mode_ == Collider::Mode::Ghost) && !c->object_) AttachOwnObject(c);
  }
  for (Rigidbody* rb : bodies_) {
    if (rb->IsDestroying() || !rb->IsActiveAndEnabled()) {
      RemoveBodyFromWorld(rb);
      continue;
    }
    if (rb->needsShape_) RebuildBody(rb);
    else if (!rb->inWorld_) AddBodyToWorld(rb);
  }
  // Cleared at the end, because Detach sets it again during the loops.
  structureDirty_ = false;
}

void PhysicsWorld::SyncBody(Rigidbody* rb) {
  Node* n = rb->GetNode();
  btRigidBody* b = rb->body_.get();
  if (n->layer != rb->layer_) {
    rb->layer_ = n->layer;
    SetFilter(b, LayerOf(n));
  }
  // A requested move takes precedence over the node's transform, and only the requested half is
  // replaced. For a kinematic body the request lasts until WriteBack, so a query before the step
  // already finds it at the target.
  if (rb->movePosition_ || rb->moveRotation_) {
    btTransform tf = b->getWorldTransform();
    if (rb->movePosition_) tf.setOrigin(ToBt(*rb->movePosition_));
    if (rb->moveRotation_) tf.setRotation(ToBt(*rb->moveRotation_));
    b->setWorldTransform(tf);
    world_->updateSingleAabb(b);
    return;
  }
  if (rb->lastTransform_.Matches(n)) return;
  // Code moved the node: the body follows (a kinematic body gets its velocity from that move).
  btTransform tf = ToBt(n->GetRotation(), n->GetPosition());
  b->setWorldTransform(tf);
  // A kinematic body keeps its old interpolation transform, since the gap gives it its velocity. A
  // dynamic body must get no such velocity, and is woken so that it reacts to its new
  // surroundings.
  if (!rb->isKinematic_) {
    b->setInterpolationWorldTransform(tf);
    b->activate(true);
  }
  // Queries find objects by their bounds, so a ray cast before the next step would miss the body
  // at its new place without this.
  world_->updateSingleAabb(b);
  rb->lastTransform_.Record(n);
  rb->lastBodyPosition_ = n->GetPosition();
  rb->lastBodyRotation_ = n->GetRotation();
  // A teleport is drawn where it lands, not smeared from where the body was.
  rb->stepFromPosition_ = rb->stepToPosition_ = rb->lastBodyPosition_;
  rb->stepFromRotation_ = rb->stepToRotation_ = rb->lastBodyRotation_;
  n->ClearDrawPose();
}

// Brings one collider up to date by the cheapest way that works: nothing, a new transform, or a
// rebuilt shape. A part of a body has no layer handling here, because the body's layer counts for
// it.
void PhysicsWorld::SyncCollider(Collider* c) {
  Node* n = c->GetNode();
  bool own = c->mode_ != Collider::Mode::Compound;
  if (own && c->object_ && n->layer != c->layer_) {
    c->layer_ = n->layer;
    SetFilter(c->object_.get(), LayerOf(n));
  }
  bool moved = !c->lastTransform_.Matches(n) || !Collider::Same(c->center, c->builtCenter_);
  bool fields = c->ShapeFieldsChanged();
  if (!moved && !fields) return;
  Vec3 scale = n->GetLossyScale();
  bool reshape = fields || scale != c->builtScale_;
  c->lastTransform_.Record(n);
  // A shape that could not be built waits for new fields rather than failing again each step.
  if (own && !c->object_ && !reshape) return;
  if (!own) {
    Rigidbody* rb = c->body_;
    bool single = !rb->compound_;
    // The shape cannot be swapped under a live body, so this only flags it; Sync rebuilds the body
    // once after the loop, however many parts changed. A lone part has no child transform, so a
    // moved centre needs a rebuild as well.
    if (reshape || (single && !Collider::Same(c->center, c->builtCenter_))) {
      c->needsShape_ = c->needsShape_ || reshape;
      rb->needsShape_ = true;
      return;
    }
    c->builtCenter_ = c->center;
    // A lone part sits on the body's own node and moves with it.
    if (single) return;
    auto it = std::find(rb->shapeColliders_.begin(), rb->shapeColliders_.end(), c);
    // A part whose shape could not be built is not in the list and has no child to move.
    if (it == rb->shapeColliders_.end()) return;
    int index = static_cast<int>(it - rb->shapeColliders_.begin());
    btTransform tf = ChildTransform(rb, c);
    const btTransform& old = rb->compound_->getChildTransform(index);
    // When the body moves, child nodes move in the world but not relative to it. Returning here
    // spares the compound an update for each such move.
    if (tf.getOrigin() == old.getOrigin() && tf.getBasis() == old.getBasis()) return;
    rb->compound_->updateChildTransform(index, tf, true);
    if (rb->inWorld_) world_->updateSingleAabb(rb->body_.get());
    return;
  }
  // The object leaves the world and is freed before AttachOwnObject replaces the shape it points
  // to.
  if (reshape) {
    if (c->object_) {
      world_->removeCollisionObject(c->object_.get());
      c->object_.reset();
    }
    c->needsShape_ = true;
    AttachOwnObject(c);
    return;
  }
  c->builtCenter_ = c->center;
  c->object_->setWorldTransform(ColliderTransform(c));
  world_->updateSingleAabb(c->object_.get());
}

// The order matters: structure first, so the later passes see settled modes and owners; then
// bodies and colliders; then the bodies that SyncCollider flagged, so that a query right after
// sees their new shape. Filters come last and cover objects built in this same call.
void PhysicsWorld::Sync() {
  if (!world_) Create();
  if (structureDirty_) RebuildStructure();
  for (Rigidbody* rb : bodies_)
    if (rb->inWorld_) SyncBody(rb);
  for (Collider* c : colliders_)
    if (c->mode_ != Collider::Mode::None) SyncCollider(c);
  for (Rigidbody* rb : bodies_)
    if (rb->needsShape_ && rb->registered_ && !rb->IsDestroying() && rb->IsActiveAndEnabled()) RebuildBody(rb);
  if (layersDirty_) {
    layersDirty_ = false;
    for (Rigidbody* rb : bodies_)
      if (rb->inWorld_) SetFilter(rb->body_.get(), LayerOf(rb->GetNode()));
    for (Collider* c : colliders_)
      if (c->object_) SetFilter(c->object_.get(), LayerOf(c->GetNode()));
  }
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody* rb : bodies_) {
    if (!rb->inWorld_) continue;
    Node* n = rb->GetNode();
    btRigidBody* b = rb->body_.get();
    const btTransform& tf = b->getWorldTransform();
    if (rb->isKinematic_) {
      // Without a request the kinematic body was placed from its node, so there is nothing to
      // write back.
      if (!rb->movePosition_ && !rb->moveRotation_) continue;
      rb->movePosition_.reset();
      rb->moveRotation_.reset();
    }
    Vec3 p = ToVec3(tf.getOrigin());
    Quat q = ToQuat(tf.getRotation());
    // The comparison is exact, so the node of a body that did not move at all is left untouched.
    if (p == rb->lastBodyPosition_ && q == rb->lastBodyRotation_ && !rb->isKinematic_) continue;
    n->SetPosition(p);
    n->SetRotation(q);
    rb->lastBodyPosition_ = p;
    rb->lastBodyRotation_ = q;
    // Stops the next Sync from taking this write for code moving the node. It is read back from
    // the node, whose parent transforms may round p and q a little.
    rb->lastTransform_.Record(n);
    // Bullet refreshes bounds before it moves bodies; rays after the step need the new ones.
    world_->updateSingleAabb(b);
  }
}

// Takes the largest drag among the touched surfaces, not the sum: 0.5 and 3 give 3. Contacts are
// known only after simulating, so Step applies the result in the following step.
void PhysicsWorld::ApplyGroundDrag() {
  for (Rigidbody* rb : bodies_) {
    rb->groundDrag_ = 0.0f;
    rb->groundAngularDrag_ = 0.0f;
  }
  events_.ForEachTouch([](Collider* a, Collider* b) {
    if (Rigidbody* ra = a->GetAttachedRigidbody()) {
      ra->groundDrag_ = std::max(ra->groundDrag_, b->material.drag);
      ra->groundAngularDrag_ = std::max(ra->groundAngularDrag_, b->material.angularDrag);
    }
    if (Rigidbody* rb = b->GetAttachedRigidbody()) {
      rb->groundDrag_ = std::max(rb->groundDrag_, a->material.drag);
      rb->groundAngularDrag_ = std::max(rb->groundAngularDrag_, a->material.angularDrag);
    }
  });
}

void PhysicsWorld::Step(float dt) {
  // The negated test refuses NaN along with zero and negative times.
  if (!(dt > 0.0f)) return;
  Sync();
  for (Rigidbody* rb : bodies_) {
    if (!rb->inWorld_) continue;
    btRigidBody* b = rb->body_.get();
    if (!rb->isKinematic_ && b->isActive()) {
      float linear = rb->drag_ + rb->groundDrag_;
      float angular = rb->angularDrag_ + rb->groundAngularDrag_;
      // This factor stays between 0 and 1 however large the drag, so velocity shrinks without
      // changing sign. Drag 2 at a step of 0.02 gives 1 / 1.04, about 0.96.
      if (linear > 0.0f) b->setLinearVelocity(b->getLinearVelocity() * (1.0f / (1.0f + linear * dt)));
      if (angular > 0.0f) b->setAngularVelocity(b->getAngularVelocity() * (1.0f / (1.0f + angular * dt)));
    }
    // Taken after drag but before the solver, so it holds the speed a body brings into its
    // contacts.
    rb->velocityBeforeStep_ = ToVec3(b->getLinearVelocity());
    rb->stepFromPosition_ = ToVec3(b->getWorldTransform().getOrigin());
    rb->stepFromRotation_ = ToQuat(b->getWorldTransform().getRotation());
  }
  // Passing dt as both the elapsed time and the fixed step makes Bullet run exactly one step, with
  // no time left over.
  world_->stepSimulation(dt, 1, dt);
  WriteBack();
  for (Rigidbody* rb : bodies_) {
    if (!rb->inWorld_) continue;
    const btTransform& tf = rb->body_->getWorldTransform();
    rb->stepToPosition_ = ToVec3(tf.getOrigin());
    rb->stepToRotation_ = ToQuat(tf.getRotation());
  }
  events_.Collect(dispatcher_.get());
  ApplyGroundDrag();
  // Callbacks run last, when nodes, step poses and ground drag are already up to date.
  events_.Dispatch();
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                           RaycastHit& hit, QueryTriggers triggers) {
  // Infinity is allowed as maxDistance but not NaN. The direction need not have unit length; one
  // too short to normalise is a miss.
  if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || maxDistance <= 0.0f) return false;
  float length = glm::length(direction);
  if (!(length > 1e-12f)) return false;
  Vec3 dir = direction / length;
  Sync();
  if (world_->getNumCollisionObjects() == 0) return false;
  // Past the world's bounds there is nothing to meet, so an endless ray stops there.
  btVector3 lo, hi;
  broadphase_->getBroadphaseAabb(lo, hi);
  Vec3 mid = ToVec3((lo + hi) * 0.5f);
  // Distance to the middle of the bounds plus half their diagonal reaches the farthest corner, and
  // 1 is added as margin. For bounds of -10 to 10 on each axis and an origin 30 from the middle,
  // that is 30 + 17.3 + 1 = 48.3, so an infinite ray gets a finite end.
  float reach = glm::length(origin - mid) + glm::length(ToVec3(hi - lo)) * 0.5f + 1.0f;
  float distance = std::min(maxDistance, reach);
  btVector3 from = ToBt(origin);
  btVector3 to = ToBt(origin + dir * distance);
  RayCallback cb(from, to, layerMask, triggers == QueryTriggers::Collide);
  // The default convex cast is off by up to a hundredth of a unit on rounded shapes.
  cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  world_->rayTest(from, to, cb);
  if (!cb.hasHit()) return false;
  Collider* c = ResolveCollider(cb.m_collisionObject, cb.childIndex);
  if (!c) return false;
  hit.point = ToVec3(cb.m_hitPointWorld);
  hit.normal = glm::normalize(ToVec3(cb.m_hitNormalWorld));
  // The fraction runs along the shortened ray, so it is scaled by distance and not by maxDistance.
  hit.distance = cb.m_closestHitFraction * distance;
  hit.collider = c;
  hit.node = c->GetNode();
  hit.rigidbody = c->GetAttachedRigidbody();
  return true;
}

void PhysicsWorld::Interpolate(float fraction) {
  for (Rigidbody* rb : bodies_) {
    Node* n = rb->GetNode();
    // Out of the world, at rest, or moved by code since the step: drawn where the node is.
    if (!rb->inWorld_ || !rb->lastTransform_.Matches(n) ||
        (rb->stepFromPosition_ == rb->stepToPosition_ && rb->stepFromRotation_ == rb->stepToRotation_)) {
      n->ClearDrawPose();
      continue;
    }
    // Fraction 0 draws the pose before the last step and 1 the pose after it: from x = 2 to x = 4,
    // 0.25 draws 2.5. Only the draw pose is set, so the node still matches its body.
    n->SetDrawPose(glm::mix(rb->stepFromPosition_, rb->stepToPosition_, fraction),
                   glm::slerp(rb->stepFromRotation_, rb->stepToRotation_, fraction));
  }
}

// The probe is a local object that never joins the world, so nothing has to be removed afterwards.
// A radius that is zero, negative, NaN or infinite answers false.
bool PhysicsWorld::CheckSphere(const Vec3& center, float radius, uint32_t layerMask) {
  if (!Finite(center) || !(radius > 0.0f) || !std::isfinite(radius)) return false;
  Sync();
  if (world_->getNumCollisionObjects() == 0) return false;
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  OverlapCallback cb(layerMask);
  world_->contactTest(&probe, cb);
  return cb.found;
}

}  // namespace kr
