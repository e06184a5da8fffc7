// The hole select screens: the carousel of a course's holes with covers by progress, the slide to a
// newly opened hole and its unlock, the score panel; and the luxury hole's screen of one card.
#pragma once
#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Text.h"
#include "selection/CardCarousel.h"
#include "state/GlobalDatas.h"

// The carousel screen for course one and the base for course two. The code in this class reaches
// course data through the protected virtual methods, so another course needs overrides rather than
// changes to the flow. Hole numbers start at 1 throughout, and lookups subtract 1.
class HoleSelectController : public kr::Component {
 public:
  // Set by the constructor and released in OnDestroy; with course two on screen it points to that
  // object as well.
  static kr::Ref<HoleSelectController> In;

  kr::Ref<kr::Node> holeObject;
  // Child n - 1 is the cover of card n, so the children must stand in the same order as the cards.
  kr::Ref<kr::Node> holeEnterCover;
  kr::Ref<kr::Node> holeToggles;
  kr::Ref<kr::Text> holeNameText;
  kr::Ref<kr::Text> holeToEnterText;
  kr::Ref<kr::Node> holeEnterButton;
  kr::Ref<kr::Text> starCount;
  kr::Ref<kr::Text> scoresText;
  kr::Ref<kr::Node> coinImages;
  kr::Ref<kr::Node> coinShadowImages;
  kr::Ref<kr::Text> diaCount;
  kr::Ref<kr::Camera> viewCamera;

  HoleSelectController();

  void OnHoleEnter();
  void OnHoleToggle(int num);
  // `slow` is passed on to the slide and also delays the hiding of the score panel.
  void OnHoleToggle(int num, bool slow);
  void OnHoleDown();
  void OnHoleDrag();
  void OnHoleUp();
  void OnBack();
  void AllOpen();

  void HoleObjectView();
  void HoleChange(int num);
  // Start calls this last; it consumes the `hole_out` flag, so a second call does not slide again.
  void CheckProgressUp();
  bool IsPlayTweenHole();

  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  // What differs between the two courses.
  virtual const char* ClassName() const { return "HoleSelectController"; }
  virtual int CourseNumber() const { return 1; }
  virtual int CardCount() const { return 9; }
  virtual GlobalDatas::HoleResultArray& Results() const { return GlobalDatas::freeplay_results; }
  // No range check here: `hole` must be at least 1 and within the table, which FillScores makes
  // sure of before calling.
  virtual int Par(int hole) const { return GlobalDatas::course_one_hole_par[static_cast<size_t>(hole - 1)]; }
  // A reference to the stored progress, so that AllOpen can write through it. The value p means
  // holes 1 to p + 1 are open.
  virtual int& Progress() const { return GlobalDatas::course_one_progress; }
  // Stores what the hole scene is to be entered with; OnHoleEnter calls it before changing scenes.
  virtual void WriteEntry() { GlobalDatas::select_hole_number = carousel_.selected; }

  CardCarousel carousel_;  // selectedHole, tweenHole, dragStartPoint and dragTrasform live here

 private:
  friend struct HoleSelectReflection;
  kr::Routine HoleUIDisable(bool delay);
  kr::Routine ProgressUp();
  kr::Routine Blinking();
  void StartHoleUIDisable(bool delay);
  void StartProgressUp();
  void StartBlinking();
  // The score panel of hole `hole`: par and best score, and the first `coins` icons tinted.
  void FillScores(int hole, int coins);
  void ShowScores(bool on);
  kr::Node* CoverNode(int hole) const;

  // Indexed by hole number minus 1; it has one entry more than the nine cards of course one.
  std::array<std::string, 10> holeNames{"Hole 1", "Hole 2", "Hole 3", "Hole 4", "Hole 5",
                                        "Hole 6", "Hole 7", "Hole 8", "Hole 9", "Hole 10"};
  std::string scoresFormat = "Par : {0}\nBest Score : {1}";
};

class HoleSelectCourseTwoController : public HoleSelectController {
 public:
  static kr::Ref<HoleSelectCourseTwoController> In;
  HoleSelectCourseTwoController();
  void OnDestroy() override;

 protected:
  const char* ClassName() const override { return "HoleSelectCourseTwoController"; }
  int CourseNumber() const override { return 2; }
  int CardCount() const override { return lhn; }
  GlobalDatas::HoleResultArray& Results() const override { return GlobalDatas::freeplay_two_results; }
  int Par(int hole) const override { return GlobalDatas::course_two_hole_par[static_cast<size_t>(hole - 1)]; }
  int& Progress() const override { return GlobalDatas::course_two_progress; }
  // Also stores the course number, which the base version leaves untouched.
  void WriteEntry() override {
    GlobalDatas::select_course_number = 2;
    GlobalDatas::select_hole_number = carousel_.selected;
  }

 private:
  friend struct HoleSelectReflection;
  // The number of cards, registered as a field so that it can be set from outside the code.
  int lhn = 9;
};

// Shares no base with the carousel screens: it keeps its own text and image references and handles
// neither progress nor covers.
class HoleSelectLuxuryController : public kr::Component {
 public:
  static kr::Ref<HoleSelectLuxuryController> In;

  kr::Ref<kr::Text> holeNameText;
  kr::Ref<kr::Text> holeToEnterText;
  kr::Ref<kr::Node> holeEnterButton;
  kr::Ref<kr::Text> starCount;
  kr::Ref<kr::Text> scoresText;
  kr::Ref<kr::Node> coinImages;
  kr::Ref<kr::Node> coinShadowImages;
  kr::Ref<kr::Text> diaCount;
  std::string scoresFormat = "Par : {0}\nBest Score : {1}";

  HoleSelectLuxuryController();

  void OnHoleEnter();
  void OnBack();

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  kr::Routine Blinking();
};
