// The title screen: music, the saved state, start, the sound switch, save deletion, links, review,
// share, the tutorial and the debug coin field.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/routine/Routine.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "tutorial/Tutorial.h"

class TitleController : public kr::Component {
 public:
  static constexpr const char* kShareText = "Kestrune";

  kr::Ref<kr::Text> soundBtnTxt;
  kr::Ref<kr::Text> startBtnTxt;  // the blinking prompt
  bool started = false;
  // The Tutorial; when not set, the live one in the loaded scenes (it lives on the persistent root) is
  // found on the first press.
  kr::Ref<Tutorial> tutorial;
  kr::Ref<kr::InputField> coinField;  // debug mode's coin count
  // The yes/no question in front of OnSaveDel.
  kr::Ref<kr::Node> saveDelQuestion;

  void Start() override;

  void OnStart();
  void OnSoundButton();
  void OnSaveDel();
  void OnLinkButton();
  void OnPolicyButton();
  void OnReview();
  void OnShare();
  void OnTutorial();
  void SetCoinCount(std::string text);

  // The delete button asks first; only yes reaches OnSaveDel.
  void OnSaveDelButton();
  void OnSaveDelYes();
  void OnSaveDelNo();

  kr::Routine Blinking();

 private:
  void ApplySound();
};
