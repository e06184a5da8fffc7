/*
 * PanelOpen remembers a cover, shows its coin figure and fades in the background and then the box.
 * Yes and No both end in PanelClose, which fades them out in reverse order and, for Yes, asks the
 * remembered cover to open.
 */
#include "selection/UnlockPanel.h"

#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiTweens.h"
#include "selection/SelectTexts.h"

void UnlockPanel::Start() {
  // hidden_ means the first hiding is done, not that the panel is hidden now. PanelOpen may run
  // before Start, and hiding again here would undo its opening.
  if (!hidden_) Hide();
}

void UnlockPanel::Hide() {
  hidden_ = true;
  if (mainCanvasGroup) mainCanvasGroup->alpha = 0;
  if (subCanvasGroup) {
    subCanvasGroup->alpha = 0;
    subCanvasGroup->GetNode()->SetLocalScale(kr::Vec3(0.0f));
  }
}

void UnlockPanel::PanelOpen(EnterCover* cover) {
  SelectTexts::Log("UnlockPanel", "PanelOpen");
  // Opened before it ever ran: start from the hidden state the scene gives it.
  if (!hidden_) Hide();
  enterCover = cover;
  if (unlockStarText && cover) unlockStarText->text = std::to_string(cover->requiredCoin);
  GetNode()->SetActive(true);
  if (!mainCanvasGroup || !subCanvasGroup) return;
  kr::Sequence s;
  // The background takes 0 to 0.3 s, the box 0.3 to 0.6 s; Join runs the scaling alongside the
  // box's fade.
  s.Append(kr::Tweens::Fade(mainCanvasGroup.Get(), 1.0f, 0.3f));
  s.Append(kr::Tweens::Fade(subCanvasGroup.Get(), 1.0f, 0.3f));
  s.Join(kr::Tweens::Scale(subCanvasGroup->GetNode(), 1.0f, 0.3f));
}

void UnlockPanel::OnYes() { PanelClose(true); }
void UnlockPanel::OnNo() { PanelClose(false); }

void UnlockPanel::PanelClose(bool open) {
  SelectTexts::Log("UnlockPanel", "PanelClose");
  kr::Ref<kr::Node> self(GetNode());
  if (mainCanvasGroup && subCanvasGroup) {
    kr::Sequence s;
    s.Append(kr::Tweens::Fade(subCanvasGroup.Get(), 0.0f, 0.3f));
    s.Join(kr::Tweens::Scale(subCanvasGroup->GetNode(), 1.0f, 0.3f));
    s.Append(kr::Tweens::Fade(mainCanvasGroup.Get(), 0.0f, 0.3f));
    s.OnComplete([self] {
      if (self) self->SetActive(false);
    });
  } else {
    GetNode()->SetActive(false);
  }
  // Runs at once, while the closing tweens are still under way.
  if (open && enterCover) enterCover->LockOpen();
}

// A friend of the panel, so that it can register the private enterCover.
struct UnlockPanelReflection {
  static void Register() {
    using U = UnlockPanel;
    kr::RegisterClass<U>("UnlockPanel")
        .Field("mainCanvasGroup", &U::mainCanvasGroup)
        .Field("subCanvasGroup", &U::subCanvasGroup)
        .Field("unlockStarText", &U::unlockStarText)
        .Field("enterCover", &U::enterCover)
        .Op("PanelOpen", &U::PanelOpen)
        .Op("OnYes", &U::OnYes)
        .Op("OnNo", &U::OnNo)
        .Op("PanelClose", &U::PanelClose);
  }
};

KR_REGISTER(UnlockPanel) { UnlockPanelReflection::Register(); }
