/*
 * Plays the unlock animation of a padlock cover and records its end in `opened`. LockOpen turns
 * coin-locked covers away and passes others to CoinOpen, which marks the cover as opening and
 * starts Unlock. Finish closes the sequence, and it also runs at once when the routine cannot
 * start or the cover is disabled midway, so a routine waiting for `opened` is not left hanging.
 */
#include "selection/EnterCover.h"

#include "platform/core/Registry.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

namespace {

// A UI padlock moves by its anchored position; a plain node by its local position.
void MoveBy(kr::Node* node, float dy, float duration) {
  if (auto* rt = node->GetComponent<kr::RectTransform>())
    kr::Tweens::AnchorPos(rt, rt->anchoredPosition + kr::Vec2(0, dy), duration);
  else
    kr::Tweens::LocalMove(node, node->GetLocalPosition() + kr::Vec3(0, dy, 0), duration);
}

}  // namespace

std::vector<EnterCover*> EnterCover::Below(const kr::Node* covers) {
  std::vector<EnterCover*> out;
  if (!covers) return out;
  for (kr::Node* n : covers->GetChildren()) out.push_back(n->GetComponent<EnterCover>());
  return out;
}

void EnterCover::LockOpen() {
  if (coinLock) return;
  CoinOpen();
}

void EnterCover::CoinOpen() {
  // A second call while the padlock drops would start it again from where it already moved.
  if (opened || opening_) return;
  opening_ = true;
  if (!StartRoutine(Unlock())) Finish();
}

void EnterCover::OnDisable() {
  if (opening_) Finish();
}

void EnterCover::Finish() {
  if (canvasGroup) canvasGroup->alpha = 0.0f;
  opened = true;
  opening_ = false;
}

kr::Routine EnterCover::Unlock() {
  if (lockImage) MoveBy(lockImage.Get(), -15.0f, 0.3f);
  if (lockRingImage) MoveBy(lockRingImage.Get(), 30.0f, 0.3f);
  // The wait outlasts the 0.3 s move by another 0.3 s, so the parted padlock is seen before the
  // 0.5 s fade begins.
  co_await kr::WaitSeconds(0.6f);
  if (canvasGroup) kr::Tweens::Fade(canvasGroup.Get(), 0.0f, 0.5f);
  co_await kr::WaitSeconds(0.5f);
  Finish();
}

KR_REGISTER(EnterCover) {
  kr::RegisterClass<EnterCover>("EnterCover")
      .Field("canvasGroup", &EnterCover::canvasGroup)
      .Field("lockImage", &EnterCover::lockImage)
      .Field("lockRingImage", &EnterCover::lockRingImage)
      .Field("coinLock", &EnterCover::coinLock)
      .Field("requiredCoin", &EnterCover::requiredCoin)
      .Field("opened", &EnterCover::opened)
      .Op("LockOpen", &EnterCover::LockOpen)
      .Op("CoinOpen", &EnterCover::CoinOpen);
}
