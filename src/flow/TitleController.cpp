/*
 * Sets up the title screen and answers its buttons. Start loads the saved state, applies the sound
 * switch and leaves Blinking running until OnStart raises started. GlobalDatas carries what
 * outlives the screen, such as the sound switch and the coin count, and also performs the change
 * of scene. Deleting the save takes two presses, with the question node shown in between.
 */
#include "flow/TitleController.h"

#include <charconv>

#include "platform/app/Settings.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/prefs/Prefs.h"
#include "platform/store/Browser.h"
#include "platform/store/ShareSheet.h"
#include "platform/ui/Toast.h"
#include "services/StoreReviewManager.h"
#include "state/GlobalDatas.h"

void TitleController::Start() {
  kr::Engine::Get().targetFrameRate = 60;
  GlobalDatas::SetBGM(0);
  // Must come before ApplySound, so that the label and the volume show the soundOff that Load
  // leaves behind.
  GlobalDatas::Load();
  ApplySound();
  StartRoutine(Blinking());
}

// Sets the label and the listener's volume from the same flag, so the two cannot disagree; whoever
// changes soundOff calls this afterwards.
void TitleController::ApplySound() {
  if (soundBtnTxt) soundBtnTxt->text = GlobalDatas::soundOff ? "Sound : OFF" : "Sound : ON";
  kr::AudioListener::volume = GlobalDatas::soundOff ? 0.0f : 1.0f;
}

kr::Routine TitleController::Blinking() {
  for (;;) {
    // Looked up again on each pass, since the text may be unset or may have gone during the wait.
    kr::Node* prompt = startBtnTxt ? startBtnTxt->GetNode() : nullptr;
    // Tested before the toggle, so the prompt always ends hidden. A press is noticed at the next
    // half-second step, not at once.
    if (started) {
      if (prompt) prompt->SetActive(false);
      co_return;
    }
    if (prompt) prompt->SetActive(!prompt->activeSelf());
    co_await kr::WaitSeconds(0.5f);
  }
}

void TitleController::OnStart() {
  kr::Log::Info("TitleController OnStart");
  GlobalDatas::SetSE(0, 0);
  started = true;
  GlobalDatas::TransitionScene("CourseSelect", false);
}

void TitleController::OnSoundButton() {
  GlobalDatas::soundOff = !GlobalDatas::soundOff;
  ApplySound();
}

void TitleController::OnSaveDel() {
  // This clears every stored pref, including the "Quality" value DontDestroy reads, which then
  // falls back to 0 at the next start. Load has to follow it, to run against the emptied store.
  kr::Prefs::DeleteAll();
  GlobalDatas::Load();
}

void TitleController::OnSaveDelButton() {
  if (saveDelQuestion) saveDelQuestion->SetActive(true);
}

void TitleController::OnSaveDelYes() {
  if (saveDelQuestion) saveDelQuestion->SetActive(false);
  OnSaveDel();
  kr::Toast::Show("All saved data deleted");
}

void TitleController::OnSaveDelNo() {
  if (saveDelQuestion) saveDelQuestion->SetActive(false);
}

void TitleController::OnLinkButton() {
  kr::Browser::Open(kr::Settings::Current().links.introductionPage);
}

void TitleController::OnPolicyButton() {
  kr::Browser::Open(kr::Settings::Current().links.policyPage);
}

void TitleController::OnReview() {
  // Started on the manager, so the routine is the manager's to run and not the title's.
  if (StoreReviewManager* manager = StoreReviewManager::Instance()) manager->StartRoutine(manager->RequestReviewAndroid());
}

void TitleController::OnShare() {
  kr::ShareSheet::Share(kShareText, kr::Settings::Current().links.storePage);
}

void TitleController::OnTutorial() {
  // The Tutorial found is kept in the field, so later presses skip the search for as long as it
  // lives.
  if (!tutorial) tutorial = kr::Ref<Tutorial>(Tutorial::Find());
  if (!tutorial) {
    kr::Log::Error("TitleController OnTutorial: no Tutorial in this scene");
    return;
  }
  tutorial->Open();
}

void TitleController::SetCoinCount(std::string text) {
  if (text.empty()) return;
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text has to be one int: "250" sets 250, while "12a", "+5" and a number too large for
  // int leave the count as it was.
  if (ec != std::errc() || ptr != end) return;
  GlobalDatas::coin_count = value;
}

KR_REGISTER(TitleController) {
  kr::RegisterClass<TitleController>("TitleController")
      .Field("soundBtnTxt", &TitleController::soundBtnTxt)
      .Field("startBtnTxt", &TitleController::startBtnTxt)
      .Field("started", &TitleController::started)
      .Field("tutorial", &TitleController::tutorial)
      .Field("coinField", &TitleController::coinField)
      .Field("saveDelQuestion", &TitleController::saveDelQuestion)
      .Op("OnStart", &TitleController::OnStart)
      .Op("OnSoundButton", &TitleController::OnSoundButton)
      .Op("OnSaveDel", &TitleController::OnSaveDel)
      .Op("OnLinkButton", &TitleController::OnLinkButton)
      .Op("OnPolicyButton", &TitleController::OnPolicyButton)
      .Op("OnReview", &TitleController::OnReview)
      .Op("OnShare", &TitleController::OnShare)
      .Op("OnTutorial", &TitleController::OnTutorial)
      .Op("SetCoinCount", &TitleController::SetCoinCount)
      .Op("OnSaveDelButton", &TitleController::OnSaveDelButton)
      .Op("OnSaveDelYes", &TitleController::OnSaveDelYes)
      .Op("OnSaveDelNo", &TitleController::OnSaveDelNo);
}
