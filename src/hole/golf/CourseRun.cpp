/*
 * Plays a nine-hole championship by working the game's own screens. Play resets the engine, goes
 * through the course select, then for each hole hands the ball to Golfer and presses on through
 * the hole-end panel and the course table. Between presses it runs game frames until a condition
 * holds; one that stays false past its time limit ends the run with an error naming the scene. Run
 * adds up the result and turns it into printed lines and an exit code.
 */
#include "hole/golf/CourseRun.h"

#include <functional>
#include <iostream>

#include "hole/GameController.h"
#include "hole/golf/HoleDriver.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/app/Settings.h"
#include "platform/core/Engine.h"
#include "platform/prefs/Prefs.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "results/GameSetPanel.h"
#include "results/Result.h"
#include "selection/CourseSelectController.h"
#include "state/GlobalDatas.h"
#include "tutorial/Tutorial.h"

namespace {

constexpr int kHoles = 9;
constexpr float kStepTimeout = 60;  // game seconds any one step of the flow may take

// Runs frames until `done` holds; false after `seconds` of game time.
bool FramesUntil(const std::function<bool()>& done, float seconds = kStepTimeout) {
  // Time is counted in frames of 1/60 second, so the default 60 seconds is 3600 frames. The
  // condition is tested before each frame, so one that already holds costs no game time.
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
    if (done()) return true;
    HoleDriver::Frames(1);
  }
  // The last frame may have made the condition true, so it is tested once more.
  return done();
}

std::string SceneName() { return kr::SceneManager::Get().GetActiveSceneName(); }

std::string HoleScene(int course, int hole) {
  return "Hole" + std::to_string(course) + "_" + std::to_string(hole);
}

}  // namespace

int CourseRun::ParseCourse(const std::string& name) {
  if (name == "Course1") return 1;
  if (name == "Course2") return 2;
  return 0;
}

CourseRun::Outcome CourseRun::Play(int course, const Golfer::Options& options, std::ostream& out) {
  Outcome result;
  // Keeps the holes played so far in the result, so a failed run still reports them.
  auto fail = [&](const std::string& what) {
    result.error = what + " (in scene " + SceneName() + ")";
    return result;
  };
  kr::Engine::Get().Reset();
  // The golfer watches adverts to their end, as a player who waits would.
  kr::Settings settings = kr::Settings::Current();
  settings.adverts.network.simulatedViewer = true;
  kr::Settings::SetCurrent(settings);
  kr::HouseAdNetwork::Get().Reset();
  // A returning player: the first-time tutorial would wait for taps nobody makes.
  kr::Prefs::SetInt(Tutorial::kStoredKey, 2);
  kr::SceneManager::Get().LoadScene("Boot");
  HoleDriver::Frames(2);
  GlobalDatas::TransitionScene("CourseSelect", false);
  if (!FramesUntil([] { return CourseSelectController::In && SceneName() == "CourseSelect"; }))
    return fail("the course select never opened");
  CourseSelectController* select = CourseSelectController::In.Get();
  HoleDriver::Frames(30);
  select->OnCourseToggle(course);
  if (!FramesUntil([select] { return !select->IsPlayTweenCourse(); })) return fail("the course cards never settled");
  HoleDriver::Frames(10);
  select->OnCourseEnter();
  HoleDriver::Frames(30);
  select->OnSelectChampionship();

  for (int hole = 1; hole <= kHoles; ++hole) {
    const std::string scene = HoleScene(course, hole);
    if (!FramesUntil([&] { return SceneName() == scene && HoleDriver::Controller(); }))
      return fail("hole " + scene + " never started");
    Golfer::Round round = Golfer::PlayHere(scene, options, out);
    // Stored before the checks below, so a hole that ends in an error or is not holed still counts
    // in Run's totals.
    result.holes.push_back({scene, round.strokes, round.par, round.holed});
    out << scene << ": " << (round.holed ? "holed" : "not holed") << " in " << round.strokes << " strokes (par "
        << round.par << ")\n";
    out.flush();
    if (!round.error.empty()) return fail(scene + ": " + round.error);
    if (!round.holed) return fail(scene + " was not holed");

    // The hole-end panel counts up its coins, then offers OK.
    GameSetPanel* panel = nullptr;
    // The panel is looked up again on every frame, as it may not exist yet; the pointer is left
    // set for the press below.
    if (!FramesUntil([&] {
          panel = kr::Engine::Get().FindFirst<GameSetPanel>();
          return panel && panel->okButton && panel->okButton->GetNode()->IsActiveInHierarchy() &&
                 panel->okButton->interactable;
        }))
      return fail("the hole-end panel of " + scene + " never offered OK");
    panel->OnOkButton();

    // In a championship the course table follows every hole; a tap goes on once it lets one through.
    Result* table = nullptr;
    if (!FramesUntil([&] {
          table = kr::Engine::Get().FindFirst<Result>();
          return table && table->Go() && !table->Eff();
        }))
      return fail("the course table after " + scene + " never took a tap");
    // Read before the tap, which leads away from the table. Without a score text the summary stays
    // empty and Run prints none.
    if (hole == kHoles && table->championshipScores) result.courseTable = table->championshipScores->text;
    table->Tap();
  }
  if (!FramesUntil([] { return SceneName() == "CourseSelect"; }))
    return fail("the last hole's course table did not lead back to the course select");
  return result;
}

// Returns 0 only when there is no error and nine holes are recorded; otherwise the error goes to
// stderr and the result is 1.
int CourseRun::Run(int course, const Golfer::Options& options) {
  Outcome o = Play(course, options, std::cout);
  int strokes = 0, par = 0;
  for (const HoleLine& h : o.holes) {
    strokes += h.strokes;
    par += h.par;
  }
  if (!o.courseTable.empty()) std::cout << "course table:\n" << o.courseTable << "\n";
  if (!o.Complete()) {
    std::cerr << "golfer: " << o.error << "\n";
    std::cout << "championship of course " << course << " not finished after " << o.holes.size() << " holes\n";
    return 1;
  }
  std::cout << "championship of course " << course << " played: " << strokes << " strokes (par " << par << ")\n";
  return 0;
}
