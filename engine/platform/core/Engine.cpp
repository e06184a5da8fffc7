/*
 * Drives the frame and keeps the list of live components that its phases walk. Attached components
 * enter the list, get Awake and OnEnable once their node is active, then Start before their first
 * Update. Destroying marks and queues objects; FlushDestroyed runs the last callbacks and frees
 * them, at once outside a frame and after rendering within one. Emptied slots stay null until a
 * flush outside a frame compacts the list, so the walks can go by index.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/tween/TweenManager.h"

namespace kr {

Engine& Engine::Get() {
  // Never destroyed: components freed during static teardown still unregister safely.
  static Engine* e = new Engine;
  return *e;
}

void Engine::CallAwakeAndEnable(Component* c) {
  if (!c->awoken_) {
    // Set before the call, so an Awake that toggles its own component or node does not run Awake
    // again. A disabled component still gets Awake here; only OnEnable waits.
    c->awoken_ = true;
    c->Awake();
  }
  CallEnable(c);
}

void Engine::CallEnable(Component* c) {
  if (c->enabled_ && !c->enableNotified_ && !c->IsDestroying() && c->node_->IsActiveInHierarchy()) {
    c->enableNotified_ = true;
    c->OnEnable();
  }
}

void Engine::CallDisable(Component* c) {
  // The flag pairs the callbacks: a component that never got OnEnable gets no OnDisable, and a
  // repeated call does nothing.
  if (c->enableNotified_) {
    c->enableNotified_ = false;
    c->OnDisable();
  }
}

void Engine::Register(Component* c) {
  c->engineIndex_ = components_.size();
  components_.push_back(c);
}

void Engine::Unregister(Component* c) {
  // A component that was never attached still has index 0, so the slot must hold this very pointer
  // before it is cleared.
  if (c->engineIndex_ < components_.size() && components_[c->engineIndex_] == c) {
    components_[c->engineIndex_] = nullptr;
    needCompact_ = true;
  }
}

void Engine::OnComponentAttached(Component* c) {
  Register(c);
  if (deferDepth_ > 0) {
    deferred_.push_back(c);
    return;
  }
  if (c->node_->IsActiveInHierarchy()) CallAwakeAndEnable(c);
}

void Engine::EndDeferAwake() {
  if (--deferDepth_ > 0) return;
  // Only the outermost End gets here. The swap lets an Awake attach components without changing
  // the vector being walked; with the depth at 0 those wake directly.
  std::vector<Component*> list;
  list.swap(deferred_);
  for (Component* c : list)
    if (!c->IsDestroying() && c->node_->IsActiveInHierarchy()) CallAwakeAndEnable(c);
}

static void MarkSubtree(Node* n) {
  n->MarkDestroying();
  for (auto& c : n->GetComponents()) c->MarkDestroying();
  for (size_t i = 0; i < n->ChildCount(); ++i) MarkSubtree(n->GetChild(i));
}

void Engine::MarkDestroyed(Node* node) {
  if (node->IsDestroying()) return;
  // Routines and callbacks stop at once; the memory is freed at the end of the frame.
  for (auto& c : node->GetComponents()) RoutineScheduler::Get().StopAll(c.get());
  MarkSubtree(node);
  pendingNodes_.push_back(node);
  if (!inFrame_) FlushDestroyed();
}

void Engine::MarkDestroyed(Component* c) {
  if (c->IsDestroying()) return;
  RoutineScheduler::Get().StopAll(c);
  c->MarkDestroying();
  pendingComponents_.push_back(c);
  if (!inFrame_) FlushDestroyed();
}

static void DisableAndDestroyCallbacks(Node* n) {
  for (auto& c : n->GetComponents()) {
    Engine::CallDisable(c.get());
    c->OnDestroy();
  }
  for (size_t i = 0; i < n->ChildCount(); ++i) DisableAndDestroyCallbacks(n->GetChild(i));
}

void Engine::FreeNode(Node* node) {
  DisableAndDestroyCallbacks(node);
  std::unique_ptr<Node> owned = node->DetachFromOwner();
  needCompact_ = true;
  owned.reset();
}

void Engine::FlushDestroyed() {
  while (!pendingNodes_.empty() || !pendingComponents_.empty()) {
    std::vector<Component*> comps;
    comps.swap(pendingComponents_);
    for (Component* c : comps) {
      Node* n = c->node_;
      if (n->IsDestroying()) continue;  // freed with its node
      CallDisable(c);
      c->OnDestroy();
      auto& list = n->components_;
      list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
      needCompact_ = true;
    }
    std::vector<Node*> nodes;
    nodes.swap(pendingNodes_);
    // A node whose ancestor is also pending goes with the ancestor.
    for (Node* n : nodes) {
      bool ancestorPending = false;
      for (Node* p = n->GetParent(); p; p = p->GetParent())
        if (std::find(nodes.begin(), nodes.end(), p) != nodes.end()) ancestorPending = true;
      if (!ancestorPending) FreeNode(n);
    }
  }
  // Compacting moves components to new indices, which would make a walk in progress skip some, so
  // it waits until no frame runs. With slots a, null, b, the last moves from 2 to 1 and its
  // engineIndex_ follows.
  if (needCompact_ && !inFrame_) {
    size_t out = 0;
    for (size_t i = 0; i < components_.size(); ++i) {
      if (!components_[i]) continue;
      components_[i]->engineIndex_ = out;
      components_[out++] = components_[i];
    }
    components_.resize(out);
    needCompact_ = false;
  }
}

void Engine::Frame(double unscaledDeltaSeconds) {
  // Cleared on every way out, so a caller that catches an escaped exception can go on.
  struct InFrame {
    bool& flag;
    explicit InFrame(bool& f) : flag(f) { flag = true; }
    ~InFrame() { flag = false; }
  } inFrame(inFrame_);
  Time::BeginFrame(static_cast<int64_t>(std::llround(unscaledDeltaSeconds * 1e6)));
  RunStarts();
  hooks.input();
  RunFixedSteps();
  ForEachLive([](Component* c) { c->Update(); });
  RoutineScheduler::Get().ResumeFramePhase();
  TweenManager::Get().Update(Time::deltaTime());
  hooks.interpolate(std::clamp(static_cast<float>(fixedAccumulatorUs_) / static_cast<float>(Time::FixedDeltaMicros()),
                               0.0f, 1.0f));
  ForEachLive([](Component* c) { c->LateUpdate(); });
  hooks.render();
  RoutineScheduler::Get().ResumeEndOfFramePhase();
  // Cleared ahead of the guard, so the flushes below may compact and later destroys free at once.
  inFrame_ = false;
  FlushDestroyed();
  SceneManager::Get().EndOfFrame(Time::frameCount());
  FlushDestroyed();
}

template <class F>
void Engine::ForEachLive(F&& fn) {
  // The size is taken once, so components attached during the walk wait for the next one.
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (!c || c->IsDestroying() || !c->started_ || !c->IsActiveAndEnabled()) continue;
    fn(c);
  }
}

void Engine::RunStarts() {
  // Starts may create components; those start in the same pass.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (!c || c->started_ || c->IsDestroying() || !c->awoken_ || !c->IsActiveAndEnabled()) continue;
    c->started_ = true;
    c->Start();
  }
}

void Engine::RunFixedSteps() {
  fixedAccumulatorUs_ += std::llround(static_cast<double>(Time::deltaTime()) * 1e6);
  int steps = 0;
  while (fixedAccumulatorUs_ >= Time::FixedDeltaMicros() && steps < maxFixedStepsPerFrame) {
    fixedAccumulatorUs_ -= Time::FixedDeltaMicros();
    steps++;
    Time::AdvanceFixedTime();
    Time::BeginFixedStep();
    ForEachLive([](Component* c) { c->FixedUpdate(); });
    hooks.physicsStep(Time::fixedDeltaTime());
    Time::EndFixedStep();
  }
  // At the cap the backlog is dropped. Starting from zero with a 20000 us step and a cap of 10, a
  // 500000 us frame runs 10 steps and forgets the other 300000 us; a 50000 us frame runs 2 and
  // keeps 10000, a share of 0.5 for interpolate.
  if (steps == maxFixedStepsPerFrame) fixedAccumulatorUs_ = 0;
}

void Engine::Reset() {
  // Scenes go first, so their OnDisable and OnDestroy still find routines, tweens and the
  // registered subsystems in place.
  SceneManager::Get().UnloadAll();
  FlushDestroyed();
  RoutineScheduler::Get().Clear();
  TweenManager::Get().Clear();
  Time::Reset();
  fixedAccumulatorUs_ = 0;
  resets();
}

}  // namespace kr
