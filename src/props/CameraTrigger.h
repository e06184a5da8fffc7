// The camera's trigger volume: furniture that comes between the camera and the ball turns half
// transparent while it is inside, and opaque again when it leaves. The volume is a box on the camera
// reaching forward to just short of the ball; it meets only furniture (the hole gives it its own layer).
#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Material.h"

namespace kr {
class BoxCollider;
class MeshRenderer;
class Node;
}  // namespace kr

class CameraTrigger : public kr::Component {
 public:
  static constexpr int kLayer = 11;      // the volume's own layer
  static constexpr float kFadeTime = 0.5f;
  static constexpr float kFadedAlpha = 0.5f;
  static constexpr float kReachStep = 0.5f;
  static constexpr const char* kFadeName = "InteriorFade";

  std::shared_ptr<kr::Material> interiorNormal;  // what plain furniture shares
  std::shared_ptr<kr::Material> interiorFade;    // the see-through copy each faded unit starts from
  std::vector<kr::Ref<kr::Node>> enterList;      // the units faded now

  kr::Ref<kr::Node> target;  // the ball: the volume reaches toward it
  float width = 6.0f;        // across the line of sight
  float margin = 2.5f;
  float near = 1.5f;         // and starts this far in front of the lens       // stops this short of the target, so what the ball touches stays opaque

  void Awake() override;
  void LateUpdate() override;
  void OnTriggerEnter(kr::Collider* other) override;
  void OnTriggerStay(kr::Collider* other) override;
  void OnTriggerExit(kr::Collider* other) override;

  // Furniture's layers: not the grounds, the ball, the markers or the volume itself.
  static bool MeetsLayer(int layer);
  // Whether the line from the camera to the target passes through the unit's drawn bounds.
  bool Hides(kr::Node* unit) const;
  // The piece of furniture a collider belongs to (null for a node with no room above it).
  static kr::Node* UnitOf(kr::Node* colliderNode);

 private:
  // The unit's renderers holding `now` (null: plain furniture), leaving out the no-fade layer and water.
  std::vector<kr::MeshRenderer*> Fadeable(kr::Node* unit, const kr::Material* now) const;
  struct Fade {
    kr::Ref<kr::Node> unit;
    std::shared_ptr<kr::Material> material;
  };
  std::vector<Fade> fades_;
  kr::BoxCollider* box_ = nullptr;
};
