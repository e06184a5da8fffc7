// The card carousel every select screen shares: cards that slide in from the side, a drag with a snap
// decision at one unit either way, page toggles, wrap-around, and input ignored while a slide plays.
#pragma once
#include <functional>
#include <vector>

#include "platform/core/Node.h"
#include "platform/tween/Tween.h"

class CardCarousel {
 public:
  static constexpr float kSpacing = 30.0f;  // world units between neighbouring cards
  static constexpr float kSnap = 1.0f;      // a drag released further out slides on

  kr::Ref<kr::Node> cards;    // child i-1 is card i
  kr::Ref<kr::Node> toggles;  // child i-1 is the page toggle of card i
  int count = 0;              // cards in use (may be fewer than the children)

  int selected = 1;
  kr::Tween tween;  // the incoming card's move of the last slide
  float dragStartPoint = 0;
  kr::Ref<kr::Node> dragTrasform;

  kr::Node* Card(int num) const;
  kr::Node* ToggleNode(int num) const;
  int Wrap(int num) const;
  bool IsPlaying() const;
  bool HasSlid() const { return tween.Core() != nullptr; }
  // The middle card stands exactly at its place: neither dragged nor snapping back.
  bool Centred() const;

  // Card `num` at once: every other card hidden, its toggle on. `zeroAll` puts it at local (0, 0, 0),
  // else only its local x goes to 0.
  void Change(int num, bool zeroAll);
  // Starts the slide to `num` (before wrapping); false when ignored. `onDone(old, wrapped)` runs when
  // the incoming card is in place, after `selected` has moved on. `started(wrapped)` runs once the
  // target is chosen, before the cards move.
  bool Slide(int num, bool slow, const std::function<void(int old, int wrapped)>& onDone,
             const std::function<void(int wrapped)>& started = {});
  // Only this card's toggle on, without telling the listeners.
  void SetToggle(int num);
  void SetTogglesInteractable(bool on);
  // The cards whose toggles are on: one, when the dots are right.
  std::vector<int> LitToggles() const;
  // Each toggle's switch-on calls `onToggle(num)`; switching the shown one off is undone.
  void WireToggles(const std::function<void(int num)>& onToggle);

  // Pointer x in screen pixels.
  void Down(float x);
  void Drag(float x, float deltaTime);
  // True when the released drag slides on, to selected - 1 or + 1 (before wrapping) in `to`; false when
  // the card snaps back.
  bool Up(int& to);

 private:
  int target_ = 0;  // the card the last slide brings in
};
