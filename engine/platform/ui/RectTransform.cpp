/*
 * Computes where UI nodes sit by walking from a node up to its root canvas and composing frames on
 * the way back down. Nothing is cached: each query for a rect repeats the walk, so a changed
 * anchor or ancestor shows in the next read. FrameOf drives the recursion, ComputeFrame does one
 * parent-to-child step, and the rect getters pick the local or canvas-space form of the result.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/SafeArea.h"

namespace kr {

// May change the node: a missing rect transform is added with the default fields. A null node
// gives null.
RectTransform* RectTransform::Of(Node* node) {
  if (!node) return nullptr;
  if (auto* rt = node->GetComponent<RectTransform>()) return rt;
  return node->AddComponent<RectTransform>();
}

RectFrame RectTransform::ComputeFrame(const RectFrame& parentFrame) const {
  const RectFrame parent = keepInSafeArea ? SafeParent(parentFrame) : parentFrame;
  const Rect& pr = parent.local;
  Vec2 aMin = pr.min() + anchorMin * pr.size();
  Vec2 aMax = pr.min() + anchorMax * pr.size();
  // In a parent 800 wide, anchors 0.25 to 0.75 span 400, and a sizeDelta of -100 leaves a width of
  // 300. Equal anchors span nothing, so sizeDelta is then the size itself.
  Vec2 size = (aMax - aMin) + sizeDelta;
  Vec2 pivotInParent = aMin + (aMax - aMin) * pivot + anchoredPosition;
  Vec3 s = GetNode() ? GetNode()->GetLocalScale() : Vec3(1.0f);
  RectFrame f;
  // The pivot is placed with the parent's scale only; the node's own scale enters below, so it
  // resizes the rect about a fixed pivot.
  f.origin = parent.ToWorld(pivotInParent);
  f.scale = parent.scale * Vec2(s.x, s.y);
  f.local = Rect{-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
  return f;
}

// Shrinks the parent frame only when the direct parent holds a root canvas; deeper nodes get it
// back unchanged.
RectFrame RectTransform::SafeParent(const RectFrame& parentFrame) const {
  const Node* parentNode = GetNode() ? GetNode()->GetParent() : nullptr;
  const Canvas* canvas = parentNode ? parentNode->GetComponent<Canvas>() : nullptr;
  return canvas && canvas->IsRootCanvas() ? SafeArea::Inside(parentFrame, *canvas) : parentFrame;
}

static RectFrame ScreenFrame() {
  RectFrame f;
  Vec2 size = Input::ReferenceSize();
  f.local = Rect{0, 0, size.x, size.y};
  return f;
}

RectFrame RectTransform::FrameOf(const Node* node) {
  // Ends the recursion for a tree without a root canvas: the topmost node is laid out in the
  // reference-size screen.
  if (!node) return ScreenFrame();
  auto* canvas = node->GetComponent<Canvas>();
  if (canvas && canvas->IsRootCanvas()) {
    Vec2 size = canvas->GetSize();
    auto* rt = node->GetComponent<RectTransform>();
    Vec2 pivot = rt ? rt->pivot : Vec2(0.5f);
    RectFrame f;
    // Putting the origin at size * pivot cancels the local offset, so the world rect runs from (0,
    // 0) to size for any pivot.
    f.origin = size * pivot;
    f.local = Rect{-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
    return f;
  }
  RectFrame parent = FrameOf(node->GetParent());
  if (auto* rt = node->GetComponent<RectTransform>()) return rt->ComputeFrame(parent);
  return parent;
}

RectFrame RectTransform::GetFrame() const { return FrameOf(GetNode()); }
Rect RectTransform::GetWorldRect() const { return GetFrame().World(); }

Rect RectTransform::rect() const { return GetFrame().local; }

void RectTransform::Stretch() {
  anchorMin = Vec2(0.0f);
  anchorMax = Vec2(1.0f);
  sizeDelta = Vec2(0.0f);
  anchoredPosition = Vec2(0.0f);
}

void RectTransform::SetAnchors(const Vec2& min, const Vec2& max) {
  anchorMin = min;
  anchorMax = max;
}

void RectTransform::SetSize(const Vec2& size) {
  RectFrame parent = FrameOf(GetNode() ? GetNode()->GetParent() : nullptr);
  Rect pr = (keepInSafeArea ? SafeParent(parent) : parent).local;
  // Solves ComputeFrame's size formula for sizeDelta: anchors 0 to 1 in a parent 800 wide need
  // -500 for a width of 300. Set the anchors first, since changing them later changes the size.
  sizeDelta = size - (anchorMax - anchorMin) * pr.size();
}

}  // namespace kr

KR_REGISTER(Rect) {
  kr::RegisterClass<kr::Rect>("Rect")
      .Field("x", &kr::Rect::x)
      .Field("y", &kr::Rect::y)
      .Field("width", &kr::Rect::width)
      .Field("height", &kr::Rect::height);
}

KR_REGISTER(RectTransform) {
  using kr::RectTransform;
  kr::RegisterClass<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta)
      .Field("keepInSafeArea", &RectTransform::keepInSafeArea)
      .Property<kr::Rect>("rect", [](RectTransform& r) { return r.rect(); }, nullptr)
      .Property<kr::Rect>("worldRect", [](RectTransform& r) { return r.GetWorldRect(); }, nullptr)
      .Op("Stretch", &RectTransform::Stretch)
      .Op("SetSize", &RectTransform::SetSize);
}
