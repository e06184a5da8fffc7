// The title scene; for now only what the title does to the game's state at its start.
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "state/GlobalDatas.h"

namespace {

void BuildTitle(kr::Scene&) {
  GlobalDatas::SetBGM(0);
  GlobalDatas::Load();
}

}  // namespace

KR_REGISTER(TitleScene) {
  kr::SceneManager::Get().RegisterScene("Title", BuildTitle);
}
