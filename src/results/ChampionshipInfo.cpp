/*
 * Fills in and shows the banner of a championship hole, then takes it away. Each activation of the
 * node starts Show, which reads the selected course and hole from GlobalDatas, writes the texts,
 * colours the coins, waits and fades out. Deactivating the node at the end is what lets the next
 * activation run it again.
 */
#include "results/ChampionshipInfo.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTweens.h"
#include "results/ResultFormat.h"
#include "state/GlobalDatas.h"

using GD = GlobalDatas;

void ChampionshipInfo::OnEnable() {
  // The previous showing left the group faded to zero, so it must be made visible again.
  if (auto* group = GetNode()->GetComponent<kr::CanvasGroup>()) group->alpha = 1;
  StartRoutine(Show());
}

kr::Routine ChampionshipInfo::Show() {
  kr::Log::Info("ChampionshipInfo Show");
  kr::Engine::Get().targetFrameRate = 60;
  int course = GD::select_course_number;
  int hole = GD::select_hole_number;
  if (hole == 1) GD::ResetCurrentResults(course);
  if (holeText) holeText->text = ResultFormat::Fill(holeFormat, {std::to_string(hole)});

  // Stays null for a course other than 1 or 2, which leaves the score text untouched.
  const GD::HoleResultArray* bests = course == 1   ? &GD::championship_results
                                     : course == 2 ? &GD::championship_two_results
                                                   : nullptr;
  // The range keeps the index within 0 to 8, so hole 3 reads entry 2.
  if (bests && hole >= 1 && hole <= 9 && holeScoreText) {
    int best = (*bests)[static_cast<size_t>(hole - 1)].score;
    int par = course == 1 ? GD::course_one_hole_par[hole - 1] : GD::course_two_hole_par[hole - 1];
    // A stored score of 0 means there is no result yet and is shown as a dash.
    holeScoreText->text = ResultFormat::Fill(scoreFormat, {std::to_string(par), best == 0 ? "-" : std::to_string(best)});
  }
  int coins = hole >= 1 && hole <= 10 ? GD::GetHoleLOA(GD::MyPlayMode::championship, hole) : 0;
  if (coins >= 1 && coinOne) coinOne->color = GD::coin_color;
  if (coins >= 2 && coinTwo) coinTwo->color = GD::coin_color;

  co_await kr::WaitSeconds(1.5f);
  // The fade ends later, when the node may be gone, so the callback holds a Ref and tests it.
  kr::Ref<kr::Node> node(GetNode());
  if (auto* group = GetNode()->GetComponent<kr::CanvasGroup>()) {
    kr::Tweens::Fade(group, 0.0f, 0.5f).SetTarget(GetNode()).OnComplete([node] {
      if (node) node->SetActive(false);
    });
  } else {
    // With no group to fade, the banner disappears at once.
    GetNode()->SetActive(false);
  }
}

KR_REGISTER(ChampionshipInfo) {
  kr::RegisterClass<ChampionshipInfo>("ChampionshipInfo")
      .Field("holeText", &ChampionshipInfo::holeText)
      .Field("holeScoreText", &ChampionshipInfo::holeScoreText)
      .Field("coinOne", &ChampionshipInfo::coinOne)
      .Field("coinTwo", &ChampionshipInfo::coinTwo);
}
