#include "game/GameRegistration.h"

#include "platform/app/EngineRegistration.h"
#include "platform/core/Registry.h"

KR_REGISTER_DECLARE(GlobalDatas);
KR_REGISTER_DECLARE(DontDestroy);
KR_REGISTER_DECLARE(Transition);
KR_REGISTER_DECLARE(BGMManager);
KR_REGISTER_DECLARE(ScreenShot);
KR_REGISTER_DECLARE(ProjectileMath);
KR_REGISTER_DECLARE(Arc);
KR_REGISTER_DECLARE(Ball);
KR_REGISTER_DECLARE(CameraStickHandler);
KR_REGISTER_DECLARE(HoleInHandler);
KR_REGISTER_DECLARE(GameController);
KR_REGISTER_DECLARE(Golfer);
KR_REGISTER_DECLARE(CrackScreen);
KR_REGISTER_DECLARE(SurpriseController);
KR_REGISTER_DECLARE(CameraTrigger);
KR_REGISTER_DECLARE(SeController);
KR_REGISTER_DECLARE(SeManager);
KR_REGISTER_DECLARE(SoundObject);

void RegisterGameTypes() {
  krRegister_GlobalDatas();
  krRegister_DontDestroy();
  krRegister_Transition();
  krRegister_BGMManager();
  krRegister_ScreenShot();
  krRegister_ProjectileMath();
  krRegister_Arc();
  krRegister_Ball();
  krRegister_CameraStickHandler();
  krRegister_HoleInHandler();
  krRegister_GameController();
  krRegister_Golfer();
  krRegister_CrackScreen();
  krRegister_SurpriseController();
  krRegister_CameraTrigger();
  krRegister_SeController();
  krRegister_SeManager();
  krRegister_SoundObject();
}

void RegisterEverything() {
  kr::RegisterEngine();
  RegisterGameTypes();
  RegisterScenes();
}
