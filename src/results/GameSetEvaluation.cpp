// GameSetPanel, the evaluation of a finished hole: par, the stored best, the coins of the play, the
// completion bonus, the achievement texts, the wallet and the stored result.
#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "results/GameSetPanel.h"
#include "state/GlobalDatas.h"

using GD = GlobalDatas;
using Mode = GlobalDatas::MyPlayMode;

namespace {

// The row of a difference in the coin and text tables: 0 for over par, 1 par, 2 birdie … 5 condor or better.
int Row(int diff) {
  if (diff >= 1) return 0;
  // A difference of 0 gives row 1 and -2 gives row 3; -4 and anything lower share row 5, the last.
  return std::min(1 - diff, 5);
}

// Coins a play earns, by row: free play first clear, free play replay, championship first clear, replay.
constexpr int kCoins[6][4] = {{1, 0, 0, 0}, {2, 0, 1, 1}, {3, 1, 1, 2}, {4, 2, 1, 3}, {5, 3, 1, 4}, {6, 3, 1, 4}};

struct Achieve {
  // How many entries InputAchieve tries to add, one for each coin slot; with stem set, "Birdie +"
  // and 3 become "Birdie +3".
  int count;
  const char* text;
  bool stem;  // the count follows the text
};
// The achievement texts, by row and the same four columns.
const Achieve kTexts[6][4] = {
    {{1, "Hole out +1", false}, {0, "", false}, {0, "", false}, {0, "", false}},
    {{2, "Par +2", false}, {1, "Par +1", false}, {1, "Par +1", false}, {0, "", false}},
    {{3, "Birdie +", true}, {2, "Birdie +", true}, {1, "Birdie +1", false}, {1, "Birdie +1", false}},
    {{4, "Eagle +", true}, {3, "Eagle +", true}, {1, "Eagle +1", false}, {2, "Eagle +2", false}},
    {{5, "Albatross +", true}, {4, "Albatross +", true}, {1, "Albatross +1", false}, {3, "Albatross +3", false}},
    {{6, "Condor +", true}, {5, "Condor +", true}, {1, "Condor +1", false}, {4, "Condor +4", false}},
};

// The column of the tables for the mode and whether the hole was cleared before; -1 for no mode.
int Column(int bestScore) {
  // A played hole scores at least 1, so a stored 0 means it was not cleared before.
  bool replay = bestScore >= 1;
  if (GD::IsFreePlay()) return replay ? 1 : 0;
  if (GD::IsChampionship()) return replay ? 3 : 2;
  return -1;
}

GD::HoleResult* StoredRecord(int course, int hole) {
  // This record is shared by both modes and sits apart because the arrays are indexed only for
  // holes 1 to 9.
  if (course == 1 && hole == 10) return &GD::hole_ten_result;
  if (hole < 1 || hole > 9) return nullptr;
  if (GD::IsChampionship()) {
    if (course == 1) return &GD::championship_results[hole - 1];
    if (course == 2) return &GD::championship_two_results[hole - 1];
  } else if (GD::IsFreePlay()) {
    if (course == 1) return &GD::freeplay_results[hole - 1];
    if (course == 2) return &GD::freeplay_two_results[hole - 1];
  }
  return nullptr;
}

}  // namespace

const std::map<int, std::string>& GameSetPanel::TitleTable() {
  static const std::map<int, std::string> names = {
      {4, "Hole out"},           {3, "Triple Bogey"},       {2, "Double Bogey"},
      {1, "Bogey"},              {0, "Nice Par !"},         {-1, "Nice Birdie !"},
      {-2, "Nice Eagle !"},      {-3, "Nice Albatross !"},  {-4, "Amazing !\nCondor !"},
      {-99, "Amazing !\nHole in One !"}};
  return names;
}

std::string GameSetPanel::TitleOf(int score, int diff) {
  // The hole in one is tested first: a 1 on a par 4 has diff -3 but takes the -99 title. The clamp
  // keeps at() from throwing, so a diff of 7 uses the title for 4.
  return TitleTable().at(score == 1 ? -99 : std::clamp(diff, -4, 4));
}

// Works out the whole evaluation before Open starts to show it. The order matters: diff needs par,
// SetLevel needs diff, score and the stored best, and the coin slots need level.
void GameSetPanel::Enable(int s) {
  LogOp("Enable");
  gameset = true;
  Init();
  GetNode()->SetActive(true);
  ShowPanel();
  courseNumber = GD::select_course_number;
  holeNumber = GD::select_hole_number;
  ParFromTable();
  diff = s - par;
  score = s;
  GetBestResult();
  SetLevel();
  maxCoin = GD::IsChampionship() ? 2 : 4;
  pastCoin = std::clamp(bestLevel, 0, maxCoin);
  // In free play with 3 coins stored, an eagle on a replay has level 2: pastCoin is 3 and sumCoin
  // is held at 4. The level itself stays 2 for the wallet and the record.
  sumCoin = std::clamp(pastCoin + level, 0, maxCoin);
  InputAchieve();
  Open();
}

void GameSetPanel::ParFromTable() {
  // For a course or hole outside the tables, par keeps the value it had.
  if ((courseNumber != 1 && courseNumber != 2) || holeNumber < 1 || holeNumber > 10) return;
  par = courseNumber == 1 ? GD::course_one_hole_par[holeNumber - 1] : GD::course_two_hole_par[holeNumber - 1];
}

void GameSetPanel::GetBestResult() {
  // Where no record exists, bestScore and bestLevel keep their earlier values.
  if (const GD::HoleResult* stored = StoredRecord(courseNumber, holeNumber)) {
    bestScore = stored->score;
    bestLevel = stored->level;
  }
  kr::Log::Info("bestScore:" + std::to_string(bestScore) + "\nbestLevel:" + std::to_string(bestLevel));
}

void GameSetPanel::SetLevel() {
  level = 0;
  int column = Column(bestScore);
  if (column < 0) return;
  level = kCoins[Row(diff)][column];
  // A hole in one changes the table's coins by column: a first clear in free play on a par 3 gets
  // 4 + 2 = 6, a replay gets 4, and a championship replay 5. A first championship clear keeps the
  // table's 1.
  if (score == 1) {
    if (column == 0) level += 2;
    else if (column == 1) level = 4;
    else if (column == 3) level = 5;
  }
  // The bonus belongs to the play that carries the total from 3 or fewer to 4 or more: 2 stored
  // and 2 new earn it, 4 stored do not.
  if (GD::IsFreePlay() && bestLevel <= 3 && bestLevel + level >= 4) bonus = 1;
}

void GameSetPanel::InputAchieve() {
  if (pastCoin >= maxCoin) {
    hasAchieve = false;
    achieveStrings.clear();
    return;
  }
  hasAchieve = true;
  // Blank entries stand for coins already held, so that entry i belongs to coin slot i. One stored
  // coin and a free play replay birdie give a blank and then "Birdie +2" twice.
  achieveStrings.assign(static_cast<size_t>(pastCoin), "");
  int column = Column(bestScore);
  if (column >= 0) {
    const Achieve& a = kTexts[Row(diff)][column];
    std::string text = a.stem ? a.text + std::to_string(a.count) : a.text;
    for (int i = pastCoin; i < pastCoin + a.count; ++i)
      if (i < maxCoin) achieveStrings.push_back(text);
  }
  // These two follow the slot texts and may pass maxCoin. After a first clear with 1 on a par 3,
  // entries 0 to 3 are "Eagle +4", and 4 and 5 are these.
  if (GD::IsFreePlay() && score == 1) {
    achieveStrings.push_back("Hole in one +2");
    achieveStrings.push_back("Hole in one +2");
  }
}

void GameSetPanel::AddCoin() { GD::SetCoin(level + bonus); }

void GameSetPanel::SetResult() {
  // The stored level is a running total, old coins plus new, and is not capped here; Enable clamps
  // it when it reads it back.
  GD::HoleResult record{holeNumber, par, score, diff, level + bestLevel};
  // A championship hole goes only into the current round; the stored best is not changed here.
  if (GD::IsChampionship()) {
    if (holeNumber >= 1 && holeNumber <= 9) GD::current_results[holeNumber - 1] = record;
    return;
  }
  if (!GD::IsFreePlay()) return;
  // A worse replay keeps the better score but still stores the new level. With par 4, best 3 and
  // score 5, the record holds score 3 and diff -1.
  if (bestScore >= 1 && score > bestScore) {
    record.score = bestScore;
    record.diff = bestScore - par;
  }
  // Hole 10 is taken out first, which leaves an index from 0 to 8 for the two branches below.
  if (holeNumber == 10 || (courseNumber != 1 && courseNumber != 2) || holeNumber < 1 || holeNumber > 10)
    GD::hole_ten_result = record;
  else if (courseNumber == 1)
    GD::freeplay_results[holeNumber - 1] = record;
  else
    GD::freeplay_two_results[holeNumber - 1] = record;
}

void GameSetPanel::RecordGiveUp() {
  courseNumber = GD::select_course_number;
  holeNumber = GD::select_hole_number;
  GetBestResult();
  ParFromTable();
  // A give-up counts as four times par: on a par 4 the score is 16 and diff 12, which is still
  // score minus par.
  score = 4 * par;
  diff = 3 * par;
  // Set to zero before SetResult, which would otherwise add coins from an earlier evaluation to
  // the record.
  level = 0;
  SetResult();
}
