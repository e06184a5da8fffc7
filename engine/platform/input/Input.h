// The player's pointer, fingers, wheel and keys as seen this frame, and the queue that feeds them.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Touch.h"

namespace kr {

// Positions are in reference units: 1920 × 1080 scaled to the screen with match width-or-height
// 0.5, origin bottom left, y up. The window layer converts SDL pixels with ScreenToReference.
//
// Mouse and fingers. The mouse is the primary pointer and is not a touch: on a desktop with the
// mouse only, touchCount is 0. A finger that goes down while the primary pointer is free becomes
// primary as well (GetMouseButton(0) and mousePosition follow it) until it lifts; fingers already
// down then stay touches only. So code written for the mouse works with a finger, and a pinch
// needs two real touches. The UI routes the mouse as pointer kMousePointerId and each finger by id.
//
// Timing. Events queued between frames are applied in the next frame's input phase. A pointer or
// finger changes state (down/up, began/ended) at most once per frame: an event that would change
// it again waits, with every event after it, for the next frame. A quick tap is therefore held for
// one frame and "released this frame" is never lost.
class Input {
 public:
  static constexpr int kMousePointerId = -1;
  static constexpr float kReferenceWidth = 1920.0f;
  static constexpr float kReferenceHeight = 1080.0f;
  static constexpr float kMatchWidthOrHeight = 0.5f;

  // Adds the engine input hook that applies the queue and routes the UI each frame. Idempotent;
  // runs on first use and when a canvas wakes. Other input hooks run beside it.
  static void Install();
  // Forgets every pointer, finger and queued event, the UI's pointers with them, and restores the
  // default screen. Registered with the engine's resets.
  static void Reset();

  // Button 0 is the primary pointer; other buttons are never pressed.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vec3 mousePosition();
  static Vec2 mouseDelta();  // how far mousePosition moved this frame
  static Vec2 mouseScrollDelta();  // y: wheel notches this frame, up positive
  static int touchCount();
  // In the order the fingers went down.
  static Touch GetTouch(int index);
  static bool GetKeyDown(int sdlKeycode);
  static const std::string& inputString();  // UTF-8 typed this frame

  // Asked by a focused text field so the window layer can raise the on-screen keyboard.
  static void SetTextInputActive(bool active);
  static bool IsTextInputActive();

  // Screen in pixels and the reference space it shows.
  static void SetScreenSize(int width, int height);
  static Vec2 ScreenSize();
  static float ScaleFactor();  // pixels per reference unit
  static Vec2 ReferenceSize();
  // Pixels have their origin at the top left, y down, as SDL gives them.
  static Vec2 ScreenToReference(const Vec2& pixel);
  static Vec2 ReferenceToScreen(const Vec2& reference);
  // Pixels per unit for a canvas of that reference resolution and match on the current screen.
  static float ScaleFor(const Vec2& referenceResolution, float matchWidthOrHeight);

  // Injection by the window layer and the scenario runner; positions in reference units.
  // A scripted finger (a scenario's stick hold): it holds the primary pointer as a finger would, when that
  // is free, but is not routed to the UI. Applied in the next input phase like the events below.
  static void QueueScriptedHold(int id, float x, float y);
  static void QueueScriptedRelease(int id);
  static void QueuePointerDown(float x, float y);
  static void QueuePointerMove(float x, float y);
  static void QueuePointerUp();
  static void QueueTouch(int fingerId, TouchPhase phase, float x, float y);
  static void QueueWheel(float dy);
  static void QueueKey(int sdlKeycode);
  static void QueueText(const std::string& utf8);
  static size_t QueuedCount();

  // What each pointer did this frame, for the UI router. The mouse appears while held or on the
  // frame it was released; fingers while they are down and on the frame they ended.
  struct PointerFrame {
    int id = kMousePointerId;
    bool began = false;
    bool ended = false;
    bool canceled = false;
    Vec2 pressPosition{0.0f};
    Vec2 position{0.0f};  // last position while held
    Vec2 moved{0.0f};     // movement while held this frame, from the press if it began now
  };
  static const std::vector<PointerFrame>& Pointers();

  // The input phase of a frame: applies the queue. The installed hook calls it, then the router.
  static void ApplyQueuedEvents();
  // The UI module plugs its router in here so the input module does not depend on it.
  using RouterFn = void (*)();
  static void SetUiRouter(RouterFn route, RouterFn reset);
};

}  // namespace kr
