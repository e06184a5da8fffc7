// Base of the collider components: one shape each, a local centre, a trigger flag and a material.
#pragma once
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/TransformStamp.h"
#include "platform/physics/PhysicsMaterial.h"

class btCollisionShape;
class btCollisionObject;

namespace kr {

class Rigidbody;

class Collider : public Component {
 public:
  Collider();  // out of line: the Bullet members are incomplete here
  ~Collider() override;

  Vec3 center{0.0f};  // in the node's local space, scaled with it
  PhysicsMaterial material;
  // For a part of an object's collider that needs a node of its own (a turned box): the object whose
  // components hear this part's contacts, as if the part were on it. Empty: the collider's own node.
  Ref<Node> reportsTo;

  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  // The body this collider moves with: the first Rigidbody on its node or a parent; null when static.
  Rigidbody* GetAttachedRigidbody() const;
  // Whether it is in the world right now (active, enabled, and its shape could be built).
  bool IsInWorld() const { return mode_ != Mode::None && shape_ != nullptr; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // Builds the shape at the node's lossy scale; null (after logging why) when the fields are unusable.
  virtual std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) = 0;
  // True when a field that shapes the collider changed since the last BuildShape.
  virtual bool ShapeFieldsChanged() const = 0;
  // Radius of a sphere that fits inside the shape at that scale; sizes continuous collision.
  virtual float InnerRadius(const Vec3& scale) const = 0;
  // Equal, or both NaN: a bad value read twice is no change (and no second complaint).
  static bool Same(float a, float b) { return a == b || (a != a && b != b); }
  static bool Same(const Vec3& a, const Vec3& b) { return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z); }
  // "SphereCollider on 'Ball'": names the culprit in error messages.
  std::string Describe(const char* className) const;

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;
  enum class Mode { None, Static, Ghost, Compound };

  bool isTrigger_ = false;
  bool registered_ = false;
  bool needsShape_ = true;
  Mode mode_ = Mode::None;
  Rigidbody* body_ = nullptr;
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // own static body or trigger ghost
  Vec3 builtScale_{0.0f};
  Vec3 builtCenter_{0.0f};
  TransformStamp lastTransform_;  // the node as last read or written
  int layer_ = -1;
};

}  // namespace kr
