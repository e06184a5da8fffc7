// Scenarios reach the select screens' classes by the names the game gives them; a renamed member
// breaks every script that reads it, so the names are checked here, the private state included.
#include <gtest/gtest.h>

#include "platform/core/Registry.h"

namespace {

// Checks that the registry can find the classes, fields and operations behind the select screens
// by their exact names. A table holds one row for each class, and a single test walks it: the
// class is looked up first, and its fields and operations are then looked up on the class info
// that came back. Presence is what counts here; types, values and behaviour play no part, and a
// member that is registered but not listed goes unnoticed.
struct Names {
  const char* cls;
  std::vector<const char*> fields;
  std::vector<const char*> ops;
};

// Rows stand alone: a name that several classes share, such as In or OnHoleEnter, is repeated in
// each row that needs it. When a member is renamed on purpose, its string has to change here and
// in the scripts that read it.
const Names kNames[] = {
    {"CourseSelectController",
     {"In", "courseObject", "courseEnterCover", "courseToggles", "courseNameText", "courseToEnterText",
      "courseEnterButton", "starCount", "modeSelectObject", "modeFreeCoinText", "modeFreePercentText",
      "modeChampScoreText", "modeChampCoinText", "modeChampPercentText", "backToTitleBtn", "diaCurrentCountText",
      "diaGetObject", "diaImage", "diaCountText", "diaUpedImage", "diaUpedText", "diaArrowImage", "selectedCourse",
      "tweenCourse", "dragStartPoint", "dragTrasform", "lh", "ra"},
     {"OnCourseEnter", "OnCourseToggle", "OnCourseDown", "OnCourseDrag", "OnCourseUp", "CloseModeSelect",
      "OnSelectChampionship", "OnSelectFreePlay", "OnBackToTitle", "AllOpen", "OpenDiaGet", "SelectDiaGet",
      "CloseDiaGet", "ModeTextUpdate", "CourseObjectView", "CourseChange", "OpenModeSelect", "IsPlayTweenCourse",
      "Blinking", "CoinBonusRelease", "ProgressUp"}},
    {"ModeSelectButton", {"playMode", "myBtn", "myBtnColors"}, {"OnMyButton", "OnPressMyArea", "OnClickMyArea", "OnUpMyArea"}},
    {"HoleSelectController",
     {"In", "holeObject", "holeEnterCover", "holeToggles", "holeNameText", "holeToEnterText", "holeEnterButton",
      "starCount", "scoresText", "coinImages", "coinShadowImages", "diaCount", "selectedHole", "tweenHole",
      "dragStartPoint", "dragTrasform", "holeNames", "scoresFormat"},
     {"OnHoleEnter", "OnHoleToggle", "OnHoleDown", "OnHoleDrag", "OnHoleUp", "OnBack", "AllOpen", "HoleObjectView",
      "HoleChange", "CheckProgressUp", "IsPlayTweenHole", "HoleUIDisable", "ProgressUp", "Blinking"}},
    {"HoleSelectCourseTwoController", {"In", "lhn", "selectedHole", "holeNames"}, {"OnHoleEnter", "AllOpen", "CheckProgressUp"}},
    {"HoleSelectLuxuryController",
     {"In", "holeNameText", "holeToEnterText", "holeEnterButton", "starCount", "scoresText", "coinImages",
      "coinShadowImages", "diaCount", "scoresFormat"},
     {"OnHoleEnter", "OnBack"}},
    {"UnlockPanel", {"mainCanvasGroup", "subCanvasGroup", "unlockStarText", "enterCover"},
     {"PanelOpen", "OnYes", "OnNo", "PanelClose"}},
    {"EnterCover", {"canvasGroup", "lockImage", "lockRingImage", "coinLock", "requiredCoin", "opened"}, {"LockOpen"}},
    {"CourseController",
     {"In", "courseUI", "holeUI", "panel", "selectedCourse", "selectedHole", "tweenCourse", "tweenHole", "courseNames",
      "holeNames", "scoresFormat", "dragStartPoint", "dragTrasform", "courseObject", "holeObject", "lh", "ra"},
     {"OnCourseEnter", "OnHoleEnter", "OnBack", "OnCourseToggle", "OnHoleToggle", "OnCourseDown", "OnCourseDrag",
      "OnCourseUp", "OnHoleDown", "OnHoleDrag", "OnHoleUp", "CloseModeSelect", "OnSelectChampionship",
      "OnSelectFreePlay", "AllOpen", "OnBackToTitle", "CheckProgressUp", "HoleChange", "CoinBonusRelease",
      "OpenModeSelect", "HoleUIDisable", "Blinking", "IsPlayTweenCourse", "IsPlayTweenHole", "ProgressUp"}},
};

}  // namespace

TEST(SelectNames, EveryClassFieldAndOperationOfTheSelectScreensIsRegistered) {
  for (const Names& n : kNames) {
    const kr::ClassInfo* cls = kr::Registry::Get().FindClass(n.cls);
    // The lines below dereference cls, so a missing class has to end the test here. The rows after
    // it are then not checked in that run.
    ASSERT_NE(cls, nullptr) << n.cls;
    // A miss does not stop the loop, so one run reports all the missing members of a class. The
    // message reads like CourseController.lh for a field, with () added for an operation.
    for (const char* f : n.fields) EXPECT_NE(cls->FindField(f), nullptr) << n.cls << "." << f;
    for (const char* o : n.ops) EXPECT_NE(cls->FindOp(o), nullptr) << n.cls << "." << o << "()";
  }
}
