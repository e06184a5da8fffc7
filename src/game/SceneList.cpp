/*
 * Registers the scenes through explicit calls in a fixed order; a scene added to this list needs
 * its declaration and its call, or it stays unregistered.
 */
#include "game/GameRegistration.h"
#include "platform/core/Registry.h"

KR_REGISTER_DECLARE(BootScene);
KR_REGISTER_DECLARE(TitleScene);
KR_REGISTER_DECLARE(InterstitialScene);
KR_REGISTER_DECLARE(HoleScene);
KR_REGISTER_DECLARE(CourseSelectScene);
KR_REGISTER_DECLARE(HoleSelectScenes);
KR_REGISTER_DECLARE(CombinedSelectScene);

void RegisterScenes() {
  krRegister_BootScene();
  krRegister_TitleScene();
  krRegister_InterstitialScene();
  krRegister_HoleScene();
  krRegister_CourseSelectScene();
  krRegister_HoleSelectScenes();
  krRegister_CombinedSelectScene();
}
