// The frame loop and the bookkeeping of every live component.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/HookList.h"
#include "platform/core/Node.h"

namespace kr {

// One frame, in this order (the game's timing relies on it):
//  1. Start of components that have not started yet
//  2. input events and UI pointer dispatch               (hook: input)
//  3. zero or more fixed steps, each: FixedUpdate, one physics step of the fixed delta,
//     then that step's contact and trigger callbacks     (hook: physicsStep)
//  4. Update
//  5. routines waiting for the next frame, seconds or a condition resume
//  6. tweens advance
//  7. bodies take their drawn pose between the last two steps (hook: interpolate, the share of a
//     step run since the last one)
//  8. LateUpdate (the camera rig places the camera, following what is drawn)
//  9. render                                              (hook: render)
// 10. routines waiting for the end of the frame resume
// 11. destroyed objects are freed; a finished scene load is swapped in and its callback runs
class Engine {
 public:
  static Engine& Get();

  // Each owner adds its callback and keeps the token to remove it (see HookList).
  struct Hooks {
    HookList<> input;
    HookList<float> physicsStep;  // the fixed delta
    HookList<float> interpolate;  // 0..1: how far the frame's time is past the last fixed step
    HookList<> render;
  };
  Hooks hooks;
  // Subsystems that keep state outside the scenes (physics, input, random numbers, the game's own
  // globals) add their reset here once; Reset runs them after the scenes are gone.
  HookList<> resets;

  // Advances one frame of `unscaledDeltaSeconds` real time (1/60 s in headless runs).
  void Frame(double unscaledDeltaSeconds);
  bool InFrame() const { return inFrame_; }
  int targetFrameRate = 60;
  // Most fixed steps one frame may run, so a long stall does not spiral.
  int maxFixedStepsPerFrame = 10;

  template <class T, class F>
  void ForEachActiveComponent(F&& fn) {
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = components_[i];
      if (!c || c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
      if (auto* t = dynamic_cast<T*>(c)) fn(t);
    }
  }
  template <class T>
  T* FindFirst() {
    T* found = nullptr;
    ForEachActiveComponent<T>([&](T* t) {
      if (!found) found = t;
    });
    return found;
  }
  // Every live component in creation order (includes disabled ones; check before use).
  const std::vector<Component*>& Components() const { return components_; }

  // Runs Awake/OnEnable of components created while deferred (a scene being built) in creation order.
  void BeginDeferAwake() { deferDepth_++; }
  void EndDeferAwake();
  // Frees everything marked destroyed right now (outside a frame; tests and scene swaps).
  void FlushDestroyed();
  // Destroys every scene, resets time and runs every registered reset: what a new process holds.
  // Tests, the golfer and the exit use it.
  void Reset();

  // Internal: used by Node and Component.
  void Register(Component* c);
  void Unregister(Component* c);
  void OnComponentAttached(Component* c);
  void MarkDestroyed(Node* node);
  void MarkDestroyed(Component* c);
  static void CallAwakeAndEnable(Component* c);
  static void CallEnable(Component* c);
  static void CallDisable(Component* c);

 private:
  void RunStarts();
  void RunFixedSteps();
  template <class F>
  void ForEachLive(F&& fn);
  void FreeNode(Node* node);

  std::vector<Component*> components_;
  std::vector<Component*> deferred_;
  std::vector<Node*> pendingNodes_;
  std::vector<Component*> pendingComponents_;
  int deferDepth_ = 0;
  bool inFrame_ = false;
  bool needCompact_ = false;
  int64_t fixedAccumulatorUs_ = 0;
};

}  // namespace kr
