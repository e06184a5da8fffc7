/*
 * Fills and shows the table of a course, from the results of the current round in championship and
 * from the stored records in free play. Open reads course, hole and mode from GlobalDatas, fills
 * the rows, then saves unless a championship table was opened from the menu. Two flags gate the
 * tap: `go` turns true a second after the fade-in, and `eff` is true while a row flashes. Tap then
 * hides the table or changes the scene, depending on `fromMenu`.
 */
#include "results/Result.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTweens.h"
#include "results/HoleLink.h"
#include "results/ResultFormat.h"
#include "state/GlobalDatas.h"

using GD = GlobalDatas;
using Mode = GlobalDatas::MyPlayMode;

namespace {

// Row `hole` of a table, when it carries the name the table expects; null otherwise.
kr::Node* Row(kr::Node* list, int hole) {
  // Hole n is child n, so child 0 is never returned and hole 9 needs at least ten children.
  if (!list || hole < 1 || static_cast<size_t>(hole) >= list->ChildCount()) return nullptr;
  kr::Node* row = list->GetChild(static_cast<size_t>(hole));
  return row->name == "Hole" + std::to_string(hole) ? row : nullptr;
}

kr::Node* TotalRow(kr::Node* list) {
  // The total comes after child 0 and the nine hole rows, hence index 10.
  return list && list->ChildCount() > 10 ? list->GetChild(10) : nullptr;
}

void SetCell(kr::Node* row, const char* cell, const std::string& text) {
  kr::Node* n = row ? row->FindDeep(cell) : nullptr;
  if (auto* t = n ? n->GetComponent<kr::Text>() : nullptr) t->text = text;
}

// Colours the first `count` coin icons of a row.
void ColorCoins(kr::Node* row, int count) {
  // Icons past `count` keep the colour they had: a call can add colour but not take it away.
  kr::Node* level = row ? row->FindDeep("Level") : nullptr;
  if (!level || level->ChildCount() == 0) return;
  kr::Node* icons = level->GetChild(0);
  for (size_t i = 0; i < icons->ChildCount() && static_cast<int>(i) < count; ++i)
    if (auto* img = icons->GetChild(i)->GetComponent<kr::UiImage>()) img->color = GD::coin_color;
}

const int* ParTable(int course) {
  if (course == 1) return GD::course_one_hole_par.data();
  if (course == 2) return GD::course_two_hole_par.data();
  return nullptr;
}

GD::HoleResultArray* ChampionshipBests(int course) {
  if (course == 1) return &GD::championship_results;
  if (course == 2) return &GD::championship_two_results;
  return nullptr;
}

// Every image of a row but the coin icons, and every text.
void RowGraphics(kr::Node* n, std::vector<kr::UiImage*>& images, std::vector<kr::Text*>& texts) {
  // Coin icons are left out so that the flash does not paint over the colour ColorCoins gave them.
  bool coins = n->GetParent() && n->GetParent()->name.find("LevelLayout") != std::string::npos;
  if (auto* img = n->GetComponent<kr::UiImage>(); img && !coins) images.push_back(img);
  if (auto* t = n->GetComponent<kr::Text>()) texts.push_back(t);
  for (size_t i = 0; i < n->ChildCount(); ++i) RowGraphics(n->GetChild(i), images, texts);
}

void TweenRow(const std::vector<kr::UiImage*>& images, const std::vector<kr::Text*>& texts, const kr::Color& image,
              const kr::Color& text, float time) {
  for (kr::UiImage* img : images) {
    kr::Color to = image;
    to.a = img->color.a;  // a row keeps its own see-through
    kr::Tweens::ColorTo(img, to, time).SetTarget(img->GetNode());
  }
  for (kr::Text* t : texts) {
    kr::Color to = text;
    to.a = t->color.a;
    kr::Tweens::ColorTo(t, to, time).SetTarget(t->GetNode());
  }
}

}  // namespace

void Result::LogOp(const char* op) { kr::Log::Info(std::string("Result ") + op); }

void Result::Open(int target, bool menu) {
  LogOp("Open");
  courseNumber = GD::select_course_number;
  holeNumber = GD::select_hole_number;
  go = false;
  fromMenu = menu;
  auto* group = GetNode()->GetComponent<kr::CanvasGroup>();
  // Made see-through before the node goes active, so the table does not show at full strength
  // ahead of its fade.
  if (group) group->alpha = 0;
  GetNode()->SetActive(true);
  sumPar = GD::SumPar(courseNumber);

  // Course 1 takes name 0 and course 2 name 1, but course 1 at hole 10 takes name 2. An index
  // outside 0 to 2 falls back to 0: course 0 gives -1, then 0.
  int index = courseNumber == 1 && holeNumber == 10 ? 2 : courseNumber - 1;
  if (index < 0 || index > 2) index = 0;
  if (courseText) {
    courseText->text = GD::course_names[static_cast<size_t>(index)];
    if (index == 1) courseText->fontSize = 60;
  }
  if (starCountText) starCountText->text = "\u00d7" + std::to_string(GD::coin_count);
  if (diaCountText) diaCountText->text = "\u00d7" + std::to_string(GD::diamond_count);

  // The tables have nine hole rows and the loops index results by hole, so a larger count is cut
  // to 9.
  target = std::min(target, 9);
  if (GD::IsChampionship()) {
    // The table is drawn before the merge. Swapping the two would change what it shows, since the
    // total row's coins are summed from the array the merge writes.
    ChampionshipResult(target);
    ChampionshipSaveConf(target);
  } else {
    FreePlayResult(target);
    GD::Save();
  }

  kr::Ref<Result> self(this);
  if (group) {
    kr::Tweens::Fade(group, 1.0f, 0.3f).SetTarget(GetNode()).OnComplete([self] {
      if (self) self->StartRoutine(self->WaitForGo());
    });
  } else {
    StartRoutine(WaitForGo());
  }
}

kr::Routine Result::WaitForGo() {
  // Started when the fade ends, so `go` comes about 1.3 seconds after Open with a canvas group and
  // 1 second after it without one.
  co_await kr::WaitSeconds(1);
  go = true;
}

void Result::ChampionshipResult(int target) {
  LogOp("ChampionshipResult");
  if (championship) championship->SetActive(true);
  if (freeplay) freeplay->SetActive(false);
  bestSumScore = GD::SumScore(Mode::championship);
  bestSumLevel = GD::SumLevel(Mode::championship);
  int difference = GD::SumDiff(Mode::championship);
  if (championshipScores)
    championshipScores->text = ResultFormat::Fill(
        championshipFormat,
        {std::to_string(sumPar), bestSumScore == 0 ? "--" : std::to_string(bestSumScore),
         bestSumScore == 0 ? "--" : ResultFormat::Difference(difference), std::to_string(bestSumLevel),
         std::to_string(GD::championship_sum_coin), ResultFormat::PercentNumber(bestSumLevel, GD::championship_sum_coin)});

  const int* pars = ParTable(courseNumber);
  for (int hole = 1; hole <= 9; ++hole) {
    kr::Node* row = Row(championshipList.Get(), hole);
    if (!row) continue;
    if (pars) SetCell(row, "ParText", std::to_string(pars[hole - 1]));
    // This round is not merged yet, so its level, held to 0..2, is compared with what GetHoleLOA
    // gives: 1 there and 2 here colour two icons.
    int current = std::clamp(GD::current_results[hole - 1].level, 0, 2);
    ColorCoins(row, std::max(GD::GetHoleLOA(Mode::championship, hole), current));
  }
  // Par and coins were filled for all nine rows; strokes and difference are written only up to
  // `target`, and later rows keep their cells as they were.
  for (int hole = 1; hole <= target; ++hole) {
    kr::Node* row = Row(championshipList.Get(), hole);
    if (!row) continue;
    const GD::HoleResult& r = GD::current_results[hole - 1];
    SetCell(row, "ScoreText", std::to_string(r.score));
    SetCell(row, "DiffText", ResultFormat::Difference(r.diff));
  }
  ChampionshipAllResult(target);
  // `target` is also the row to flash. After hole 9, or from the menu, no flash is started and the
  // tap waits for `go`.
  if (target != 9 && !fromMenu) StartRoutine(Effect(target));
}

void Result::ChampionshipAllResult(int /*target*/) {
  LogOp("ChampionshipAllResult");
  kr::Node* total = TotalRow(championshipList.Get());
  if (!total) return;
  int strokes = 0;
  // Adds every entry, whatever `target` is, so a hole not played yet must hold 0 strokes for the
  // total to be right.
  for (const GD::HoleResult& r : GD::current_results) strokes += r.score;
  int coins = 0;
  if (const GD::HoleResultArray* bests = ChampionshipBests(courseNumber))
    for (const GD::HoleResult& r : *bests) coins += std::clamp(r.level, 0, 2);
  SetCell(total, "ParText", std::to_string(sumPar));
  SetCell(total, "ScoreText", std::to_string(strokes));
  SetCell(total, "DiffText", ResultFormat::Difference(GD::SumDiff(Mode::non)));
  SetCell(total, "LevelText", ResultFormat::Percent(coins, GD::championship_sum_coin));
}

void Result::ChampionshipSaveConf(int target) {
  LogOp("ChampionshipSaveConf");
  // Looking at the table from the menu neither merges nor saves an unfinished round.
  if (fromMenu) return;
  if (GD::HoleResultArray* bests = ChampionshipBests(courseNumber)) {
    // A best score of 0 means no record, so the first round is taken as it is. After that the
    // whole record, level included, is replaced only by fewer strokes: 3 replaces 4, another 4
    // changes nothing. `target` must count played holes only, as a current score of 0 would be
    // lower than any best.
    for (int i = 0; i < target; ++i) {
      const GD::HoleResult& current = GD::current_results[static_cast<size_t>(i)];
      GD::HoleResult& best = (*bests)[static_cast<size_t>(i)];
      // Hole by hole: a worse hole keeps its best whatever the totals.
      if (best.score == 0 || current.score < best.score) best = current;
    }
  }
  GD::Save();
}

void Result::FreePlayResult(int target) {
  LogOp("FreePlayResult");
  if (freeplay) freeplay->SetActive(true);
  if (championship) championship->SetActive(false);
  const GD::HoleResultArray& records = courseNumber == 1 ? GD::freeplay_results : GD::freeplay_two_results;
  bestSumLevel = GD::SumLevel(Mode::freeplay);
  if (freeplayScores)
    freeplayScores->text =
        ResultFormat::Fill(freeplayFormat, {std::to_string(bestSumLevel), std::to_string(GD::freeplay_sum_coin),
                                            ResultFormat::PercentNumber(bestSumLevel, GD::freeplay_sum_coin)});
  const int* pars = ParTable(courseNumber);
  for (int hole = 1; hole <= target; ++hole) {
    kr::Node* row = Row(freeplayList.Get(), hole);
    if (!row) continue;
    const GD::HoleResult& r = records[static_cast<size_t>(hole - 1)];
    if (pars) SetCell(row, "ParText", std::to_string(pars[hole - 1]));
    // A score of 0 marks a hole without a record: both cells are blanked while its par still
    // shows.
    SetCell(row, "ScoreText", r.score > 0 ? std::to_string(r.score) : "");
    SetCell(row, "DiffText", r.score != 0 ? ResultFormat::Difference(r.diff) : "");
    ColorCoins(row, GD::GetHoleLOA(Mode::freeplay, hole));
  }
  FreePlayAllResult();
  // Flashes the selected hole, since `target` only says how many rows are filled here.
  if (!fromMenu) StartRoutine(Effect(holeNumber));
}

void Result::FreePlayAllResult() {
  LogOp("FreePlayAllResult");
  kr::Node* total = TotalRow(freeplayList.Get());
  if (!total) return;
  const GD::HoleResultArray& records = courseNumber == 1 ? GD::freeplay_results : GD::freeplay_two_results;
  // One hole without a record blanks the stroke and difference totals; the coin percentage is
  // shown in any case.
  bool allPlayed = std::all_of(records.begin(), records.end(), [](const GD::HoleResult& r) { return r.score != 0; });
  int strokes = 0, coins = 0;
  for (const GD::HoleResult& r : records) {
    strokes += r.score;
    coins += std::clamp(r.level, 0, 4);
  }
  SetCell(total, "ParText", std::to_string(sumPar));
  SetCell(total, "ScoreText", allPlayed ? std::to_string(strokes) : "");
  SetCell(total, "DiffText", allPlayed ? std::to_string(GD::SumDiff(Mode::freeplay)) : "");
  SetCell(total, "LevelText", ResultFormat::Percent(coins, GD::freeplay_sum_coin));
}

kr::Routine Result::Effect(int target) {
  // Stays true through both waits, 1.5 seconds in all. That outlasts the 1.3 seconds until `go`,
  // so the flash decides when a tap first counts.
  eff = true;
  kr::Node* list = GD::IsChampionship() ? championshipList.Get() : freeplayList.Get();
  kr::Node* row = Row(list, target);
  std::vector<kr::UiImage*> images;
  std::vector<kr::Text*> texts;
  // Without a row both lists stay empty and the tweens do nothing, but the waits still run and
  // `eff` is still cleared.
  if (row) RowGraphics(row, images, texts);
  TweenRow(images, texts, kr::Color(1, 1, 1, 1), kr::Color(0, 0, 0, 1), 0.3f);
  co_await kr::WaitSeconds(1);
  TweenRow(images, texts, kr::Color(0, 0, 0, 1), kr::Color(1, 1, 1, 1), 0.5f);
  co_await kr::WaitSeconds(0.5f);
  eff = false;
}

void Result::Tap() {
  LogOp("Tap");
  if (eff || !go) return;
  // Cleared at once, so a second tap during the fade or the scene change does nothing.
  go = false;
  if (fromMenu) {
    kr::Ref<Result> self(this);
    if (auto* group = GetNode()->GetComponent<kr::CanvasGroup>()) {
      kr::Tweens::Fade(group, 0.0f, 0.15f).SetTarget(GetNode()).OnComplete([self] {
        if (self) self->GetNode()->SetActive(false);
      });
    } else {
      GetNode()->SetActive(false);
    }
    HoleLink::FadeCover(false, 0.3f);
    return;
  }
  // Championship moves on by one: hole 9 becomes 10, and 10 stays. Free play keeps its hole
  // selected. The number is stored before the scene change because it is handed on through
  // GlobalDatas.
  if (GD::IsChampionship() && holeNumber <= 9) {
    holeNumber += 1;
    GD::select_hole_number = holeNumber;
  }
  GD::TransitionScene("Interstitial", true);
}

KR_REGISTER(Result) {
  kr::RegisterClass<Result>("Result")
      .Field("starCountText", &Result::starCountText)
      .Field("diaCountText", &Result::diaCountText)
      .Field("courseText", &Result::courseText)
      .Field("championship", &Result::championship)
      .Field("freeplay", &Result::freeplay)
      .Field("championshipScores", &Result::championshipScores)
      .Field("freeplayScores", &Result::freeplayScores)
      .Field("championshipList", &Result::championshipList)
      .Field("freeplayList", &Result::freeplayList)
      .Property<bool>("go", [](Result& r) { return r.Go(); }, nullptr)
      .Property<bool>("eff", [](Result& r) { return r.Eff(); }, nullptr)
      .Property<bool>("fromMenu", [](Result& r) { return r.FromMenu(); }, nullptr)
      .Op("Open", &Result::Open)
      .Op("Tap", &Result::Tap);
}
