// A screen that cracks where it is hit. Its node's first child is a hidden object with a Decal: the
// template every crack is cloned from. The cracks pile up until the hole is reset.
#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/Material.h"

namespace kr {
class Node;
}

class CrackScreen : public kr::Component {
 public:
  kr::Color crackOverColor{0.93f, 0.96f, 1.0f, 0.95f};
  // Made at the first hit from the template's material and shared by every crack of this screen.
  std::shared_ptr<kr::Material> material;
  std::vector<kr::Ref<kr::Node>> cracks;

  void OnCollisionEnter(const kr::Collision& collision) override;
  // Whole again: the cracks go, the material stays for later ones.
  void ResetCrack();

  // Adds one crack at a world point, as a hit there does.
  kr::Node* CrackAt(const kr::Vec3& worldPoint);
  // The hidden template, or null (with one error) when the first child carries no Decal.
  kr::Node* Template();

 private:
  bool complained_ = false;
};
