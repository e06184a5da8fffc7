/*
 * Wraps one Bullet rigid body as a node component. The body object exists from construction with
 * an empty shape, so its properties can be set before Awake registers it with PhysicsWorld. Mass,
 * gravity and kinematic changes are stored here and then pushed into Bullet by the Apply helpers,
 * while forces and velocities go straight to the Bullet body. Entering and leaving the simulation
 * goes through PhysicsWorld, and inWorld_ decides whether the body or the node answers for the
 * pose.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace kr {

namespace {
bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

// The construction info takes a raw shape pointer, so empty_ holds the placeholder shape. The
// inertia of 0.1 is what ApplyMassProps gives the default mass of 1 with no colliders.
Rigidbody::Rigidbody() : empty_(std::make_unique<btEmptyShape>()) {
  btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, empty_.get(), btVector3(0.1f, 0.1f, 0.1f));
  body_ = std::make_unique<btRigidBody>(info);
  body_->setUserPointer(this);
  body_->setUserIndex(PhysicsWorld::kBodyObject);
  // Gravity is ours to give per body (the switch, and sleeping bodies when the room changes it).
  body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  // Bullet calls its contact-added callback only for contacts where an object carries this flag.
  body_->setCollisionFlags(body_->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  body_->setSleepingThresholds(sleepLinear_, sleepAngular_);
  // Bullet's own damping stays at zero; SetDrag and SetAngularDrag store their values without
  // passing them on to it.
  body_->setDamping(0.0f, 0.0f);
}

// The flag keeps a body that never registered, such as one dropped before Awake, from reaching for
// the world.
Rigidbody::~Rigidbody() {
  if (registered_) PhysicsWorld::Get().Unregister(this);
}

void Rigidbody::Awake() {
  Physics::Install();
  PhysicsWorld::Get().Register(this);
}
// Enabling waits for the next sync, while disabling takes the body out at once.
void Rigidbody::OnEnable() { PhysicsWorld::Get().MarkStructureDirty(); }
void Rigidbody::OnDisable() { PhysicsWorld::Get().DetachBody(this); }
void Rigidbody::OnDestroy() { PhysicsWorld::Get().Unregister(this); }

// Maps a Bullet child index to its collider. Without a compound the index says nothing about
// colliders, so the first one is returned. With a compound of three, index 2 gives the third,
// while -1 or 3 falls back to the first. Null means the body has no colliders.
Collider* Rigidbody::ColliderAt(int childIndex) const {
  if (shapeColliders_.empty()) return nullptr;
  if (!compound_ || childIndex < 0 || childIndex >= static_cast<int>(shapeColliders_.size()))
    return shapeColliders_.front();
  return shapeColliders_[static_cast<size_t>(childIndex)];
}

void Rigidbody::ApplyMassProps() {
  btRigidBody* b = body_.get();
  // Zero mass means an immovable object to Bullet. mass_ keeps the real value, so it returns when
  // the body becomes dynamic again.
  if (isKinematic_) {
    b->setMassProps(0.0f, btVector3(0, 0, 0));
  } else {
    btVector3 inertia(0, 0, 0);
    btCollisionShape* s = b->getCollisionShape();
    // An empty shape has no volume to compute inertia from. The fallback is the solid ball
    // formula, 2/5 * m * r * r: mass 2 gives 0.4 * 2 * 0.25 = 0.2 per axis.
    if (s && s->getShapeType() != EMPTY_SHAPE_PROXYTYPE) s->calculateLocalInertia(mass_, inertia);
    else inertia = btVector3(1, 1, 1) * (0.1f * mass_);  // a ball of radius 0.5 until colliders arrive
    b->setMassProps(mass_, inertia);
  }
  // The world-space inverse inertia is derived from the values just set, and torques applied
  // before the next step already use it.
  b->updateInertiaTensor();
}

// World gravity is disabled on this body, so this has to run again whenever the switch, the
// kinematic state or the world's gravity changes.
void Rigidbody::ApplyGravity() {
  bool on = useGravity_ && !isKinematic_;
  body_->setGravity(on ? ToBt(PhysicsWorld::Get().GetGravity()) : btVector3(0, 0, 0));
}

// A zero threshold turns Bullet's sweep off, which is also the case while ccdRadius_ is still
// zero. A radius of 0.5 sweeps a 0.45 sphere once a step moves the body more than 0.25.
void Rigidbody::ApplyContinuous() {
  float r = continuous_ ? ccdRadius_ : 0.0f;
  // Half the radius of motion per step before sweeping; the swept sphere a little inside the shape.
  body_->setCcdMotionThreshold(r * 0.5f);
  body_->setCcdSweptSphereRadius(r * 0.9f);
}

std::string Rigidbody::Owner() const {
  return GetNode() ? "Rigidbody on '" + GetNode()->name + "'" : std::string("Rigidbody");
}

std::string Rigidbody::MassProblem(float mass) {
  // NaN fails the comparison and infinity fails isfinite, so both are refused along with zero and
  // negatives.
  if (mass > 0.0f && std::isfinite(mass)) return {};
  return "mass must be a positive number, got " + FormatFloat(mass, true);
}

std::string Rigidbody::DragProblem(const char* which, float drag) {
  if (drag >= 0.0f && std::isfinite(drag)) return {};
  return std::string(which) + " must be zero or more, got " + FormatFloat(drag, true);
}

// A refused mass is logged and the old one stays in force.
void Rigidbody::SetMass(float mass) {
  if (std::string problem = MassProblem(mass); !problem.empty()) {
    Log::Error(Owner() + ": " + problem);
    return;
  }
  mass_ = mass;
  ApplyMassProps();
}

void Rigidbody::SetDrag(float drag) {
  if (std::string problem = DragProblem("drag", drag); !problem.empty()) {
    Log::Error(Owner() + ": " + problem);
    return;
  }
  drag_ = drag;
}

void Rigidbody::SetAngularDrag(float drag) {
  if (std::string problem = DragProblem("angularDrag", drag); !problem.empty()) {
    Log::Error(Owner() + ": " + problem);
    return;
  }
  angularDrag_ = drag;
}

void Rigidbody::SetUseGravity(bool on) {
  if (useGravity_ == on) return;
  useGravity_ = on;
  ApplyGravity();
  // A sleeping body would otherwise hang where it is after gravity is switched on.
  body_->activate(true);
}

void Rigidbody::SetKinematic(bool on) {
  if (isKinematic_ == on) return;
  PhysicsWorld& w = PhysicsWorld::Get();
  // Remembered first, so a body that was outside the world is not added by this call.
  bool wasIn = inWorld_;
  // Out of the world while the flags change, so its pairs are made again for what it now is.
  if (wasIn) w.RemoveBodyFromWorld(this);
  isKinematic_ = on;
  int flags = body_->getCollisionFlags();
  body_->setCollisionFlags(on ? flags | btCollisionObject::CF_KINEMATIC_OBJECT
                              : flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
  // Both helpers read isKinematic_, so they must come after it changes.
  ApplyMassProps();
  ApplyGravity();
  // Bullet derived a velocity from the scripted motion; it must not fling the body.
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  // Restarts the count towards sleep, so earlier stillness does not carry over into the new mode.
  body_->setDeactivationTime(0.0f);
  // A target left from kinematic use must not move the body later.
  movePosition_.reset();
  moveRotation_.reset();
  if (wasIn) w.AddBodyToWorld(this);  // sets the activation state for the new kind
}

Vec3 Rigidbody::GetVelocity() const { return ToVec3(body_->getLinearVelocity()); }
Vec3 Rigidbody::GetAngularVelocity() const { return ToVec3(body_->getAngularVelocity()); }

void Rigidbody::SetVelocity(const Vec3& v) {
  if (!Finite(v)) return Log::Error(Owner() + ": velocity is not finite");
  if (isKinematic_) return;
  body_->setLinearVelocity(ToBt(v));
  // Setting zero does not wake a sleeping body.
  if (v != Vec3(0.0f)) body_->activate(true);
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
  if (!Finite(w)) return Log::Error(Owner() + ": angular velocity is not finite");
  if (isKinematic_) return;
  body_->setAngularVelocity(ToBt(w));
  if (w != Vec3(0.0f)) body_->activate(true);
}

// Force and Acceleration act over the step, the other two at once. With mass 2, a force of 10 and
// a 0.02 s step, the speed gained is 0.1 for Force, 0.2 for Acceleration, 5 for Impulse and 10 for
// VelocityChange. A zero force returns early and so leaves a sleeping body asleep.
void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (!Finite(force)) return Log::Error(Owner() + ": force is not finite");
  if (isKinematic_ || force == Vec3(0.0f)) return;
  btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force: body_->applyCentralForce(f); break;
    case ForceMode::Acceleration: body_->applyCentralForce(f * mass_); break;
    case ForceMode::Impulse: body_->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: body_->setLinearVelocity(body_->getLinearVelocity() + f); break;
  }
  body_->activate(true);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  if (!Finite(torque)) return Log::Error(Owner() + ": torque is not finite");
  if (isKinematic_ || torque == Vec3(0.0f)) return;
  btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force: body_->applyTorque(t); break;
    case ForceMode::Acceleration: {
      // An angular acceleration whatever the inertia: the torque that gives it.
      btMatrix3x3 inertia = body_->getInvInertiaTensorWorld().inverse();
      // Bullet multiplies torque by the inverse inertia, which cancels this product: with inertia
      // 0.1 and t of 5, the torque is 0.5 and the acceleration is 5 again.
      body_->applyTorque(inertia * t);
      break;
    }
    case ForceMode::Impulse: body_->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: body_->setAngularVelocity(body_->getAngularVelocity() + t); break;
  }
  body_->activate(true);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
  if (!Finite(force) || !Finite(worldPoint))
    return Log::Error(Owner() + ": force or point is not finite");
  if (isKinematic_ || force == Vec3(0.0f)) return;
  bool impulse = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
  // Bullet divides by mass, so the modes that ignore mass are multiplied by it first.
  // VelocityChange of 3 on mass 2 becomes an impulse of 6, which changes the linear velocity by 3.
  // The spin still depends on the inertia.
  Vec3 f = (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) ? force * mass_ : force;
  // Bullet wants the offset from the centre of mass in world axes, not the world point itself.
  btVector3 arm = ToBt(worldPoint - GetPosition());
  if (impulse) body_->applyImpulse(ToBt(f), arm);
  else body_->applyForce(ToBt(f), arm);
  body_->activate(true);
}

void Rigidbody::MovePosition(const Vec3& position) {
  if (!Finite(position)) return Log::Error(Owner() + ": position is not finite");
  if (!isKinematic_) return SetPosition(position);
  // Only stored here, so a later call before the step replaces the earlier target.
  movePosition_ = position;
}

void Rigidbody::MoveRotation(const Quat& rotation) {
  if (!isKinematic_) return SetRotation(rotation);
  moveRotation_ = glm::normalize(rotation);
}

// In the world the body is read, because the node may show a pose interpolated between two steps.
// Outside it, the node holds the current pose.
Vec3 Rigidbody::GetPosition() const {
  return inWorld_ ? ToVec3(body_->getWorldTransform().getOrigin()) : GetNode()->GetPosition();
}

Quat Rigidbody::GetRotation() const {
  return inWorld_ ? ToQuat(body_->getWorldTransform().getRotation()) : GetNode()->GetRotation();
}

void Rigidbody::SetPosition(const Vec3& position) {
  if (!Finite(position)) return Log::Error(Owner() + ": position is not finite");
  // Moving the node is a teleport; the body follows at once so reads agree.
  GetNode()->SetPosition(position);
  if (inWorld_) PhysicsWorld::Get().SyncBody(this);
}

void Rigidbody::SetRotation(const Quat& rotation) {
  GetNode()->SetRotation(glm::normalize(rotation));
  if (inWorld_) PhysicsWorld::Get().SyncBody(this);
}

void Rigidbody::SetContinuous(bool on) {
  continuous_ = on;
  ApplyContinuous();
}

void Rigidbody::SetSleepThresholds(float linear, float angular) {
  // Written as a negated comparison so that NaN is refused too. Both values are checked before
  // either is stored, so a bad pair changes nothing.
  if (!(linear >= 0.0f) || !(angular >= 0.0f)) {
    Log::Error(Owner() + ": sleep thresholds must be zero or more");
    return;
  }
  sleepLinear_ = linear;
  sleepAngular_ = angular;
  body_->setSleepingThresholds(linear, angular);
}

bool Rigidbody::IsSleeping() const { return body_->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::Sleep() {
  if (isKinematic_) return;
  // Cleared so that the body does not resume its old motion when woken.
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (!isKinematic_) body_->activate(true);
}

}  // namespace kr

KR_REGISTER(Rigidbody) {
  using kr::Rigidbody;
  using kr::Vec3;
  // These numbers must follow the order of the ForceMode enumerators, which have no explicit
  // values.
  kr::RegisterEnum<kr::ForceMode>("ForceMode",
                                  {{"Force", 0}, {"Acceleration", 1}, {"Impulse", 2}, {"VelocityChange", 3}});
  // Checked properties return the problem text and leave the body unchanged when it is not empty.
  // isSleeping has no setter, so scripts change that state through Sleep and WakeUp.
  kr::RegisterClass<Rigidbody>("Rigidbody")
      // A bad value is refused with its reason, so a room file naming one fails its check.
      .CheckedProperty<float>("mass", [](Rigidbody& r) { return r.GetMass(); },
                              [](Rigidbody& r, const float& v) {
                                std::string problem = Rigidbody::MassProblem(v);
                                if (problem.empty()) r.SetMass(v);
                                return problem;
                              })
      .CheckedProperty<float>("drag", [](Rigidbody& r) { return r.GetDrag(); },
                              [](Rigidbody& r, const float& v) {
                                std::string problem = Rigidbody::DragProblem("drag", v);
                                if (problem.empty()) r.SetDrag(v);
                                return problem;
                              })
      .CheckedProperty<float>("angularDrag", [](Rigidbody& r) { return r.GetAngularDrag(); },
                              [](Rigidbody& r, const float& v) {
                                std::string problem = Rigidbody::DragProblem("angularDrag", v);
                                if (problem.empty()) r.SetAngularDrag(v);
                                return problem;
                              })
      .Property<bool>("useGravity", [](Rigidbody& r) { return r.GetUseGravity(); },
                      [](Rigidbody& r, const bool& v) { r.SetUseGravity(v); })
      .Property<bool>("isKinematic", [](Rigidbody& r) { return r.IsKinematic(); },
                      [](Rigidbody& r, const bool& v) { r.SetKinematic(v); })
      .Property<bool>("continuous", [](Rigidbody& r) { return r.IsContinuous(); },
                      [](Rigidbody& r, const bool& v) { r.SetContinuous(v); })
      .Property<Vec3>("velocity", [](Rigidbody& r) { return r.GetVelocity(); },
                      [](Rigidbody& r, const Vec3& v) { r.SetVelocity(v); })
      .Property<Vec3>("angularVelocity", [](Rigidbody& r) { return r.GetAngularVelocity(); },
                      [](Rigidbody& r, const Vec3& v) { r.SetAngularVelocity(v); })
      .Property<bool>("isSleeping", [](Rigidbody& r) { return r.IsSleeping(); }, nullptr)
      .Op("AddForce", &Rigidbody::AddForce)
      .Op("AddTorque", &Rigidbody::AddTorque)
      .Op("MovePosition", &Rigidbody::MovePosition)
      .Op("SetPosition", &Rigidbody::SetPosition)
      .Op("Sleep", &Rigidbody::Sleep)
      .Op("WakeUp", &Rigidbody::WakeUp);
}
