/*
 * Builds four panels from their screen files, puts a controller component on each and hands the
 * result to the GameController. Each builder works in the same order: load the screen, fill the
 * component's fields, attach the button handlers if it has any, and only then set its pointer in
 * the GameController. A refused screen ends its builder before that last step, so the pointer is
 * left as it was. Build runs the builders in turn, lets one fail without stopping the others, and
 * returns true only if all succeeded.
 */
#include "scenes/ResultsInterface.h"

#include "hole/GameController.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "results/ChampionshipInfo.h"
#include "results/GameSetPanel.h"
#include "results/ReleasePanel.h"
#include "results/Result.h"
#include "scenes/ui/ScreenLoader.h"
#include "state/GlobalDatas.h"

namespace {

// Puts a line break only between two messages, so the text has no empty line at either end: two
// refused panels give two lines.
void Append(std::string& error, const std::string& more) {
  if (more.empty()) return;
  if (!error.empty()) error += "\n";
  error += more;
}

bool BuildGameSetPanel(kr::Scene& scene, GameController& gc, std::string& error) {
  screen::Screen s;
  // The names listed here must cover those read below, since the lookups that follow are used
  // without a null check.
  if (!screen::BuildScreen(scene, "GameSetPanel",
                           {"gameSetRoot", "panel", "canvasGroup", "modeObject", "champCoins", "freeCoins", "sumCoins",
                            "holeText", "titleText", "scoreText", "achieve", "okButton", "shortCutButton"},
                           s, error))
    return false;
  // The component sits on the screen's root, while "panel" is a separate node that it is given as
  // a field.
  kr::Node* root = s.Node("gameSetRoot");
  auto* p = root->AddComponent<GameSetPanel>();
  p->panel = s.Node("panel");
  p->canvasGroup = s.Get<kr::CanvasGroup>("canvasGroup");
  p->modeObject = s.Node("modeObject");
  p->champCoins = s.Node("champCoins");
  p->freeCoins = s.Node("freeCoins");
  p->sumCoins = s.Node("sumCoins");
  p->holeText = s.Get<kr::Text>("holeText");
  p->titleText = s.Get<kr::Text>("titleText");
  p->scoreText = s.Get<kr::Text>("scoreText");
  p->achieve = s.Node("achieve");
  p->okButton = s.Get<kr::Button>("okButton");
  // The click handlers outlive this function, so they hold a kr::Ref and test it on each click
  // instead of keeping the raw pointer.
  kr::Ref<GameSetPanel> ref(p);
  p->okButton->onClick.AddListener([ref] {
    if (ref) ref->OnOkButton();
  });
  // A tap on the panel while it reveals speeds the rest up.
  s.Get<kr::Button>("shortCutButton")->onClick.AddListener([ref] {
    if (ref) ref->ShortCut();
  });
  // The GameController gets the root node here, not the component; resultCtrl and releasePanel get
  // the component.
  gc.gameSetPanel = root;
  return true;
}

bool BuildResult(kr::Scene& scene, GameController& gc, std::string& error) {
  screen::Screen s;
  if (!screen::BuildScreen(scene, "Result",
                           {"result", "tapArea", "starCountText", "diaCountText", "courseText", "championship", "freeplay",
                            "championshipScores", "freeplayScores", "championshipList", "freeplayList"},
                           s, error))
    return false;
  auto* r = s.Node("result")->AddComponent<Result>();
  r->starCountText = s.Get<kr::Text>("starCountText");
  r->diaCountText = s.Get<kr::Text>("diaCountText");
  r->courseText = s.Get<kr::Text>("courseText");
  r->championship = s.Node("championship");
  r->freeplay = s.Node("freeplay");
  r->championshipScores = s.Get<kr::Text>("championshipScores");
  r->freeplayScores = s.Get<kr::Text>("freeplayScores");
  r->championshipList = s.Node("championshipList");
  r->freeplayList = s.Node("freeplayList");
  kr::Ref<Result> ref(r);
  // The whole table has one button, and what a tap does is left to Result::Tap.
  s.Get<kr::Button>("tapArea")->onClick.AddListener([ref] {
    if (ref) ref->Tap();
  });
  gc.resultCtrl = r;
  return true;
}

bool BuildChampionshipInfo(kr::Scene& scene, GameController& gc, std::string& error) {
  screen::Screen s;
  if (!screen::BuildScreen(scene, "ChampionshipInfo", {"championshipInfo", "holeText", "holeScoreText", "coinOne", "coinTwo"},
                           s, error))
    return false;
  // Built hidden: its sequence runs each time it is shown.
  kr::Node* node = s.Node("championshipInfo");
  // This panel has no button, so no handler is attached.
  auto* info = node->AddComponent<ChampionshipInfo>();
  info->holeText = s.Get<kr::Text>("holeText");
  info->holeScoreText = s.Get<kr::Text>("holeScoreText");
  info->coinOne = s.Get<kr::UiImage>("coinOne");
  info->coinTwo = s.Get<kr::UiImage>("coinTwo");
  // Passes the node, which is what gets switched on to show the banner, as the championship case
  // below does.
  gc.championshipInfo = node;
  // A championship hole starts with the banner over its opening.
  if (GlobalDatas::IsChampionship()) node->SetActive(true);
  return true;
}

bool BuildReleasePanel(kr::Scene& scene, GameController& gc, std::string& error) {
  screen::Screen s;
  if (!screen::BuildScreen(scene, "ReleasePanel",
                           {"releasePanel", "mainCanvasGroup", "subCanvasGroup", "coinText", "mainText", "closeButton"}, s,
                           error))
    return false;
  auto* panel = s.Node("releasePanel")->AddComponent<ReleasePanel>();
  panel->mainCanvasGroup = s.Get<kr::CanvasGroup>("mainCanvasGroup");
  panel->subCanvasGroup = s.Get<kr::CanvasGroup>("subCanvasGroup");
  panel->coinText = s.Get<kr::Text>("coinText");
  panel->mainText = s.Get<kr::Text>("mainText");
  kr::Ref<ReleasePanel> ref(panel);
  s.Get<kr::Button>("closeButton")->onClick.AddListener([ref] {
    if (ref) ref->PanelClose();
  });
  // Set last, so a non-null value assigned here means a panel with its fields filled and its close
  // button attached.
  gc.releasePanel = panel;
  return true;
}

}  // namespace

bool ResultsInterface::Build(kr::Scene& scene, GameController& gc, std::string& error) {
  bool ok = true;
  using Part = bool (*)(kr::Scene&, GameController&, std::string&);
  // The order fixes the order of the messages in error.
  for (Part part : {BuildGameSetPanel, BuildResult, BuildChampionshipInfo, BuildReleasePanel}) {
    // A fresh string for each part, so a message is not appended twice. Text the caller already
    // had in error is kept in front.
    std::string why;
    if (!part(scene, gc, why)) {
      ok = false;
      Append(error, why);
    }
  }
  return ok;
}
