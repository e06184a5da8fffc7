// The title scene; for now what the title does to the game's state at its start, and the notice
// that progress will not be kept when the store could not be opened.
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/GlobalDatas.h"

namespace {

// The log says why the store is in memory; the player must also see, before playing, that nothing is kept.
void AddNoSaveNotice(kr::Scene& scene) {
  if (kr::Prefs::IsPersistent()) return;
  kr::Node* canvasNode = scene.CreateNode("NoSaveNoticeCanvas");
  canvasNode->AddComponent<kr::Canvas>()->sortingOrder = 900;  // above the title's screens, below the cover
  kr::Node* n = canvasNode->CreateChild("NoSaveNotice");
  kr::RectTransform* rt = kr::RectTransform::Of(n);
  rt->anchorMin = kr::Vec2(0.0f, 1.0f);
  rt->anchorMax = kr::Vec2(1.0f, 1.0f);
  rt->pivot = kr::Vec2(0.5f, 1.0f);
  rt->anchoredPosition = kr::Vec2(0.0f, -24.0f);
  rt->sizeDelta = kr::Vec2(-96.0f, 48.0f);
  auto* t = n->AddComponent<kr::Text>();
  t->text = "Your progress will not be kept: the save file cannot be used";
  t->fontSize = 32;
  t->alignment = kr::TextAlign::UpperCenter;
  t->outline = true;
  t->wrap = false;
  t->raycastTarget = false;
}

void BuildTitle(kr::Scene& scene) {
  GlobalDatas::SetBGM(0);
  GlobalDatas::Load();
  AddNoSaveNotice(scene);
}

}  // namespace

KR_REGISTER(TitleScene) {
  kr::SceneManager::Get().RegisterScene("Title", BuildTitle);
}
