/*
 * Turns one pointer's position over a background into a stick reading, and lets a script stand in
 * for that pointer. A press claims the stick, drags by the same pointer go through Follow to Show,
 * which stores the reading and places the handle, and a release or a disable clears both through
 * Drop. Scripted holds go out through the EventSystem under the stick's own pointer id and come
 * back through the same handlers.
 */
#include "platform/ui/Joystick.h"

#include <cmath>

#include "platform/core/Node.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRegistration.h"

namespace kr {

namespace {
// Scripted pointers live far below the mouse (−1) and finger ids, one per stick.
int nextScriptPointerId = -1000;

// Keeps the direction and cuts the length to 1: (3, 4) has length 5 and becomes (0.6, 0.8). A zero
// vector is returned as it is, so nothing divides by zero.
Vec2 ClampToCircle(const Vec2& v) {
  float len = glm::length(v);
  return len > 1.0f ? v / len : v;
}
}  // namespace

Joystick::Joystick() : scriptPointerId_(nextScriptPointerId--) {}

float Joystick::Horizontal() const { return IsActiveAndEnabled() ? reading_.x : 0.0f; }
float Joystick::Vertical() const { return IsActiveAndEnabled() ? reading_.y : 0.0f; }

RectTransform* Joystick::Handle() {
  if (!handle)
    if (Node* child = GetNode()->Find("Handle")) handle = RectTransform::Of(child);
  return handle.Get();
}

void Joystick::Awake() { RectTransform::Of(GetNode()); }

void Joystick::Show(const Vec2& raw) {
  Vec2 r = ClampToCircle(raw);
  // The dead zone zeroes the reading only; the handle below still follows r. A length equal to
  // deadZone counts as outside it.
  reading_ = glm::length(r) < deadZone ? Vec2(0.0f) : r;
  if (RectTransform* h = Handle()) {
    float localRadius = RectTransform::Of(GetNode())->rect().width * 0.5f;
    h->anchoredPosition = r * localRadius * handleRange;
  }
}

void Joystick::Drop() {
  pointerId_ = kNoPointer;
  reading_ = Vec2(0.0f);
  if (RectTransform* h = Handle()) h->anchoredPosition = Vec2(0.0f);
}

void Joystick::Follow(int pointerId, const Vec2& referencePoint) {
  // A scripted pointer skips the trip through canvas positions, whose rounding would alter the
  // reading.
  if (pointerId == scriptPointerId_) {
    Show(scriptedReading_);
    return;
  }
  Rect r = RectTransform::Of(GetNode())->GetWorldRect();
  float radius = r.width * 0.5f;
  if (radius <= 0.0f) return;
  // With a background 200 wide the radius is 100, so a pointer 50 right of the centre reads (0.5,
  // 0).
  Show((Canvas::ReferenceToCanvas(GetNode(), referencePoint) - r.center()) / radius);
}

void Joystick::OnPointerDown(const PointerEventData& e) {
  if (IsHeld()) return;  // one finger per stick
  pointerId_ = e.pointerId;
  Follow(e.pointerId, e.position);
}

void Joystick::OnDrag(const PointerEventData& e) {
  if (e.pointerId == pointerId_) Follow(e.pointerId, e.position);
}

void Joystick::OnPointerUp(const PointerEventData& e) {
  if (e.pointerId == pointerId_) Drop();
}

// Forgetting the pointer here means a finger still down after re-enabling must press again before
// its drags count.
void Joystick::OnDisable() { Drop(); }

// The inverse of the mapping in Follow: centre plus reading times radius, then back to reference
// units.
Vec2 Joystick::ReferencePointFor(const Vec2& reading) const {
  Rect r = RectTransform::FrameOf(GetNode()).World();
  return Canvas::CanvasToReference(GetNode(), r.center() + reading * (r.width * 0.5f));
}

void Joystick::SetHeldReading(float horizontal, float vertical) {
  // Stored before the events go out, because Follow takes the reading from here when the scripted
  // press or drag arrives.
  scriptedReading_ = Vec2(horizontal, vertical);
  scriptedPosition_ = ReferencePointFor(scriptedReading_);
  EventSystem& es = EventSystem::Get();
  if (es.IsHeld(scriptPointerId_)) {
    es.PointerMove(scriptPointerId_, scriptedPosition_);
  } else {
    es.PointerDown(scriptPointerId_, scriptedPosition_, GetNode());
    Input::QueueScriptedHold(scriptPointerId_, scriptedPosition_.x, scriptedPosition_.y);
  }
  // A move to the same point sends no drag; the reading still has to follow.
  if (pointerId_ == scriptPointerId_) Show(scriptedReading_);
}

void Joystick::Release() {
  EventSystem& es = EventSystem::Get();
  if (es.IsHeld(scriptPointerId_)) es.PointerUp(scriptPointerId_, scriptedPosition_);
  Input::QueueScriptedRelease(scriptPointerId_);
  // Runs even when no scripted press is held, so reading and handle end at zero either way.
  Drop();
}

}  // namespace kr

KR_REGISTER(Joystick) {
  using kr::Joystick;
  kr::WithEnabled(kr::RegisterClass<Joystick>("Joystick"))
      .Field("deadZone", &Joystick::deadZone)
      .Field("handleRange", &Joystick::handleRange)
      .Field("handle", &Joystick::handle)
      .Property<float>("Horizontal", [](Joystick& j) { return j.Horizontal(); }, nullptr)
      .Property<float>("Vertical", [](Joystick& j) { return j.Vertical(); }, nullptr)
      .Property<kr::Vec2>("Direction", [](Joystick& j) { return j.Direction(); }, nullptr)
      .Property<bool>("held", [](Joystick& j) { return j.IsHeld(); }, nullptr)
      .Op("SetHeldReading", &Joystick::SetHeldReading)
      .Op("Release", &Joystick::Release);
}
