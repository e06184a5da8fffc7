/*
 * Moves between numbered cards, either at once with Change or animated with Slide, and keeps the
 * page toggles in step. A drag runs through Down, Drag and Up; when Up returns true, its number is
 * meant for Slide, which wraps it. During a slide `selected` still names the old card and
 * `target_` the incoming one, until the tween completes.
 */
#include "selection/CardCarousel.h"

#include <algorithm>

#include "platform/tween/Tweens.h"
#include "platform/ui/Toggle.h"

kr::Node* CardCarousel::Card(int num) const {
  if (!cards || num < 1 || static_cast<size_t>(num) > cards->ChildCount()) return nullptr;
  return cards->GetChild(static_cast<size_t>(num - 1));
}

kr::Node* CardCarousel::ToggleNode(int num) const {
  if (!toggles || num < 1 || static_cast<size_t>(num) > toggles->ChildCount()) return nullptr;
  return toggles->GetChild(static_cast<size_t>(num - 1));
}

// With 5 cards, 6 becomes 1 and 0 becomes 5. It is no modulo: 8 becomes 1 as well.
int CardCarousel::Wrap(int num) const {
  if (num > count) return 1;
  if (num <= 0) return count;
  return num;
}

bool CardCarousel::IsPlaying() const { return tween.IsPlaying(); }

bool CardCarousel::Centred() const {
  kr::Node* c = Card(selected);
  return c && c->GetLocalPosition().x == 0.0f;
}

// The number is taken as it stands, without the wrapping that Slide does.
void CardCarousel::Change(int num, bool zeroAll) {
  if (!cards) return;
  for (kr::Node* c : cards->GetChildren()) c->SetActive(false);
  if (kr::Node* c = Card(num)) {
    c->SetActive(true);
    kr::Vec3 p = c->GetLocalPosition();
    c->SetLocalPosition(zeroAll ? kr::Vec3(0.0f) : kr::Vec3(0, p.y, p.z));
  }
  SetToggle(num);
  selected = num;
}

bool CardCarousel::Slide(int num, bool slow, const std::function<void(int, int)>& onDone,
                         const std::function<void(int)>& started) {
  if (num == selected || IsPlaying()) return false;
  int old = selected;
  int requested = num;
  num = Wrap(num);
  kr::Node* current = Card(old);
  kr::Node* target = Card(num);
  // With a single card in use, a request for 2 wraps back to card 1, and the slide is refused
  // here.
  if (!current || !target || target == current) return false;
  // The side follows the request before wrapping: "next" from the last card comes in from the right.
  bool forward = old < requested;
  // With 5 cards and card 5 shown, a request for 6 brings in card 1 from 30 units to the right.
  // The start is measured from where the current card stands, including any drag.
  target->SetPosition(current->GetPosition() + kr::Vec3(forward ? kSpacing : -kSpacing, 0, 0));
  target->SetActive(true);
  target_ = num;
  if (started) started(num);
  float duration = slow ? 1.0f : 0.3f;
  kr::Vec3 out = current->GetLocalPosition();
  out.x = forward ? -kSpacing : kSpacing;
  kr::Tweens::LocalMove(current, out, duration).SetEase(kr::Ease::InQuad);
  kr::Vec3 in = target->GetLocalPosition();
  in.x = 0;
  kr::Ref<kr::Node> oldCard(current);
  auto done = onDone;
  tween = kr::Tweens::LocalMove(target, in, duration).SetEase(kr::Ease::OutQuad);
  // The callback uses `this`, so the carousel must stay alive and in place until the slide ends.
  // The old card is held by a Ref because it may be gone by then.
  tween.OnComplete([this, oldCard, old, num, done] {
    if (oldCard) oldCard->SetActive(false);
    selected = num;
    if (done) done(old, num);
  });
  return true;
}

void CardCarousel::SetToggle(int num) {
  if (!toggles) return;
  for (size_t i = 0; i < toggles->ChildCount(); ++i)
    if (auto* t = toggles->GetChild(i)->GetComponent<kr::Toggle>()) t->SetIsOnWithoutNotify(static_cast<int>(i) + 1 == num);
}

std::vector<int> CardCarousel::LitToggles() const {
  std::vector<int> lit;
  if (!toggles) return lit;
  for (size_t i = 0; i < toggles->ChildCount(); ++i)
    if (auto* t = toggles->GetChild(i)->GetComponent<kr::Toggle>(); t && t->IsOn()) lit.push_back(static_cast<int>(i) + 1);
  return lit;
}

void CardCarousel::SetTogglesInteractable(bool on) {
  if (!toggles) return;
  for (kr::Node* n : toggles->GetChildren())
    if (auto* t = n->GetComponent<kr::Toggle>()) t->interactable = on;
}

void CardCarousel::WireToggles(const std::function<void(int)>& onToggle) {
  if (!toggles) return;
  for (size_t i = 0; i < toggles->ChildCount(); ++i) {
    auto* t = toggles->GetChild(i)->GetComponent<kr::Toggle>();
    if (!t) continue;
    int num = static_cast<int>(i) + 1;
    kr::Ref<kr::Toggle> self(t);
    t->onValueChanged.AddListener([this, num, self, onToggle](bool on) {
      // The page dots act as one group: the dot of the card that ends up in the middle is the one lit.
      if (on) onToggle(num);
      if (self) self->SetIsOnWithoutNotify(false);
      // onToggle has run by now and may have started a slide. With card 2 shown and dot 4 pressed,
      // dot 4 stays lit if the slide began; if it was ignored, dot 2 lights again.
      int lit = IsPlaying() && target_ ? target_ : selected;
      SetToggle(lit);
    });
  }
}

void CardCarousel::Down(float x) {
  dragTrasform = Card(selected);
  dragStartPoint = x;
}

// The start point follows the pointer, so each call adds only the latest movement: 40 pixels in a
// frame of 0.02 seconds move the card by 0.4 units.
void CardCarousel::Drag(float x, float deltaTime) {
  if (dragTrasform)
    dragTrasform->SetPosition(dragTrasform->GetPosition() + kr::Vec3((x - dragStartPoint) * deltaTime * 0.5f, 0, 0));
  dragStartPoint = x;
}

bool CardCarousel::Up(int& to) {
  dragStartPoint = 0;
  kr::Node* c = dragTrasform ? dragTrasform.Get() : Card(selected);
  if (!c) return false;
  float x = c->GetLocalPosition().x;
  if (x > kSnap || x < -kSnap) {
    // Dragging right brings the previous card. From card 1 that gives 0, which Slide wraps to the
    // last card.
    to = x > kSnap ? selected - 1 : selected + 1;
    return true;
  }
  kr::Vec3 home = c->GetLocalPosition();
  home.x = 0;
  // This move is not kept in `tween`, so IsPlaying does not see the snap back; Centred does.
  kr::Tweens::LocalMove(c, home, 0.3f);
  return false;
}
