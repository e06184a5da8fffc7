// A simulated body: mass, velocities, forces, kinematic and gravity switches, damping, sleep, continuous collision.
#pragma once
#include <string>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/TransformStamp.h"

class btRigidBody;
class btCollisionShape;
class btCompoundShape;

namespace kr {

class Collider;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Its colliders (on its node and on children without a body of their own) move with it and filter
// collisions by this node's layer; each keeps its own tag, material and trigger flag.
class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float GetMass() const { return mass_; }
  void SetMass(float mass);
  // Linear and angular drag: each step the velocity is divided by (1 + drag * dt).
  float GetDrag() const { return drag_; }
  void SetDrag(float drag);
  float GetAngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool GetUseGravity() const { return useGravity_; }
  void SetUseGravity(bool on);
  bool IsKinematic() const { return isKinematic_; }
  void SetKinematic(bool on);

  Vec3 GetVelocity() const;
  void SetVelocity(const Vec3& v);  // wakes the body
  Vec3 GetAngularVelocity() const;  // radians per second
  void SetAngularVelocity(const Vec3& w);

  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);

  // A kinematic body goes there during the next step, pushing what it meets; a dynamic one is put there.
  void MovePosition(const Vec3& position);
  void MoveRotation(const Quat& rotation);
  // Teleports body and node now; velocities are kept.
  Vec3 GetPosition() const;
  void SetPosition(const Vec3& position);
  Quat GetRotation() const;
  void SetRotation(const Quat& rotation);

  // Swept collision so a fast body cannot pass through thin walls; sized from its smallest collider.
  // Bullet sweeps single convex shapes only: a ball, not a body of several colliders.
  bool IsContinuous() const { return continuous_; }
  void SetContinuous(bool on);
  // Below both speeds for a second, the body sleeps (velocities zeroed) until something wakes it.
  void SetSleepThresholds(float linear, float angular);
  float GetSleepLinearThreshold() const { return sleepLinear_; }
  float GetSleepAngularThreshold() const { return sleepAngular_; }
  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 // What is wrong with a value for mass / drag / angularDrag; empty when it is fine.
  static std::string MassProblem(float mass);
  static std::string DragProblem(const char* which, float drag);

 private:
  // "Rigidbody on 'name'" for messages; a body checked before it is placed has no node yet.
  std::string Owner() const;
  friend class PhysicsWorld;
  friend class ContactEvents;

  void ApplyMassProps();
  void ApplyGravity();
  void ApplyContinuous();
  Collider* ColliderAt(int childIndex) const;

  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCollisionShape> empty_;
  std::unique_ptr<btCompoundShape> compound_;
  std::vector<Collider*> shapeColliders_;  // in compound child order
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool continuous_ = false;
  float sleepLinear_ = 0.5f;
  float sleepAngular_ = 1.0f;
  bool registered_ = false;
  bool inWorld_ = false;
  bool needsShape_ = true;
  int layer_ = -1;
  TransformStamp lastTransform_;  // the node as last read or written
  Vec3 lastBodyPosition_{0.0f};
  // The body's pose before and after the last step, for drawing between them; equal after a teleport.
  Vec3 stepFromPosition_{0.0f}, stepToPosition_{0.0f};
  Quat stepFromRotation_{1, 0, 0, 0}, stepToRotation_{1, 0, 0, 0};
  Quat lastBodyRotation_{1, 0, 0, 0};
  std::optional<Vec3> movePosition_;
  std::optional<Quat> moveRotation_;
  Vec3 velocityBeforeStep_{0.0f};
  float groundDrag_ = 0.0f;
  float groundAngularDrag_ = 0.0f;
  float ccdRadius_ = 0.0f;
};

}  // namespace kr
