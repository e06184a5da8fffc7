// A 1920 × 1080 canvas in a fresh scene, boxes placed by their bottom-left corner, and frame stepping.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace kr::test {

// Gives UI tests an engine that is reset before and after, a scene with one canvas, and helpers
// that build nodes and play pointer input. Input is queued and then a frame is stepped, so by the
// time a helper returns the engine has run a frame with that event. The scene and canvas pointers
// are set anew in SetUp, so a subclass that overrides it must call this one first.
class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    SceneManager::Get().RegisterScene("UiTest", [](Scene&) {});
    SceneManager::Get().LoadScene("UiTest");
    // Read straight after the load, which must therefore be complete when LoadScene returns.
    scene = SceneManager::Get().GetActiveScene();
    canvas = MakeCanvas("Canvas", 0);
  }
  void TearDown() override {
    Engine::Get().Reset();
  }

  Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
    Node* n = scene->CreateNode(name);
    auto* c = n->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
  }

  // Anchored and pivoted at the parent's bottom left, so `corner` is where it sits in the parent.
  static Node* Box(Node* parent, const std::string& name, Vec2 corner, Vec2 size, bool image = true) {
    Node* n = parent->CreateChild(name);
    auto* rt = RectTransform::Of(n);
    // With both anchors on one point, sizeDelta is the full size and not a difference from the
    // parent's.
    rt->anchorMin = rt->anchorMax = rt->pivot = Vec2(0.0f);
    rt->anchoredPosition = corner;
    rt->sizeDelta = size;
    if (image) n->AddComponent<UiImage>();
    return n;
  }
  Node* Box(const std::string& name, Vec2 corner, Vec2 size, bool image = true) {
    return Box(canvas->GetNode(), name, corner, size, image);
  }

  static void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) Engine::Get().Frame(1.0 / 60);
  }
  // The pointer stays down afterwards, so MoveTo drags until Release.
  static void Press(Vec2 p) {
    Input::QueuePointerDown(p.x, p.y);
    Frame();
  }
  static void MoveTo(Vec2 p) {
    Input::QueuePointerMove(p.x, p.y);
    Frame();
  }
  static void Release() {
    Input::QueuePointerUp();
    Frame();
  }
  // Down and up fall in two separate frames.
  static void Tap(Vec2 p) {
    Press(p);
    Release();
  }

  Scene* scene = nullptr;
  Canvas* canvas = nullptr;
};

// Writes "<id>.<event>" for each pointer event its node receives.
class EventRecorder : public Component, public PointerHandler {
 public:
  // Not owned and may be null; recorders that share one log show the order of events across nodes.
  std::vector<std::string>* log = nullptr;
  std::string id;
  std::vector<PointerEventData> events;
  void OnPointerDown(const PointerEventData& e) override { Note("down", e); }
  void OnDrag(const PointerEventData& e) override { Note("drag", e); }
  void OnPointerUp(const PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(const PointerEventData& e) override { Note("click", e); }

 private:
  // Keeps a copy of the event even without a log; id "a" and "down" are logged as "a.down".
  void Note(const char* what, const PointerEventData& e) {
    events.push_back(e);
    if (log) log->push_back(id + "." + what);
  }
};

}  // namespace kr::test
