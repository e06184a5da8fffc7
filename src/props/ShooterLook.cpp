/*
 * Draws an arrow on a launcher's node and animates it from the launcher's state. Start builds a
 * shaft and a head once, from the speed that dir and pow give; Update then recolours their common
 * material and stretches the arrow each frame. Without a launcher or a direction no arrow exists,
 * and Update does nothing.
 */
#include "props/ShooterLook.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "props/ShooterController.h"
#include "scenes/HoleScene.h"

namespace {
// An impulse divided by the mass is the speed it gives a ball at rest.
float LaunchSpeed(const ShooterController& s) { return s.pow * glm::length(s.dir) / HoleScene::kBallMass; }
}  // namespace

// A speed of 50 gives 2 + 3 = 5; speeds from about 167 up stay at 12.
float ShooterLook::ArrowLength(float launchSpeed) { return std::clamp(2.0f + launchSpeed * 0.06f, 2.0f, 12.0f); }

kr::Color ShooterLook::PowerColor(float launchSpeed) {
  // Green, through yellow, to red at 120 units/s and above.
  const float t = std::clamp(launchSpeed / 120.0f, 0.0f, 1.0f);
  // At 30 units/s t is 0.25, which gives red 0.52 and green 0.925.
  if (t < 0.5f) return kr::Color(0.2f + 1.6f * t * 0.8f, 0.85f + 0.3f * t, 0.15f, 1);
  return kr::Color(1.0f, 1.0f - 1.6f * (t - 0.5f) * 1.0f, 0.15f, 1);
}

void ShooterLook::Start() {
  auto* shooter = GetNode()->GetComponent<ShooterController>();
  // A zero vector cannot be normalised, so such a launcher gets no arrow.
  if (!shooter || glm::length(shooter->dir) == 0) return;
  const float speed = LaunchSpeed(*shooter);
  const float length = ArrowLength(speed);
  arrow_ = GetNode()->CreateChild("PowerArrow");
  arrow_->layer = GetNode()->layer;
  const kr::Vec3 d = glm::normalize(shooter->dir);
  // LookRotation needs an up that is not parallel to the direction, so a nearly vertical launch
  // uses z instead.
  const kr::Vec3 up = std::abs(d.y) > 0.99f ? kr::Vec3(0, 0, 1) : kr::Vec3(0, 1, 0);
  arrow_->SetRotation(kr::LookRotation(d, up));
  material_ = std::make_shared<kr::Material>(PowerColor(speed));
  material_->unlit = true;
  // Built along +z: the primitives stand along y and are tipped forward.
  const kr::Quat tip = kr::QuatFromEuler(kr::Vec3(90, 0, 0));
  kr::Node* shaft = arrow_->CreateChild("Shaft");
  shaft->SetLocalRotation(tip);
  // For a length of 10 the shaft is 7 long and placed at 3.5, the head 3 long and placed at 8.5,
  // so centred meshes meet at 7.
  shaft->SetLocalPosition(kr::Vec3(0, 0, length * 0.35f));
  shaft->AddComponent<kr::MeshRenderer>(kr::Mesh::Create(kr::Primitives::Cylinder(0.3f, length * 0.7f, 12), "Shaft"),
                                        material_);
  kr::Node* head = arrow_->CreateChild("Head");
  head->SetLocalRotation(tip);
  head->SetLocalPosition(kr::Vec3(0, 0, length * 0.85f));
  head->AddComponent<kr::MeshRenderer>(kr::Mesh::Create(kr::Primitives::Cone(0.8f, length * 0.3f, 16), "Head"),
                                       material_);
  // Gives the arrow its unarmed look at once instead of waiting for the next frame.
  Update();
}

void ShooterLook::Update() {
  if (!arrow_) return;
  auto* shooter = GetNode()->GetComponent<ShooterController>();
  if (!shooter) return;
  const float speed = LaunchSpeed(*shooter);
  if (!shooter->started) {
    material_->color = kr::Color(0.55f, 0.55f, 0.55f, 1);
    arrow_->SetLocalScale(kr::Vec3(1, 1, 0.6f));
    return;
  }
  // A stronger launcher beats faster.
  const float beat = 0.5f + 0.5f * std::sin(kr::Time::time() * (3.0f + speed * 0.05f));
  const kr::Color c = PowerColor(speed);
  material_->color = kr::Color(c.r * (0.75f + 0.25f * beat), c.g * (0.75f + 0.25f * beat), c.b, 1);
  // Only z is scaled, as the arrow lies along it; the length swings between 85% and 100%.
  arrow_->SetLocalScale(kr::Vec3(1, 1, 0.85f + 0.15f * beat));
}
