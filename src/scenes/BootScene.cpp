// The boot scene: the persistent root with the services every later scene reaches through `In`.
#include "diagnostics/DebugTools.h"
#include "diagnostics/ScreenShot.h"
#include "flow/DontDestroy.h"
#include "flow/Transition.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/app/Settings.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "services/HouseAdverts.h"
#include "services/MobileAdsManager.h"
#include "sound/BGMManager.h"
#include "sound/SoundSynth.h"
#include "state/GlobalDatas.h"
#include "tutorial/TutorialOverlay.h"

namespace {

constexpr int kCoverSortingOrder = 1000;

void BuildBoot(kr::Scene& scene) {
  // The store is open by now, so the stored diamond count is the one set up.
  GlobalDatas::SetUp();
  SoundSynth::AddToLibrary();

  kr::Node* root = scene.CreateNode("PersistentRoot");
  root->AddComponent<DontDestroy>();
  // The S key saves a screenshot from every scene, so it lives on the root that survives loads.
  root->AddComponent<ScreenShot>();

  // Above every scene's interface; while shown it also takes the taps meant for what lies under it.
  kr::Node* canvasNode = root->CreateChild("TransitionCanvas");
  canvasNode->AddComponent<kr::Canvas>()->sortingOrder = kCoverSortingOrder;
  kr::Node* coverNode = canvasNode->CreateChild("TransitionCover");
  kr::RectTransform::Of(coverNode)->Stretch();
  auto* cover = coverNode->AddComponent<kr::UiImage>();
  cover->color = kr::Color(0.0f, 0.0f, 0.0f, 0.0f);
  coverNode->SetActive(false);
  root->AddComponent<Transition>()->panel = cover;

  kr::Node* sound = root->CreateChild("BGMManager");
  auto* music = sound->CreateChild("Music")->AddComponent<kr::AudioSource>();
  music->clip = kr::AudioClipLibrary::Find("menuMusic");
  music->loop = true;
  music->volume = 0.0f;  // the first PlayBGM fades it in
  auto* se = sound->CreateChild("InterfaceSound")->AddComponent<kr::AudioSource>();
  auto* manager = sound->AddComponent<BGMManager>();
  manager->bmgAudio = music;
  manager->seAudio = se;
  manager->decision = kr::AudioClipLibrary::Find("decision");
  manager->pullArea = kr::AudioClipLibrary::Find("pullArea");
  manager->crown = kr::AudioClipLibrary::Find("crown");
  se->clip = manager->decision;

  // The house network's adverts show the game's own courses first.
  kr::HouseAdNetwork::SetContents(HouseAdverts::Contents());
  auto* ads = root->CreateChild("MobileAdsManager")->AddComponent<MobileAdsManager>();
  ads->isTest = kr::Settings::Current().adverts.isTest;
  // On the root so the title and every hole open the same overlay by name.
  BuildTutorialOverlay(root);
  BuildDebugTools(root, kr::Settings::Current().debug.enabled);
}

}  // namespace

KR_REGISTER(BootScene) {
  kr::SceneManager::Get().RegisterScene("Boot", BuildBoot);
}
