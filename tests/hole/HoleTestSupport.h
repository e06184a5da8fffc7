// Shared by the hole tests: a real hole scene built around a small room text, driven frame by frame.
#pragma once
#include <gtest/gtest.h>

#include <string>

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
#include "scenes/HoleScene.h"
#include "state/GlobalDatas.h"

namespace holetest {

// A flat floor of one ground around the tee, a green with the cup at `cup` (x, z), nothing else unless
// `objects` adds items to the object list. The floor's top is at y 0, so a resting ball's centre is at 0.5.
inline std::string FlatRoom(const std::string& ground = "fairway", const std::string& objects = "",
                            const std::string& extra = "", float cupX = 120, float cupZ = 120) {
  std::string cx = std::to_string(cupX), cz = std::to_string(cupZ);
  return R"({"format": 1, "name": "Test floor", "size": [400, 60, 400], "gravity": 80,
  "cup": {"position": [)" + cx + ", 0.3, " + cz + R"(], "radius": 1.4},
  "camera": {"overview": {"position": [0, 150, -100], "rotation": [60, 0, 0]},
             "standby": {"position": [0, 10, -20], "rotation": [20, 0, 0]}},
  )" + extra + R"(
  "objects": [
    {"name": "Floor", "shape": "box", "position": [0, -0.5, 0], "size": [400, 1, 400], "ground": ")" + ground + R"("},
    {"name": "CupMat", "shape": "box", "position": [)" + cx + ", 0.15, " + cz +
         R"(], "size": [16, 0.3, 16], "ground": "green"})" + (objects.empty() ? "" : ",\n    " + objects) + "]}";
}

class HoleFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    kr::Engine::Get().Reset();
    GlobalDatas::SetUp();  // as the boot does, so what a test writes is not set up over
  }
  void TearDown() override {
    kr::Engine::Get().Reset();
  }

  // Builds the hole around `roomText` as the scene "HoleTest" and runs its first frame. Unless `flight`, the
  // opening flight is ended there, so the controls pass at once.
  void Load(const std::string& roomText, bool flight = false) {
    Build(roomText);
    if (HasFatalFailure()) return;
    Frames(1);
    if (!flight) gc->FinishStartCut();
  }
  // Builds the hole without running a frame: nothing has started yet.
  void Build(const std::string& roomText) {
    std::string text = roomText;
    kr::SceneManager::Get().RegisterScene("HoleTest", [text](kr::Scene& scene) {
      std::string error;
      ASSERT_TRUE(HoleScene::BuildFromText(scene, text, "HoleTest.json", error)) << error;
    });
    ASSERT_TRUE(kr::SceneManager::Get().LoadScene("HoleTest"));
    gc = GameController::In.Get();
    ASSERT_NE(gc, nullptr);
    ball = gc->ball.Get();
    ASSERT_NE(ball, nullptr);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) kr::Engine::Get().Frame(1.0 / 60.0);
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
  // Runs until the controller sees the ball at rest; false if it is still moving after `limit` seconds.
  bool UntilRest(float limit = 20) {
    for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
      Frames(1);
      if (!gc->ballMove) return true;
    }
    return false;
  }
  // Lets the tee settle and the shot cooldown (counted from game time 0) run out.
  void ReadyToShoot() {
    ASSERT_TRUE(UntilRest());
    Seconds(1.2f);
  }

  kr::Vec3 BallPos() const { return ball->GetNode()->GetPosition(); }
  kr::Vec3 TargetPos() const { return gc->targetPoint->GetPosition(); }
  // Horizontal distance from the ball's resting base to the aim target.
  float Reach() const {
    kr::Vec3 d = TargetPos() - (BallPos() - kr::Vec3(0, 0.5f, 0));
    return glm::length(kr::Vec2(d.x, d.z));
  }
  kr::Joystick& PullStick() { return *gc->pullStick.Get(); }
  kr::Slider& AngleSlider() { return *gc->angleSlider.Get(); }

  GameController* gc = nullptr;
  Ball* ball = nullptr;
};

}  // namespace holetest
