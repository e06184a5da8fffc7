/*
 * Lays a row of thin boxes on top of a belt's box and slides them by the clock to show which way
 * the belt pushes. Start works out the axis, length, top and rate once, in the node's own frame.
 * Update only turns the time into wrapped offsets, so a later change to the belt's speed,
 * direction or size does not show.
 */
#include "props/BeltStripes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "props/BeltConveyor.h"

float BeltStripes::DrawnSpeed(float speed) {
  return std::clamp(std::abs(speed) * 0.25f, 1.5f, 14.0f);
}

float BeltStripes::StripeAt(int index, float travel, float half) {
  const float length = 2 * half;
  // With half 6, stripe 1 after 10 units stands at 13, wraps to 1 and lands at -5.
  float s = std::fmod(index * kSpacing + travel, length);
  if (s < 0) s += length;
  return s - half;
}

void BeltStripes::Start() {
  kr::Node* n = GetNode();
  auto* box = n->GetComponent<kr::BoxCollider>();
  if (!belt) belt = n->GetComponent<BeltConveyor>();
  if (!box || !belt) return;
  // The push in the belt's own frame, flattened onto its top; the stripes run along the nearer axis.
  kr::Vec3 local = glm::inverse(n->GetRotation()) * belt->dir;
  const bool alongX = std::abs(local.x) >= std::abs(local.z);
  const float sign = (alongX ? local.x : local.z) < 0 ? -1.0f : 1.0f;
  along_ = alongX ? kr::Vec3(sign, 0, 0) : kr::Vec3(0, 0, sign);
  const kr::Vec3 size = box->size;
  half_ = (alongX ? size.x : size.z) / 2;
  const float across = (alongX ? size.z : size.x) * 0.92f;
  top_ = box->center + kr::Vec3(0, size.y / 2 + 0.015f, 0);
  // DrawnSpeed drops the sign, so a negative speed has to turn the axis round here.
  if (belt->speed < 0) along_ = -along_;
  rate_ = belt->speed != 0 && glm::length(local) > 0 ? DrawnSpeed(belt->speed) : 0.0f;
  // Rounded down but at least one: a belt 10 units long gets 3 stripes.
  const int count = std::max(1, static_cast<int>(2 * half_ / kSpacing));
  const kr::Vec3 stripeSize = alongX ? kr::Vec3(0.7f, 0.03f, across) : kr::Vec3(across, 0.03f, 0.7f);
  auto material = std::make_shared<kr::Material>(kr::Color(0.12f, 0.12f, 0.13f, 1));
  auto mesh = kr::Mesh::Create(kr::Primitives::Box(stripeSize), n->name + "Stripe");
  for (int i = 0; i < count; ++i) {
    kr::Node* s = n->CreateChild("Stripe" + std::to_string(i));
    s->layer = n->layer;
    auto* r = s->AddComponent<kr::MeshRenderer>(mesh, material);
    r->castShadows = false;
    stripes_.push_back(s);
  }
  // Places the stripes at once, so they do not start out piled on the node's origin.
  Update();
}

void BeltStripes::Update() {
  const float travel = rate_ * kr::Time::time();
  for (size_t i = 0; i < stripes_.size(); ++i)
    stripes_[i]->SetLocalPosition(top_ + along_ * StripeAt(static_cast<int>(i), travel, half_));
}
