// The scene "CombinedSelect": course one, the luxury card and the end of adverts on one carousel, and
// course one's holes on a second, swapped behind a fade; reached from the course select in debug mode.
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "scenes/select/CardModels.h"
#include "scenes/select/SelectStage.h"
#include "scenes/ui/ScreenLoader.h"
#include "selection/CourseController.h"
#include "selection/SelectWiring.h"
#include "state/GlobalDatas.h"

namespace {

// Names passed to BuildScreen. The lookups below draw on this list, so a lookup added there needs
// its name here as well.
const std::vector<std::string> kRefs = {
    "courseUI",         "holeUI",           "courseArea",          "holeArea",           "courseNameText",
    "courseToEnterText", "courseEnterButton", "courseEnterBtn",    "holeNameText",       "holeToEnterText",
    "holeEnterButton",  "holeEnterBtn",     "courseToggles",       "holeToggles",        "backToTitleBtn",
    "backToTitleButton", "holeBackButton",  "starCount",           "openAllNode",        "openAllButton",
    "courseEnterCover", "holeEnterCover",   "modeSelectObject",    "modeFreeCoinText",   "modeFreePercentText",
    "modeChampScoreText", "modeChampCoinText", "modeChampPercentText", "freeButton",     "champButton",
    "modeCloseButton",  "scoresText",       "coinImages",          "coinShadowImages",   "panel",
    "holeComingSoon"};

// Builds the cards before the screen, since the controller needs both: the camera and card parents
// from the stage, the texts and panes from the screen. The callbacks come last, once there is a
// controller for them to call.
void BuildCombined(kr::Scene& scene) {
  SelectStage::Stage courses = SelectStage::Build(scene, "CourseObject", 9, 29, 2.5f);
  // Index i pairs with the node Course(i + 1), so Mansion is Course2 and NoAds is Course3. The
  // loop's 3 must equal this table's length, or it would read past the end.
  void (*models[])(kr::Node*) = {CardModels::SmallHouse, CardModels::Mansion, CardModels::NoAds};
  for (int i = 0; i < 3; ++i) {
    kr::Node* card = courses.cards->CreateChild("Course" + std::to_string(i + 1));
    models[i](card);
    card->SetActive(i == 0);
  }
  // The holes stand where the courses stood; only one pane is shown at a time.
  kr::Node* holes = scene.CreateNode("HoleObject");
  for (int i = 1; i <= 9; ++i) {
    kr::Node* card = holes->CreateChild("Hole" + std::to_string(i));
    // The card name fixes the course at 1, so i = 4 fills the node Hole4 from "Hole1_4".
    CardModels::HoleCard(scene, card, "Hole1_" + std::to_string(i));
    card->SetActive(i == 1);
  }

  screen::Screen s;
  std::string error;
  // On failure the reason is logged and nothing is wired: the cards stand in the scene without a
  // controller.
  if (!screen::BuildScreen(scene, "CourseController", kRefs, s, error)) {
    kr::Log::Error(error);
    return;
  }
  auto* c = scene.CreateNode("CourseController")->AddComponent<CourseController>();
  // The callbacks capture this Ref by value and test it before each call, so they do nothing once
  // it is empty.
  kr::Ref<CourseController> ref(c);
  c->viewCamera = courses.camera;
  c->courseObject = courses.cards;
  c->holeObject = holes;
  c->courseEnterCover = s.Node("courseEnterCover");
  c->holeEnterCover = s.Node("holeEnterCover");
  c->courseToggles = s.Node("courseToggles");
  c->holeToggles = s.Node("holeToggles");
  c->courseNameText = s.Get<kr::Text>("courseNameText");
  c->courseToEnterText = s.Get<kr::Text>("courseToEnterText");
  c->courseEnterButton = s.Node("courseEnterButton");
  c->holeNameText = s.Get<kr::Text>("holeNameText");
  c->holeToEnterText = s.Get<kr::Text>("holeToEnterText");
  c->holeEnterButton = s.Node("holeEnterButton");
  c->starCount = s.Get<kr::Text>("starCount");
  c->modeSelectObject = s.Node("modeSelectObject");
  c->modeFreeCoinText = s.Get<kr::Text>("modeFreeCoinText");
  c->modeFreePercentText = s.Get<kr::Text>("modeFreePercentText");
  c->modeChampScoreText = s.Get<kr::Text>("modeChampScoreText");
  c->modeChampCoinText = s.Get<kr::Text>("modeChampCoinText");
  c->modeChampPercentText = s.Get<kr::Text>("modeChampPercentText");
  c->backToTitleBtn = s.Node("backToTitleBtn");
  c->scoresText = s.Get<kr::Text>("scoresText");
  c->coinImages = s.Node("coinImages");
  c->coinShadowImages = s.Node("coinShadowImages");
  c->courseUI = s.Node("courseUI");
  c->holeUI = s.Node("holeUI");
  c->panel = s.Get<kr::UiImage>("panel");
  SelectWiring::NameText(s.Node("courseNameText"), c->courseNames[0]);
  SelectWiring::NameText(s.Node("holeNameText"), c->holeNames[0]);
  auto* soon = holes->AddComponent<ComingSoonLabel>();
  soon->cards = holes;
  soon->label = s.Node("holeComingSoon");

  SelectWiring::Area(s.Node("courseArea"), [ref] { if (ref) ref->OnCourseDown(); },
                     [ref] { if (ref) ref->OnCourseDrag(); }, [ref] { if (ref) ref->OnCourseUp(); });
  SelectWiring::Area(s.Node("holeArea"), [ref] { if (ref) ref->OnHoleDown(); },
                     [ref] { if (ref) ref->OnHoleDrag(); }, [ref] { if (ref) ref->OnHoleUp(); });
  // Two similar names, two uses: courseEnterBtn takes the click, while courseEnterButton is the
  // node the controller holds. For the way back to the title the endings are swapped:
  // backToTitleButton takes the click and backToTitleBtn is held.
  SelectWiring::Click(s, "courseEnterBtn", [ref] { if (ref) ref->OnCourseEnter(); });
  SelectWiring::Click(s, "holeEnterBtn", [ref] { if (ref) ref->OnHoleEnter(); });
  SelectWiring::Click(s, "backToTitleButton", [ref] { if (ref) ref->OnBackToTitle(); });
  SelectWiring::Click(s, "holeBackButton", [ref] { if (ref) ref->OnBack(); });
  SelectWiring::Click(s, "modeCloseButton", [ref] { if (ref) ref->CloseModeSelect(); });
  // The mode buttons call this screen's controller, not the course select's.
  SelectWiring::Click(s, "freeButton", [ref] { if (ref) ref->OnSelectFreePlay(); });
  SelectWiring::Click(s, "champButton", [ref] { if (ref) ref->OnSelectChampionship(); });
  SelectWiring::DebugOnly(s, "openAllNode", "openAllButton", [ref] { if (ref) ref->AllOpen(); });

  kr::Node* covers = s.Node("courseEnterCover");
  // Prices for cards 2 and 3, read at card - 2: card 2 asks 70 coins and card 3 asks 99. The
  // course select puts the same prices on its cards 3 and 4.
  constexpr int kCoins[] = {70, 99};
  for (int card = 2; card <= 3; ++card) {
    // Cover children count from 0 and cards from 1, so card 2 takes child 1. Child 0, for course
    // one, gets no coin lock here.
    EnterCover* cover = SelectWiring::Cover(covers->GetChild(static_cast<size_t>(card - 1)));
    cover->coinLock = true;
    cover->requiredCoin = kCoins[card - 2];
    // This screen wires no unlock panel, so null goes where the course select passes its own.
    SelectWiring::CoverTaps(cover, nullptr);
  }
}

}  // namespace

KR_REGISTER(CombinedSelectScene) {
  // The course select's debug button opens the scene by this exact name, so both strings must
  // change together.
  kr::SceneManager::Get().RegisterScene("CombinedSelect", BuildCombined);
}
