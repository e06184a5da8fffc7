/*
 * Registers the game's classes by calling each registration function by name, which fixes their
 * order. A class added here needs both a declaration and a call; a declaration alone registers
 * nothing.
 */
#include "game/GameRegistration.h"

#include "platform/app/EngineRegistration.h"
#include "platform/core/Registry.h"

// Declares a krRegister_ function that is defined elsewhere by KR_REGISTER; a call to one without
// a definition fails at link time.
KR_REGISTER_DECLARE(GlobalDatas);
KR_REGISTER_DECLARE(DontDestroy);
KR_REGISTER_DECLARE(Transition);
KR_REGISTER_DECLARE(ExitPanel);
KR_REGISTER_DECLARE(BGMManager);
KR_REGISTER_DECLARE(ScreenShot);
KR_REGISTER_DECLARE(ProjectileMath);
KR_REGISTER_DECLARE(Arc);
KR_REGISTER_DECLARE(Ball);
KR_REGISTER_DECLARE(CameraStickHandler);
KR_REGISTER_DECLARE(HoleInHandler);
KR_REGISTER_DECLARE(GameController);
KR_REGISTER_DECLARE(Golfer);

void RegisterGameTypes() {
  krRegister_GlobalDatas();
  krRegister_DontDestroy();
  krRegister_Transition();
  krRegister_ExitPanel();
  krRegister_BGMManager();
  krRegister_ScreenShot();
  krRegister_ProjectileMath();
  krRegister_Arc();
  krRegister_Ball();
  krRegister_CameraStickHandler();
  krRegister_HoleInHandler();
  krRegister_GameController();
  krRegister_Golfer();
}

void RegisterEverything() {
  kr::RegisterEngine();
  RegisterGameTypes();
  RegisterScenes();
}
