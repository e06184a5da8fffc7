/*
 * Scrolls by moving the content's anchored position and then pulling it back within the viewport's
 * ends. Drags and the wheel both go through MoveContent and Clamp, while LateUpdate clamps again
 * each frame. Positions are compared as world rects in canvas units, and only MoveContent converts
 * to the local units of the content's parent.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRegistration.h"

namespace kr {

void ScrollRect::Awake() { RectTransform::Of(GetNode()); }

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return GetNode() ? GetNode()->GetComponent<RectTransform>() : nullptr;
}

float ScrollRect::GetVerticalNormalizedPosition() const {
  RectTransform* c = content.Get();
  RectTransform* v = View();
  if (!c || !v) return 1.0f;
  Rect cr = c->GetWorldRect(), vr = v->GetWorldRect();
  float range = cr.height - vr.height;
  if (range <= 0.0f) return 1.0f;
  // Content 500 high in a view 200 high has a range of 300; with its bottom 150 below the view's
  // bottom the position is 0.5.
  return std::clamp((vr.y - cr.y) / range, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float t) {
  RectTransform* c = content.Get();
  RectTransform* v = View();
  if (!c || !v) return;
  Rect cr = c->GetWorldRect(), vr = v->GetWorldRect();
  float range = std::max(0.0f, cr.height - vr.height);
  // t = 0: content bottom on the viewport's bottom; t = 1: content top on the viewport's top.
  float wantedBottom = vr.y - range * std::clamp(t, 0.0f, 1.0f);
  // Content that fits is aligned to the top of the view, whatever t was asked for.
  if (range <= 0.0f) wantedBottom = vr.y + vr.height - cr.height;
  MoveContent(wantedBottom - cr.y, 0.0f);
}

void ScrollRect::ScrollToBottom() {
  // The fitter goes first because the scroll range is worked out from the content's height.
  if (RectTransform* c = content.Get())
    if (auto* fitter = c->GetNode()->GetComponent<ContentSizeFitter>()) fitter->Apply();
  SetVerticalNormalizedPosition(0.0f);
}

// Takes the vertical move first, then the horizontal one. An axis whose parent scale is zero is
// left alone, as no local move could show there.
void ScrollRect::MoveContent(float dy, float dx) {
  RectTransform* c = content.Get();
  if (!c) return;
  // World deltas become local ones through the scale of the content's parent.
  Vec2 scale = RectTransform::FrameOf(c->GetNode()->GetParent()).scale;
  if (scale.x != 0.0f) c->anchoredPosition.x += dx / scale.x;
  if (scale.y != 0.0f) c->anchoredPosition.y += dy / scale.y;
}

void ScrollRect::Clamp() {
  RectTransform* c = content.Get();
  RectTransform* v = View();
  if (!c || !v) return;
  // Not a no-op: the getter limits the position to 0..1 and the setter writes it back, which pulls
  // overscrolled content to the nearest end.
  if (vertical) SetVerticalNormalizedPosition(GetVerticalNormalizedPosition());
  if (horizontal) {
    Rect cr = c->GetWorldRect(), vr = v->GetWorldRect();
    // The content's left edge may run from the point where the right edges meet up to the view's
    // left edge. A view at 0, 200 wide, with content 500 wide allows -300 to 0.
    float minX = std::min(vr.x, vr.x + vr.width - cr.width), maxX = vr.x;
    if (cr.width <= vr.width) minX = maxX = vr.x;
    MoveContent(0.0f, std::clamp(cr.x, minX, maxX) - cr.x);
  }
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  Vec2 d = Canvas::ReferenceToCanvas(GetNode(), e.delta);
  MoveContent(vertical ? d.y : 0.0f, horizontal ? d.x : 0.0f);
  Clamp();
}

void ScrollRect::Update() {
  float wheel = Input::mouseScrollDelta().y;
  if (wheel == 0.0f || !vertical) return;
  // Only the view under the pointer scrolls, and not through a cover.
  Node* n = EventSystem::Get().Raycast(Vec2(Input::mousePosition()));
  while (n && n != GetNode()) n = n->GetParent();
  // The walk up the parents ran out without meeting this node, so the pointer is over something
  // else or over nothing.
  if (!n) return;
  // Wheel up shows what lies above: the content moves down.
  MoveContent(-wheel * scrollSensitivity, 0.0f);
  Clamp();
}

// Catches content or viewport changes made during the frame's updates, such as content that shrank
// while scrolled to its end.
void ScrollRect::LateUpdate() { Clamp(); }

}  // namespace kr

KR_REGISTER(ScrollRect) {
  using kr::ScrollRect;
  kr::WithEnabled(kr::RegisterClass<ScrollRect>("ScrollRect"))
      .Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
      .Property<float>("verticalNormalizedPosition", [](ScrollRect& s) { return s.GetVerticalNormalizedPosition(); },
                       [](ScrollRect& s, const float& v) { s.SetVerticalNormalizedPosition(v); })
      .Op("ScrollToBottom", &ScrollRect::ScrollToBottom);
}
