// The unlock confirmation: how many coins a locked card asks for, and a choice to open its cover.
#pragma once
#include "platform/core/Component.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "selection/EnterCover.h"

class UnlockPanel : public kr::Component {
 public:
  kr::Ref<kr::CanvasGroup> mainCanvasGroup;  // the dimming background
  kr::Ref<kr::CanvasGroup> subCanvasGroup;   // the message box; its node is the one that grows
  kr::Ref<kr::Text> unlockStarText;

  void PanelOpen(EnterCover* cover);
  void OnYes();
  void OnNo();
  // Opening the cover takes no coins and stores nothing; a coin-locked cover stays shut.
  void PanelClose(bool open);

  void Start() override;

 private:
  friend struct UnlockPanelReflection;
  void Hide();
  kr::Ref<EnterCover> enterCover;
  bool hidden_ = false;
};
