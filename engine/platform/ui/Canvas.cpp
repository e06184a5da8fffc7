/*
 * Scales UI trees to the screen and puts their root canvases in drawing order. The topmost canvas
 * above a node decides its units, so the static conversions first climb to that root and then go
 * through pixels. Sorting gathers the active root canvases, gives each a key from its place in the
 * scene tree, and compares keys only when sorting orders are equal. Pointer routing walks that
 * list backwards to find what is on top.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRegistration.h"

namespace kr {

void Canvas::Awake() {
  Input::Install();
  RectTransform::Of(GetNode());
}

bool Canvas::IsRootCanvas() const {
  // The walk starts at the parent, so a canvas doesn't count itself; one canvas anywhere above
  // makes this one nested.
  for (const Node* n = GetNode() ? GetNode()->GetParent() : nullptr; n; n = n->GetParent())
    if (n->GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::RootOf(const Node* node) {
  Canvas* found = nullptr;
  for (const Node* n = node; n; n = n->GetParent())
    if (auto* c = n->GetComponent<Canvas>()) found = c;
  return found;
}

float Canvas::ScaleFactor() const { return Input::ScaleFor(referenceResolution, matchWidthOrHeight); }

Vec2 Canvas::GetSize() const { return Input::ScreenSize() / ScaleFactor(); }

// Reference units to pixels, then pixels to canvas units: with an input scale of 2 and a canvas
// scale of 4, 100 becomes 200 pixels and then 50.
Vec2 Canvas::FromReference(const Vec2& r) const { return r * (Input::ScaleFactor() / ScaleFactor()); }
Vec2 Canvas::ToReference(const Vec2& c) const { return c * (ScaleFactor() / Input::ScaleFactor()); }

Vec2 Canvas::ReferenceToCanvas(const Node* node, const Vec2& r) {
  const Canvas* c = RootOf(node);
  return c ? c->FromReference(r) : r;
}

Vec2 Canvas::CanvasToReference(const Node* node, const Vec2& p) {
  const Canvas* c = RootOf(node);
  return c ? c->ToReference(p) : p;
}

namespace {

// Scene order, then the index path from the scene's root: the order nodes are drawn in.
std::vector<size_t> TreeKey(const Node* node) {
  std::vector<size_t> path;
  for (const Node* n = node; n; n = n->GetParent()) {
    const Node* parent = n->GetParent();
    // Stays 0 for a parentless node that has no scene.
    size_t index = 0;
    if (parent) {
      for (size_t i = 0; i < parent->ChildCount(); ++i)
        if (parent->GetChild(i) == n) index = i;
    } else if (Scene* s = n->GetScene()) {
      for (size_t i = 0; i < s->RootCount(); ++i)
        if (s->GetRoot(i) == n) index = i;
    }
    path.push_back(index);
  }
  size_t sceneIndex = std::numeric_limits<size_t>::max();  // a scene outside the manager: last
  auto loaded = SceneManager::Get().GetLoadedScenes();
  for (size_t i = 0; i < loaded.size(); ++i)
    if (loaded[i] == node->GetScene()) sceneIndex = i;
  path.push_back(sceneIndex);
  // Collected from the node upwards, so it is turned round to compare from the scene down: child 2
  // of root 1 in scene 0 is gathered as {2, 1, 0} and becomes {0, 1, 2}.
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace

std::vector<Canvas*> Canvas::SortedRootCanvases() {
  struct Entry {
    Canvas* canvas;
    std::vector<size_t> key;
  };
  std::vector<Entry> list;
  Engine::Get().ForEachActiveComponent<Canvas>([&](Canvas* c) {
    // The key is built once per canvas here, so the comparisons don't walk the tree again.
    if (c->IsRootCanvas()) list.push_back({c, TreeKey(c->GetNode())});
  });
  std::stable_sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) {
    if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
    // Vectors compare element by element: scene first, then each level down. Full ties keep the
    // order they were gathered in.
    return a.key < b.key;
  });
  std::vector<Canvas*> out;
  out.reserve(list.size());
  for (auto& e : list) out.push_back(e.canvas);
  return out;
}

}  // namespace kr

KR_REGISTER(Canvas) {
  using kr::Canvas;
  kr::RegisterEnum<kr::CanvasRenderMode>("CanvasRenderMode", {{"ScreenSpaceOverlay", 0}});
  kr::WithEnabled(kr::RegisterClass<Canvas>("Canvas"))
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("renderMode", &Canvas::renderMode)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Property<float>("scaleFactor", [](Canvas& c) { return c.ScaleFactor(); }, nullptr)
      .Property<kr::Vec2>("size", [](Canvas& c) { return c.GetSize(); }, nullptr);
}
