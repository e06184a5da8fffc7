#include "game/GameRegistration.h"

#include "platform/app/EngineRegistration.h"
#include "platform/core/Registry.h"

KR_REGISTER_DECLARE(GlobalDatas);
KR_REGISTER_DECLARE(DontDestroy);
KR_REGISTER_DECLARE(Transition);
KR_REGISTER_DECLARE(BGMManager);
KR_REGISTER_DECLARE(MobileAdsManager);
KR_REGISTER_DECLARE(ScreenShot);
KR_REGISTER_DECLARE(ProjectileMath);
KR_REGISTER_DECLARE(Arc);
KR_REGISTER_DECLARE(Ball);
KR_REGISTER_DECLARE(CameraStickHandler);
KR_REGISTER_DECLARE(HoleInHandler);
KR_REGISTER_DECLARE(GameController);
KR_REGISTER_DECLARE(GameSetPanel);
KR_REGISTER_DECLARE(Result);
KR_REGISTER_DECLARE(ChampionshipInfo);
KR_REGISTER_DECLARE(ReleasePanel);
KR_REGISTER_DECLARE(RetryController);
KR_REGISTER_DECLARE(Golfer);
KR_REGISTER_DECLARE(StoreReviewManager);
KR_REGISTER_DECLARE(TitleCamera);
KR_REGISTER_DECLARE(TitleController);
KR_REGISTER_DECLARE(Interstitial);
KR_REGISTER_DECLARE(Tutorial);
KR_REGISTER_DECLARE(DebugLogPanel);
KR_REGISTER_DECLARE(DebugSwitchParent);
KR_REGISTER_DECLARE(DebugSwitch);
KR_REGISTER_DECLARE(DebugConsole);
KR_REGISTER_DECLARE(TweenState);
KR_REGISTER_DECLARE(EnterCover);
KR_REGISTER_DECLARE(CourseSelectController);
KR_REGISTER_DECLARE(UnlockPanel);
KR_REGISTER_DECLARE(HoleSelectController);
KR_REGISTER_DECLARE(CourseController);
KR_REGISTER_DECLARE(BeltConveyor);
KR_REGISTER_DECLARE(ForceColliders);
KR_REGISTER_DECLARE(FlagForceColliders);
KR_REGISTER_DECLARE(ShooterController);
KR_REGISTER_DECLARE(FallObject);
KR_REGISTER_DECLARE(MovableInterior);

void RegisterGameTypes() {
  krRegister_GlobalDatas();
  krRegister_DontDestroy();
  krRegister_Transition();
  krRegister_BGMManager();
  krRegister_MobileAdsManager();
  krRegister_ScreenShot();
  krRegister_ProjectileMath();
  krRegister_Arc();
  krRegister_Ball();
  krRegister_CameraStickHandler();
  krRegister_HoleInHandler();
  krRegister_GameController();
  krRegister_GameSetPanel();
  krRegister_Result();
  krRegister_ChampionshipInfo();
  krRegister_ReleasePanel();
  krRegister_RetryController();
  krRegister_Golfer();
  krRegister_StoreReviewManager();
  krRegister_TitleCamera();
  krRegister_TitleController();
  krRegister_Interstitial();
  krRegister_Tutorial();
  krRegister_DebugLogPanel();
  krRegister_DebugSwitchParent();
  krRegister_DebugSwitch();
  krRegister_DebugConsole();
  krRegister_TweenState();
  krRegister_EnterCover();
  krRegister_CourseSelectController();
  krRegister_UnlockPanel();
  krRegister_HoleSelectController();
  krRegister_CourseController();
  krRegister_BeltConveyor();
  krRegister_ForceColliders();
  krRegister_FlagForceColliders();
  krRegister_ShooterController();
  krRegister_FallObject();
  krRegister_MovableInterior();
}

void RegisterEverything() {
  kr::RegisterEngine();
  RegisterGameTypes();
  RegisterScenes();
}
