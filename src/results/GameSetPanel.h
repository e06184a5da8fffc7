// The hole-end panel: what a finished hole is worth (GameSetEvaluation.cpp), the timed reveal of it with the
// coins, and the three notices of a hole in play: the pond penalty, the hole reset and the give-up.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tween.h"

namespace kr {
class Button;
class CanvasGroup;
class Node;
class Text;
}  // namespace kr

class GameSetPanel : public kr::Component {
 public:
  // Set with the scene. The component sits on the panel's root, which stays active; `panel` is what shows.
  kr::Ref<kr::Node> panel;
  kr::Ref<kr::CanvasGroup> canvasGroup;
  kr::Ref<kr::Node> modeObject;  // first child: championship, second: free play
  kr::Ref<kr::Node> champCoins;  // its parent is the coin group
  kr::Ref<kr::Node> freeCoins;
  kr::Ref<kr::Node> sumCoins;
  kr::Ref<kr::Text> holeText;
  kr::Ref<kr::Text> titleText;
  kr::Ref<kr::Text> scoreText;
  kr::Ref<kr::Node> achieve;  // its first child is the template of an achievement text
  kr::Ref<kr::Button> okButton;

  // The evaluation of the play: written only by the panel, public so that tests and scenarios can read it.
  int holeNumber = 0;
  int courseNumber = 0;
  int par = 0;
  int score = 0;
  int diff = 0;
  int bestScore = 0;
  int bestLevel = 0;
  int level = 0;
  int bonus = 0;
  int maxCoin = 0;
  int pastCoin = 0;
  int sumCoin = 0;
  bool hasAchieve = false;  // false: every slot was filled before, no list was built
  std::vector<std::string> achieveStrings;

  bool gameset = false;
  bool shortCut = false;
  bool pond = false;
  bool giveUp = false;

  GameSetPanel();

  void Start() override;

  void Enable(int s);
  void Init();
  void Open();
  void PondEnable();
  void ResetEnable();
  void GiveUpEnable();
  void ResetTime();
  void ShortCut();
  void OnOkButton();

  // The score name of a play: the key is diff clamped to -4..4, or -99 for a hole in one.
  static std::string TitleOf(int score, int diff);

 private:
  static void LogOp(const char* op);
  static const std::map<int, std::string>& TitleTable();
  // Evaluation steps.
  void GetBestResult();
  void SetLevel();
  void InputAchieve();
  void AddCoin();
  void SetResult();
  void RecordGiveUp();
  void ParFromTable();

  // Presentation.
  void ImpassiveInit();
  void CommonInit();
  bool PanelShowing() const;
  void ShowPanel();
  void HidePanel();
  kr::Tween TextMoveUp(kr::Text* t);
  kr::Tween MoveUp(kr::Node* n);
  void MoveDown(kr::Node* n);
  void FadeIn(kr::Node* n);  // the node's canvas group to 1 over tweenTimeS
  bool OutputAchieve(int num);
  void ShowOkButton();
  void NoticeText(const std::string& text, float size);
  void RestoreScoreText();
  kr::Node* CoinIcon(int slot) const;
  kr::Node* CoinGroup() const;

  // Counts the field down by each frame's time until it is 0 or less, so a ShortCut ends it early.
  kr::Routine Pause(float& field);
  kr::Routine Sequence();
  kr::Routine PondNotice();
  kr::Routine ResetNotice();
  kr::Routine GiveUpSequence();

  kr::Color fadeColor{1, 1, 1, 0};
  std::string holeFormat = "Hole {0}";
  std::string scoreFormat = "Score  {0} <size=60>({1})</size>";
  float coinTweenTime = 0.3f;
  float coinIntervalTime = 1.0f;
  float tweenTimeS = 0.15f;
  float tweenTimeL = 0.3f;
  float waitTimeS = 0.3f;
  float waitTimeL = 1.0f;
  kr::Vec2 scoreTextStartPos{0.0f};
  std::map<int, std::string> titleStringDic;
  int clones = 0;  // achievement texts shown so far
};
