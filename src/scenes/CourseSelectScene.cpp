// The scene "CourseSelect": four course cards on a carousel, the mode select panel, the reward covers,
// the diamond offer and the unlock panel, wired to CourseSelectController.
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "scenes/select/CardModels.h"
#include "scenes/select/SelectStage.h"
#include "scenes/ui/ScreenLoader.h"
#include "selection/CourseSelectController.h"
#include "selection/EnterCover.h"
#include "selection/UnlockPanel.h"
#include "selection/SelectWiring.h"

namespace {

// Names passed to BuildScreen. The unlock names are not looked up one by one in the builder; the
// whole screen goes to SelectWiring::Unlock instead.
const std::vector<std::string> kRefs = {
    "carouselArea",   "starCount",        "diaCurrentCountText", "diaGetButton",       "backToTitleBtn",
    "backButton",     "courseNameText",   "courseToEnterText",   "courseEnterButton",  "enterButton",
    "courseToggles",  "courseEnterCover", "modeSelectObject",    "modeFreeCoinText",   "modeFreePercentText",
    "modeChampScoreText", "modeChampCoinText", "modeChampPercentText", "freeArea",      "freeButton",
    "champArea",      "champButton",      "modeCloseButton",     "diaGetObject",       "diaImage",
    "diaCountText",   "diaUpedImage",     "diaUpedText",         "diaArrowImage",      "diaWatchButton",
    "diaCloseButton", "unlockPanel",      "unlockMain",          "unlockSub",          "unlockStarText",
    "unlockYes",      "unlockNo",       "openAllNode",        "openAllButton",      "combinedNode",
    "combinedButton"};

// Coins asked by cards 3 and 4, in that order. The index is card - 3, so a third price needs the
// cover loop's end moved too.
constexpr int kRewardCoins[] = {70, 99};

void BuildCourseSelect(kr::Scene& scene) {
  SelectStage::Stage stage = SelectStage::Build(scene, "CourseObject", 9, 29, 2.5f);
  // Table order is card order, Course1 to Course4. The covers below rely on it, as cards 3 and 4
  // are the two reward models, Mansion and NoAds.
  void (*models[])(kr::Node*) = {CardModels::SmallHouse, CardModels::BigHouse, CardModels::Mansion, CardModels::NoAds};
  for (int i = 0; i < 4; ++i) {
    kr::Node* card = stage.cards->CreateChild("Course" + std::to_string(i + 1));
    models[i](card);
    // Course1 alone starts active, matching course_names[0], which the name text is given below.
    card->SetActive(i == 0);
  }

  screen::Screen s;
  std::string error;
  // A screen that cannot be built ends the work here: the cards exist, but there is no controller
  // and no input.
  if (!screen::BuildScreen(scene, "CourseSelect", kRefs, s, error)) {
    kr::Log::Error(error);
    return;
  }
  kr::Node* host = scene.CreateNode("CourseSelectController");
  auto* c = host->AddComponent<CourseSelectController>();
  // Listeners outlive this function, so they hold a Ref and check it instead of capturing the raw
  // pointer c, which would dangle if the controller were destroyed first.
  kr::Ref<CourseSelectController> ref(c);
  c->viewCamera = stage.camera;
  c->courseObject = stage.cards;
  c->courseEnterCover = s.Node("courseEnterCover");
  c->courseToggles = s.Node("courseToggles");
  c->courseNameText = s.Get<kr::Text>("courseNameText");
  c->courseToEnterText = s.Get<kr::Text>("courseToEnterText");
  c->courseEnterButton = s.Node("courseEnterButton");
  c->starCount = s.Get<kr::Text>("starCount");
  c->modeSelectObject = s.Node("modeSelectObject");
  c->modeFreeCoinText = s.Get<kr::Text>("modeFreeCoinText");
  c->modeFreePercentText = s.Get<kr::Text>("modeFreePercentText");
  c->modeChampScoreText = s.Get<kr::Text>("modeChampScoreText");
  c->modeChampCoinText = s.Get<kr::Text>("modeChampCoinText");
  c->modeChampPercentText = s.Get<kr::Text>("modeChampPercentText");
  c->backToTitleBtn = s.Node("backToTitleBtn");
  c->diaCurrentCountText = s.Get<kr::Text>("diaCurrentCountText");
  c->diaGetObject = s.Node("diaGetObject");
  c->diaImage = s.Get<kr::UiImage>("diaImage");
  c->diaCountText = s.Get<kr::Text>("diaCountText");
  c->diaUpedImage = s.Get<kr::UiImage>("diaUpedImage");
  c->diaUpedText = s.Get<kr::Text>("diaUpedText");
  c->diaArrowImage = s.Get<kr::UiImage>("diaArrowImage");
  SelectWiring::NameText(s.Node("courseNameText"), GlobalDatas::course_names[0]);

  SelectWiring::Area(s.Node("carouselArea"), [ref] { if (ref) ref->OnCourseDown(); },
                     [ref] { if (ref) ref->OnCourseDrag(); }, [ref] { if (ref) ref->OnCourseUp(); });
  // The click goes to enterButton; courseEnterButton, handed over above, is the node the
  // controller holds. Likewise backButton is clicked and backToTitleBtn is held.
  SelectWiring::Click(s, "enterButton", [ref] { if (ref) ref->OnCourseEnter(); });
  SelectWiring::Click(s, "backButton", [ref] { if (ref) ref->OnBackToTitle(); });
  SelectWiring::Click(s, "modeCloseButton", [ref] { if (ref) ref->CloseModeSelect(); });
  SelectWiring::Click(s, "diaGetButton", [ref] { if (ref) ref->OpenDiaGet(); });
  SelectWiring::Click(s, "diaWatchButton", [ref] { if (ref) ref->SelectDiaGet(); });
  SelectWiring::Click(s, "diaCloseButton", [ref] { if (ref) ref->CloseDiaGet(); });
  // The mode buttons get no Click here. A ModeSelectButton on each area holds its mode and button
  // instead, so both choices share one component: freeArea carries freeplay and champArea
  // championship.
  for (auto [area, button, mode] : {std::tuple{"freeArea", "freeButton", GlobalDatas::MyPlayMode::freeplay},
                                    std::tuple{"champArea", "champButton", GlobalDatas::MyPlayMode::championship}}) {
    auto* m = s.Node(area)->AddComponent<ModeSelectButton>();
    m->playMode = mode;
    m->myBtn = s.Get<kr::Button>(button);
  }

  SelectWiring::DebugOnly(s, "openAllNode", "openAllButton", [ref] { if (ref) ref->AllOpen(); });
  // Changing scene needs no controller, so this callback captures nothing. The name must equal the
  // one registered in CombinedSelectScene.cpp.
  SelectWiring::DebugOnly(s, "combinedNode", "combinedButton",
                          [] { GlobalDatas::TransitionScene("CombinedSelect", false); });

  // Wired before the covers, because the taps of both covers are given this one shared panel.
  UnlockPanel* unlock = SelectWiring::Unlock(s);
  kr::Node* covers = s.Node("courseEnterCover");
  // Cards are numbered from 1 and children from 0: card 3 takes child 2 and price 70, card 4 takes
  // child 3 and price 99. Cards 1 and 2 get no coin lock here.
  for (int card = 3; card <= 4; ++card) {
    EnterCover* cover = SelectWiring::Cover(covers->GetChild(static_cast<size_t>(card - 1)));
    // Only coins open the reward cards.
    cover->coinLock = true;
    cover->requiredCoin = kRewardCoins[card - 3];
    SelectWiring::CoverTaps(cover, unlock);
  }
}

}  // namespace

KR_REGISTER(CourseSelectScene) {
  kr::SceneManager::Get().RegisterScene("CourseSelect", BuildCourseSelect);
}
