// The scenes "HoleSelect", "HoleSelectCourseTwo" and "HoleSelectLuxury": each hole a card showing its
// room, the covers of the holes not open yet, and the score panel, wired to their controllers.
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Text.h"
#include "scenes/select/CardModels.h"
#include "scenes/select/SelectStage.h"
#include "scenes/ui/ScreenLoader.h"
#include "selection/EnterCover.h"
#include "selection/HoleSelectController.h"
#include "selection/SelectWiring.h"

namespace {

// Wire and ComingSoon look up each of these names, and both kinds of select screen pass through
// them. A name read there has to be listed here, so that BuildScreen is asked for it before the
// wiring starts.
const std::vector<std::string> kCommonRefs = {
    "starCount",   "diaCount",   "backButton",   "holeNameText", "holeToEnterText", "holeEnterButton",
    "enterButton", "scoresText", "coinImages",   "coinShadowImages", "holeComingSoon"};

void ComingSoon(const screen::Screen& s, kr::Node* cards) {
  auto* l = cards->AddComponent<ComingSoonLabel>();
  l->cards = cards;
  l->label = s.Node("holeComingSoon");
}

// Works on a copy, so kCommonRefs stays as it is for the luxury screen, which has no carousel.
std::vector<std::string> CarouselRefs() {
  std::vector<std::string> r = kCommonRefs;
  for (const char* s : {"carouselArea", "holeToggles", "holeEnterCover", "openAllNode", "openAllButton"}) r.emplace_back(s);
  return r;
}

// A template because the scenes use different controller types; C needs these fields and the
// methods OnHoleEnter and OnBack.
template <class C>
void Wire(const screen::Screen& s, C* c) {
  c->holeNameText = s.Get<kr::Text>("holeNameText");
  c->holeToEnterText = s.Get<kr::Text>("holeToEnterText");
  c->holeEnterButton = s.Node("holeEnterButton");
  c->starCount = s.Get<kr::Text>("starCount");
  c->diaCount = s.Get<kr::Text>("diaCount");
  c->scoresText = s.Get<kr::Text>("scoresText");
  c->coinImages = s.Node("coinImages");
  c->coinShadowImages = s.Node("coinShadowImages");
  // The handlers hold a kr::Ref and test it at the time of the click, so a click that finds it
  // empty does nothing.
  kr::Ref<C> ref(c);
  SelectWiring::Click(s, "enterButton", [ref] { if (ref) ref->OnHoleEnter(); });
  SelectWiring::Click(s, "backButton", [ref] { if (ref) ref->OnBack(); });
}

// Sets the stage and its nine cards first, then the screen, then the controller that ties the two
// together. C picks the controller, and course picks only the rooms on the cards.
template <class C>
void BuildCourse(kr::Scene& scene, int course) {
  SelectStage::Stage stage = SelectStage::Build(scene, "HoleObject", 16, 24, -1.0f);
  for (int i = 1; i <= 9; ++i) {
    kr::Node* card = stage.cards->CreateChild("Hole" + std::to_string(i));
    // The node name leaves the course out, the room name has it: course 2 and i = 3 give the node
    // "Hole3" showing room "Hole2_3".
    CardModels::HoleCard(scene, card, "Hole" + std::to_string(course) + "_" + std::to_string(i));
    // Just the first card starts active, in step with the "Hole 1" put in the name text below.
    card->SetActive(i == 1);
  }
  screen::Screen s;
  std::string error;
  // Both courses share the "HoleSelect" screen file. If it is refused, the cards already built
  // stay in the scene, but no controller is made.
  if (!screen::BuildScreen(scene, "HoleSelect", CarouselRefs(), s, error)) {
    kr::Log::Error(error);
    return;
  }
  kr::Node* host = scene.CreateNode("HoleSelectController");
  auto* c = host->AddComponent<C>();
  c->viewCamera = stage.camera;
  c->holeObject = stage.cards;
  c->holeToggles = s.Node("holeToggles");
  c->holeEnterCover = s.Node("holeEnterCover");
  // Covers are taken from the node's children, so their number is set by the screen file and not
  // here.
  for (kr::Node* cover : c->holeEnterCover->GetChildren()) SelectWiring::Cover(cover);
  Wire(s, c);
  SelectWiring::NameText(s.Node("holeNameText"), "Hole 1");
  ComingSoon(s, stage.cards);
  kr::Ref<C> ref(c);
  SelectWiring::Area(s.Node("carouselArea"), [ref] { if (ref) ref->OnHoleDown(); },
                     [ref] { if (ref) ref->OnHoleDrag(); }, [ref] { if (ref) ref->OnHoleUp(); });
  SelectWiring::DebugOnly(s, "openAllNode", "openAllButton", [ref] { if (ref) ref->AllOpen(); });
}

// One card only, so there is no drag area, no toggles and no covers to wire.
void BuildLuxury(kr::Scene& scene) {
  SelectStage::Stage stage = SelectStage::Build(scene, "HoleObject", 16, 24, -1.0f);
  // The hole is numbered as the tenth of course 1, and the card stays active as created.
  CardModels::HoleCard(scene, stage.cards->CreateChild("Hole10"), "Hole1_10");
  screen::Screen s;
  std::string error;
  if (!screen::BuildScreen(scene, "HoleSelectLuxury", kCommonRefs, s, error)) {
    kr::Log::Error(error);
    return;
  }
  auto* c = scene.CreateNode("HoleSelectLuxuryController")->AddComponent<HoleSelectLuxuryController>();
  Wire(s, c);
  SelectWiring::NameText(s.Node("holeNameText"), GlobalDatas::course_names[2]);
  ComingSoon(s, stage.cards);
}

}  // namespace

KR_REGISTER(HoleSelectScenes) {
  kr::SceneManager::Get().RegisterScene("HoleSelect", [](kr::Scene& s) { BuildCourse<HoleSelectController>(s, 1); });
  kr::SceneManager::Get().RegisterScene("HoleSelectCourseTwo",
                                        [](kr::Scene& s) { BuildCourse<HoleSelectCourseTwoController>(s, 2); });
  kr::SceneManager::Get().RegisterScene("HoleSelectLuxury", BuildLuxury);
}
