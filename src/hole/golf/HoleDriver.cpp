#include "hole/golf/HoleDriver.h"

#include <cmath>
#include <cstring>

#include "hole/Ball.h"
#include "hole/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "state/GlobalDatas.h"

namespace {
// Below this the ball has left the room for good.
constexpr float kLostDepth = -60.0f;
}  // namespace

bool HoleDriver::ParseScene(const std::string& scene, int& course, int& hole) {
  if (scene.rfind("Hole", 0) != 0) return false;
  size_t bar = scene.find('_');
  if (bar == std::string::npos || bar == 4 || bar + 1 >= scene.size()) return false;
  try {
    size_t used = 0;
    course = std::stoi(scene.substr(4, bar - 4), &used);
    if (used != bar - 4) return false;
    hole = std::stoi(scene.substr(bar + 1), &used);
    if (used != scene.size() - bar - 1) return false;
  } catch (...) {
    return false;
  }
  return course >= 1 && hole >= 1;
}

bool HoleDriver::Load(const std::string& scene, uint32_t seed, std::string& error) {
  int course = 0, hole = 0;
  if (!ParseScene(scene, course, hole)) {
    error = "'" + scene + "' is not a hole scene (Hole<course>_<hole>)";
    return false;
  }
  if (!kr::SceneManager::Get().HasScene(scene)) {
    error = "no hole scene '" + scene + "' (is assets/rooms/" + scene + ".json there?)";
    return false;
  }
  kr::Engine::Get().Reset();
  kr::Random::InitState(seed);
  GlobalDatas::SetUp();  // before the writes below, which the set-up would overwrite
  GlobalDatas::play_mode = GlobalDatas::MyPlayMode::freeplay;
  GlobalDatas::select_course_number = course;
  GlobalDatas::select_hole_number = hole;
  kr::SceneManager::Get().LoadScene(scene);
  GameController* gc = Controller();
  if (!gc || !gc->ball || !gc->pullStick || !gc->angleSlider) {
    error = "scene '" + scene + "' has no playable hole (see the log for the room's errors)";
    return false;
  }
  Frames(1);
  // The golfer plays the hole, not its opening flight.
  gc->FinishStartCut();
  return true;
}

GameController* HoleDriver::Controller() { return GameController::In.Get(); }

void HoleDriver::Frames(int count) {
  for (int i = 0; i < count; ++i) kr::Engine::Get().Frame(1.0 / 60.0);
}

bool HoleDriver::WaitReady(float timeout) {
  GameController* gc = Controller();
  for (int i = 0; i < static_cast<int>(timeout * 60); ++i) {
    if (gc->gameset) return false;
    // The pull area lights under the opening flight too, but the flight holds the controls.
    bool ready = !gc->startCut && !gc->ballMove && gc->pullArea && gc->pullArea->IsEnabled() &&
                 kr::Time::time() > gc->lastShotTime + gc->cooldown + 0.05f;
    if (ready) return true;
    Frames(1);
  }
  return false;
}

float HoleDriver::AimHeading() {
  GameController* gc = Controller();
  return gc->transposer ? gc->transposer->headingBias : 0.0f;
}

ShotPlan HoleDriver::PlanFor(float heading, float slider, float pull) {
  ShotPlan plan;
  plan.slider = slider;
  plan.pull = pull;
  float delta = std::remainder(heading - AimHeading(), 360.0f);
  // Every aiming frame turns 0.75 degrees per unit of the sideways reading.
  int frames = static_cast<int>(std::ceil(std::fabs(delta) / 0.75f - 1e-4f));
  if (frames > 0) {
    plan.turnFrames = frames + 1;  // the first frame of a pull only records it
    plan.turn = delta / (0.75f * static_cast<float>(frames));
  }
  return plan;
}

ShotOutcome HoleDriver::Observe() {
  GameController* gc = Controller();
  ShotOutcome out;
  Ball* ball = gc->ball.Get();
  out.position = ball->GetNode()->GetPosition();
  std::strncpy(out.ground, ball->state.c_str(), sizeof(out.ground) - 1);
  out.score = gc->score;
  out.holed = gc->gameset;
  return out;
}

ShotOutcome HoleDriver::Play(const ShotPlan& plan, std::vector<kr::Vec3>* path) {
  GameController* gc = Controller();
  kr::Joystick& stick = *gc->pullStick.Get();
  int before = gc->score;
  // As a finger would: a locked slider (the green) does not move.
  if (gc->angleSlider->interactable) gc->angleSlider->SetValue(plan.slider);
  int frames = 0;
  // While turning the stick is pulled only a little, so the aim stays near the ball.
  for (int i = 0; i < plan.turnFrames; ++i, ++frames) {
    stick.SetHeldReading(plan.turn, -0.3f);
    Frames(1);
  }
  for (int i = 0; i < plan.settleFrames; ++i, ++frames) {
    stick.SetHeldReading(0, -plan.pull);
    Frames(1);
  }
  stick.Release();
  Frames(1);
  ShotOutcome out;
  out.fired = gc->score > before;
  for (int i = 0; i < static_cast<int>(kShotTimeout * 60); ++i, ++frames) {
    if (path) path->push_back(gc->ball->GetNode()->GetPosition());
    if (gc->gameset) break;
    if (gc->ball->GetNode()->GetPosition().y < kLostDepth) {
      out.lost = true;
      break;
    }
    // At rest on the limit stroke the stick stays off: the hole is given up.
    bool ready = !gc->ballMove && (gc->pullStick->IsEnabled() || gc->score >= gc->scoreLimit);
    if (ready && i > 2) {
      out.rested = true;
      break;
    }
    Frames(1);
  }
  ShotOutcome seen = Observe();
  seen.rested = out.rested;
  seen.lost = out.lost || (!out.rested && !seen.holed);
  seen.fired = out.fired;
  seen.frames = frames;
  return seen;
}
