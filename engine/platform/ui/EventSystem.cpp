/*
 * Turns pointer activity into press, drag, release and click calls on UI components. Input calls
 * RouteFrame, which feeds each pointer through down, move and up; a down raycasts to a node,
 * climbs to the nearest handler and remembers it for that pointer. Later events go to the
 * remembered handler, whatever lies under the pointer by then. Nodes are held through Ref and
 * fetched again after handlers have run, since a handler may destroy them.
 */
#include "platform/ui/EventSystem.h"

#include <exception>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace kr {

namespace {

bool IsHandler(const Component* c) {
  return c && !c->IsDestroying() && c->IsActiveAndEnabled() && dynamic_cast<const PointerHandler*>(c);
}

// Calls `fn` on each handler of the node; a throwing handler is logged, never let out of the frame.
template <class F>
void Dispatch(Node* node, const char* what, F&& fn) {
  if (!node) return;
  // Gathered before any call, because a handler may add or remove components and upset a loop over
  // the live list.
  std::vector<Ref<Component>> targets;
  for (auto& c : node->GetComponents())
    if (IsHandler(c.get())) targets.emplace_back(c.get());
  for (auto& ref : targets) {
    Component* c = ref.Get();
    if (!IsHandler(c)) continue;  // an earlier handler switched it off
    try {
      fn(c);
    } catch (const std::exception& ex) {
      Log::Error(std::string("UI: ") + what + " on '" + node->name + "' threw: " + ex.what());
    } catch (...) {
      Log::Error(std::string("UI: ") + what + " on '" + node->name + "' threw something that is not an exception");
    }
  }
}

// Reverse drawing order: children from the last, then the node itself.
Node* HitIn(Node* node, const RectFrame& parentFrame, const Vec2& p, bool groupsAllow) {
  // An inactive node hides its whole subtree from the pointer.
  if (!node->activeSelf() || node->IsDestroying()) return nullptr;
  RectFrame frame = parentFrame;
  // A root canvas brings its own frame; a nested one is laid out in its parent's frame like any
  // other node.
  if (auto* canvas = node->GetComponent<Canvas>(); canvas && canvas->IsRootCanvas())
    frame = RectTransform::FrameOf(node);
  else if (auto* rt = node->GetComponent<RectTransform>())
    frame = rt->ComputeFrame(parentFrame);
  for (auto& c : node->GetComponents())
    if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->IsEnabled())
      groupsAllow = groupsAllow && g->blocksRaycasts && g->interactable;
  for (size_t i = node->ChildCount(); i-- > 0;)
    if (Node* hit = HitIn(node->GetChild(i), frame, p, groupsAllow)) return hit;
  // The flag is passed down and can only turn false, so children of a blocked node were refused
  // too.
  if (!groupsAllow) return nullptr;
  Rect world = frame.World();
  for (auto& c : node->GetComponents()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (g && g->IsEnabled() && !g->IsDestroying() && g->raycastTarget && world.Contains(p)) return node;
  }
  return nullptr;
}

}  // namespace

EventSystem& EventSystem::Get() {
  // Never deleted, so it stays usable while other statics are torn down at exit.
  static EventSystem* es = new EventSystem;
  return *es;
}

void EventSystem::Reset() {
  pointers_.clear();
  selected_ = nullptr;
}

Node* EventSystem::Raycast(const Vec2& position) const {
  auto canvases = Canvas::SortedRootCanvases();
  // The list runs from bottom to top, so walking it backwards tests the topmost canvas first.
  for (size_t i = canvases.size(); i-- > 0;) {
    Canvas* c = canvases[i];
    Node* n = c->GetNode();
    // HitIn sees groups from the canvas node down; those above it are folded in here. The point is
    // converted for each canvas, as their scales may differ.
    if (Node* hit = HitIn(n, RectFrame{}, c->FromReference(position), CanvasGroup::BlocksRaycastsAt(n->GetParent()) &&
                                                                            CanvasGroup::InteractableAt(n->GetParent())))
      return hit;
  }
  return nullptr;
}

Node* EventSystem::FindHandler(Node* hit) {
  for (Node* n = hit; n; n = n->GetParent())
    for (auto& c : n->GetComponents())
      if (IsHandler(c.get())) return n;
  return nullptr;
}

bool EventSystem::IsHeld(int pointerId) const { return pointers_.count(pointerId) > 0; }

bool EventSystem::IsPressOnUi(int pointerId) const {
  auto it = pointers_.find(pointerId);
  // Tests what was hit, not the handler, so a press on a cover without handlers still counts as on
  // the UI.
  return it != pointers_.end() && it->second.pressHit;
}

void EventSystem::PointerDown(int pointerId, const Vec2& position, Node* target) {
  // A press without a release in between: the release was lost; end the old one without a click.
  if (IsHeld(pointerId)) PointerUp(pointerId, pointers_[pointerId].position, true);
  // A given target skips this raycast, but the release still does its own, so a click needs a
  // position that leads to the same handler.
  Node* hit = target ? target : Raycast(position);
  Node* handler = FindHandler(hit);
  PointerState& st = pointers_[pointerId];
  st = PointerState{};
  st.pressed = handler;
  st.pressHit = hit;
  st.pressPosition = st.position = position;
  // Set before the dispatch, so a handler that asks for the selection sees this press. A press
  // with no handler clears it.
  selected_ = handler;
  PointerEventData e;
  e.pointerId = pointerId;
  e.position = e.pressPosition = position;
  e.pressed = handler;
  e.hit = hit;
  Dispatch(handler, "OnPointerDown", [&](Component* c) { c->OnPointerDown(e); });
}

void EventSystem::PointerMove(int pointerId, const Vec2& position) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  PointerState& st = it->second;
  if (position == st.position) return;
  PointerEventData e;
  e.pointerId = pointerId;
  e.position = position;
  e.delta = position - st.position;
  e.pressPosition = st.pressPosition;
  e.pressed = st.pressed.Get();
  e.dragging = true;
  // Stored before the dispatch, so a handler that moves or releases this pointer starts from the
  // new position.
  st.position = position;
  st.dragging = true;
  Dispatch(st.pressed.Get(), "OnDrag", [&](Component* c) { c->OnDrag(e); });
}

void EventSystem::PointerUp(int pointerId, const Vec2& position, bool canceled) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  // Delivers the last stretch of movement as a drag before the release.
  if (position != it->second.position) PointerMove(pointerId, position);
  PointerState st = it->second;
  // Dropped before the handlers run, so IsHeld is already false inside them; the copy above keeps
  // what is still needed.
  pointers_.erase(pointerId);
  Node* pressed = st.pressed.Get();
  if (!pressed) return;
  Node* hit = Raycast(position);
  PointerEventData e;
  e.pointerId = pointerId;
  e.position = position;
  e.pressPosition = st.pressPosition;
  e.pressed = pressed;
  e.hit = hit;
  e.dragging = st.dragging;
  Dispatch(pressed, "OnPointerUp", [&](Component* c) { c->OnPointerUp(e); });
  // Compares handlers, not hits: pressing a button's label and releasing on its background still
  // clicks. The node is fetched again because OnPointerUp may have destroyed it.
  if (!canceled && st.pressed.Get() && FindHandler(hit) == st.pressed.Get())
    Dispatch(st.pressed.Get(), "OnPointerClick", [&](Component* c) { c->OnPointerClick(e); });
}

void EventSystem::RouteFrame() {
  for (const Input::PointerFrame& p : Input::Pointers()) {
    // Began, moved, ended in this order lets a tap that starts and ends within one frame still
    // give a full press and release.
    if (p.began) PointerDown(p.id, p.pressPosition);
    if (p.moved != Vec2(0.0f)) PointerMove(p.id, p.position);
    if (p.ended) PointerUp(p.id, p.position, p.canceled);
  }
}

}  // namespace kr

KR_REGISTER(EventSystem) {
  kr::Input::SetUiRouter([] { kr::EventSystem::Get().RouteFrame(); }, [] { kr::EventSystem::Get().Reset(); });
}
