#include "game/GameRegistration.h"
#include "platform/core/Registry.h"

KR_REGISTER_DECLARE(BootScene);
KR_REGISTER_DECLARE(TitleScene);
KR_REGISTER_DECLARE(InterstitialScene);
KR_REGISTER_DECLARE(HoleScene);

void RegisterScenes() {
  krRegister_BootScene();
  krRegister_TitleScene();
  krRegister_InterstitialScene();
  krRegister_HoleScene();
}
