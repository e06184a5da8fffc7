/*
 * Turns each hit into a new decal node that takes its settings from the hidden first child. A
 * collision hands its first contact point to CrackAt, which asks Template for the pattern and adds
 * nothing without one. The cracks list remembers what was made, so that ResetCrack can destroy it.
 */
#include "props/CrackScreen.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collision.h"
#include "platform/render/Decal.h"

kr::Node* CrackScreen::Template() {
  kr::Node* node = GetNode();
  kr::Node* first = node->ChildCount() > 0 ? node->GetChild(0) : nullptr;
  if (first && first->GetComponent<kr::Decal>()) return first;
  // Every hit asks for the template again, but a screen without one reports it only once.
  if (!complained_) {
    complained_ = true;
    kr::Log::Error("CrackScreen on '" + node->name + "': its first child must be a hidden object with a Decal");
  }
  return nullptr;
}

kr::Node* CrackScreen::CrackAt(const kr::Vec3& worldPoint) {
  kr::Node* tmpl = Template();
  if (!tmpl) return nullptr;
  const kr::Decal* pattern = tmpl->GetComponent<kr::Decal>();
  // Working on a copy leaves the template's own material as it was. Once made it is kept, so a
  // later change of crackOverColor does not reach it.
  if (!material) {
    material = pattern->material ? pattern->material->Copy() : std::make_shared<kr::Material>();
    material->name = "Over";
    material->color = crackOverColor;
  }
  kr::Node* crack = GetNode()->CreateChild(tmpl->name);
  crack->layer = tmpl->layer;
  crack->tag = tmpl->tag;
  // Stays inactive until its decal, place and turn are all set.
  crack->SetActive(false);
  crack->SetLocalRotation(tmpl->GetLocalRotation());
  crack->SetLocalScale(tmpl->GetLocalScale());
  auto* decal = crack->AddComponent<kr::Decal>();
  decal->size = pattern->size;
  decal->pivot = pattern->pivot;
  decal->receiverLayers = pattern->receiverLayers;
  decal->material = material;
  // Each crack its own pattern as well as its own turn.
  decal->seed = kr::Random::Range(0.0f, 1000.0f);

  crack->SetPosition(worldPoint);
  // Read back in the screen's own frame, where x and y come from the hit and only the depth is
  // replaced.
  kr::Vec3 local = crack->GetLocalPosition();
  // Every crack lies at the template's depth, on the screen's surface.
  crack->SetLocalPosition(kr::Vec3(local.x, local.y, tmpl->GetLocalPosition().z));
  crack->Rotate(kr::Vec3(0, 0, kr::Random::Range(0.0f, 360.0f)));
  crack->SetActive(true);
  cracks.emplace_back(crack);
  return crack;
}

void CrackScreen::OnCollisionEnter(const kr::Collision& collision) {
  if (collision.contacts.empty()) return;
  CrackAt(collision.contacts.front().point);
}

void CrackScreen::ResetCrack() {
  // A crack that was already freed gives null here and is skipped.
  for (kr::Ref<kr::Node>& crack : cracks)
    if (kr::Node* n = crack.Get()) kr::Node::Destroy(n);
  cracks.clear();
}

KR_REGISTER(CrackScreen) {
  kr::RegisterClass<CrackScreen>("CrackScreen")
      .Field("crackOverColor", &CrackScreen::crackOverColor)
      .Field("cracks", &CrackScreen::cracks)
      .Op("ResetCrack", &CrackScreen::ResetCrack);
}
