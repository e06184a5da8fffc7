// The lock cover of a card: a padlock over the card that keeps touches off it until it is opened.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/routine/Routine.h"
#include "platform/ui/CanvasGroup.h"

class EnterCover : public kr::Component {
 public:
  // The EnterCover of each cover below `covers`, in order; null for a cover without one.
  static std::vector<EnterCover*> Below(const kr::Node* covers);

 public:
  kr::Ref<kr::CanvasGroup> canvasGroup;
  kr::Ref<kr::Node> lockImage;      // the padlock body
  kr::Ref<kr::Node> lockRingImage;  // the shackle
  bool coinLock = false;            // only the coin release opens it
  int requiredCoin = 0;
  bool opened = false;

  // The unlock animation (1.1 s); its end sets `opened`. Refused for a coin-locked cover.
  void LockOpen();
  // The same animation for the coin release, which is the one thing a coin-locked cover opens for.
  void CoinOpen();
  bool IsOpening() const { return opening_; }

  // A cover hidden while its padlock drops would stop its routine short: it ends opened instead.
  void OnDisable() override;

 private:
  kr::Routine Unlock();
  void Finish();
  bool opening_ = false;
};
