// The between-hole scene: a calm card saying where the player goes next, under the advert.
#include "flow/Interstitial.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Text.h"
#include "scenes/ui/ScreenLoader.h"
#include "state/GlobalDatas.h"

namespace {

// The number comes from GlobalDatas and not from the scene name, so select_hole_number must be set
// before this scene is built: "Hole1_4" with 4 selected gives "Up next: hole 4". rfind from
// position 0 matches only at the start of the name.
std::string NextLine(const std::string& next) {
  if (next.rfind("Hole1_", 0) == 0 || next.rfind("Hole2_", 0) == 0) return "Up next: hole " + std::to_string(GlobalDatas::select_hole_number);
  if (next == "CourseSelect") return "Course complete";
  return "Back to the holes";
}

void BuildInterstitial(kr::Scene& scene) {
  screen::Screen s;
  std::string error;
  if (screen::BuildScreen(scene, "Interstitial", {"nextText"}, s, error))
    s.Get<kr::Text>("nextText")->text = NextLine(Interstitial::NextScene());
  else
    kr::Log::Error(error);
  // Added even when the screen was refused, so the component is there without the card.
  scene.CreateNode("Interstitial")->AddComponent<Interstitial>();
}

}  // namespace

KR_REGISTER(InterstitialScene) {
  kr::SceneManager::Get().RegisterScene("Interstitial", BuildInterstitial);
}
