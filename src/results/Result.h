// The course table: one row per hole with par, strokes, difference and coins, a total row and a summary. In
// championship it merges the holes played into the per-hole bests and saves; in free play it saves. A tap
// moves on to the between-hole scene, or back to the hole when the table was opened from the hole's menu.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/routine/Routine.h"

namespace kr {
class Node;
class Text;
}  // namespace kr

class Result : public kr::Component {
 public:
  // Set with the scene.
  kr::Ref<kr::Text> starCountText;
  kr::Ref<kr::Text> diaCountText;
  kr::Ref<kr::Text> courseText;
  kr::Ref<kr::Node> championship;
  kr::Ref<kr::Node> freeplay;
  kr::Ref<kr::Text> championshipScores;
  kr::Ref<kr::Text> freeplayScores;
  kr::Ref<kr::Node> championshipList;
  kr::Ref<kr::Node> freeplayList;

  void Open(int target, bool menu);
  void Tap();

  bool Go() const { return go; }
  bool Eff() const { return eff; }
  bool FromMenu() const { return fromMenu; }

 private:
  static void LogOp(const char* op);
  void ChampionshipResult(int target);
  void ChampionshipAllResult(int target);
  void ChampionshipSaveConf(int target);
  void FreePlayResult(int target);
  void FreePlayAllResult();
  kr::Routine Effect(int target);
  kr::Routine WaitForGo();

  std::string championshipFormat = "Par : {0}\nBest Score : {1}  {2}\nLevel {3} / {4}  {5}%";
  std::string freeplayFormat = "Level {0} / {1}  {2}%";
  int sumPar = 0;
  int bestSumScore = 0;
  int bestSumLevel = 0;
  int holeNumber = 0;
  int courseNumber = 0;
  bool go = false;
  bool eff = false;
  bool fromMenu = false;
};
