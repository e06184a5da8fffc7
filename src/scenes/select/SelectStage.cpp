/*
 * Creates the camera, sun and empty card parent of a select scene, and shows a label while the
 * middle card has no room. Build leaves filling `cards` to its caller.
 */
#include "scenes/select/SelectStage.h"

#include <cmath>

#include "platform/core/Node.h"
#include "platform/render/Light.h"

namespace SelectStage {

Stage Build(kr::Scene& scene, const std::string& cardsName, float height, float distance, float lookY) {
  Stage s;
  kr::Node* cam = scene.CreateNode("MainCamera");
  cam->SetPosition(kr::Vec3(0, height, -distance));
  cam->LookAt(kr::Vec3(0, lookY, 0));
  s.camera = cam->AddComponent<kr::Camera>();
  s.camera->fieldOfView = 50;
  s.camera->clearFlags = kr::CameraClearFlags::SolidColor;
  s.camera->backgroundColor = kr::Color(0.98f, 0.80f, 0.56f, 1);

  kr::Node* sun = scene.CreateNode("Sun");
  sun->SetEulerAngles(kr::Vec3(50, 30, 0));
  auto* light = sun->AddComponent<kr::Light>();
  light->color = kr::Color(1.0f, 0.95f, 0.86f, 1);
  light->ambientColor = kr::Color(0.55f, 0.52f, 0.50f, 1);

  s.cards = scene.CreateNode(cardsName);
  return s;
}

}  // namespace SelectStage

void ComingSoonLabel::Update() {
  if (!cards || !label) return;
  // The middle card is the active one within 1 unit of local x = 0. With none there, as between
  // two cards, `soon` stays false and the label hides.
  bool soon = false;
  for (kr::Node* c : cards->GetChildren())
    if (c->activeSelf() && std::abs(c->GetLocalPosition().x) < 1.0f) soon = c->Find("Room") == nullptr;
  if (label->activeSelf() != soon) label->SetActive(soon);
}
