// A hole frame as the game runs it, at 1280 x 720 offscreen on this machine's software renderer, split into game
// logic, physics and drawing, per quality level, with the ball resting, aimed at or rolling. These draw the whole
// world every frame; "resting, held" is the resting hole as the game shows it: its still world's picture and the
// screen over it kept, drawn again only where the markers and the interface change.
// Target at every level: the whole frame (logic, physics, drawing up to the finished picture) within 16.7 ms, and
// at most 150 draw calls. `target_met` says plainly which levels miss it on this machine.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "hole/Ball.h"
#include "hole/GameController.h"
#include "hole/golf/HoleDriver.h"
#include "platform/app/HeadlessLoop.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/GlContext.h"
#include "platform/render/PixelImage.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Renderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "scenes/HoleScene.h"
#include "state/GlobalDatas.h"

using namespace kr;

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr double kBudgetMs = 16.7;
constexpr int kDrawCallLimit = 150;
const char* const kHoles[] = {"Hole1_1", "Hole1_2", "Hole1_3"};
// Every kind of room prop in front of the tee, each set to work while the frames are timed.
constexpr const char* kPropsRoomScene = "PropsAtWork";
constexpr const char* kPropsRoomFile = KR_SOURCE_DIR "/bench/rooms/PropsAtWork.json";
enum Play { kResting, kAiming, kRolling, kRestingHeld };
const char* const kPlayNames[] = {"resting", "aiming", "rolling", "resting, held"};

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Wraps the engine's physics step; a type of its own, so a frame can tell whether it is still installed.
struct FrameTimes {
  double physics = 0, submit = 0, withFinish = 0, redrawn = 0;  // redrawn: pixels
  int steps = 0, maxDrawCalls = 0;
};

// Two step hooks around the physics' own: one starts the clock before it, one reads it after.
struct PhysicsTimer {
  FrameTimes* times;
  Clock::time_point start;
  std::array<int, 2> tokens{};
  explicit PhysicsTimer(FrameTimes* t) : times(t) {
    auto& hooks = Engine::Get().hooks.physicsStep;
    tokens = {hooks.Add([this](float) { start = Clock::now(); }, -1000), hooks.Add([this](float) {
                times->physics += Ms(Clock::now() - start);
                times->steps++;
              }, 1000)};
  }
  ~PhysicsTimer() {
    for (int token : tokens) Engine::Get().hooks.physicsStep.Remove(token);
  }
};

// The hole started as the game starts it (boot, then the hole), the ball at rest on the tee.
GameController* StartHole(const std::string& scene, std::string& error) {
  Engine::Get().Reset();
  Prefs::Close();
  Random::InitState(1);
  Input::SetScreenSize(kWidth, kHeight);
  int course = 1, hole = 1;
  if (!SceneManager::Get().HasScene(scene) ||
      (scene != kPropsRoomScene && !HoleDriver::ParseScene(scene, course, hole))) {
    error = "no hole scene " + scene;
    return nullptr;
  }
  HeadlessLoop loop;
  if (!loop.Boot()) {
    error = loop.Failure();
    return nullptr;
  }
  GlobalDatas::select_course_number = course;
  GlobalDatas::select_hole_number = hole;
  // A player who has seen the tutorial: its pages would cover the hole being timed.
  Prefs::SetInt("Tutorialed", 2);
  if (!loop.StartScene(scene)) {
    error = loop.Failure();
    return nullptr;
  }
  GameController* gc = GameController::In.Get();
  if (!gc || !gc->ball || !gc->pullStick) {
    error = scene + " built no playable hole";
    return nullptr;
  }
  Engine::Get().Frame(1.0 / 60);
  gc->FinishStartCut();  // the frame measured is one of play, not of the opening flight
  for (int i = 0; i < 900 && gc->ballMove; ++i) Engine::Get().Frame(1.0 / 60);
  // Past the shot cooldown, so the controls behave as for a player who has looked around first.
  for (int i = 0; i < 90; ++i) Engine::Get().Frame(1.0 / 60);
  return gc;
}

// Holds the pull stick drawn back most of the way: the aim, the power line and the target move every frame.
void HoldPullStick(GameController& gc) {
  Rect r = RectTransform::Of(gc.pullStick->GetNode())->GetWorldRect();
  Vec2 c = r.center();
  Input::QueuePointerDown(c.x, c.y);
  Engine::Get().Frame(1.0 / 60);
  Input::QueuePointerMove(c.x, c.y - r.height * 0.4f);
  // The controller takes the aim up from the stick's reading of the frame before.
  for (int i = 0; i < 2; ++i) Engine::Get().Frame(1.0 / 60);
}

// Keeps the ball rolling round the tee: whenever it slows down it is sent off again, back towards the tee once it
// has gone far, so it meets the furniture near the start and never reaches the cup.
void KeepRolling(GameController& gc, int& kicks) {
  Rigidbody* body = gc.ball->rigid.Get();
  if (!body || glm::length(body->GetVelocity()) > 6.0f) return;
  Vec3 pos = body->GetPosition();
  float heading = static_cast<float>(kicks++) * 97.0f * kDeg2Rad;
  Vec3 dir(std::sin(heading), 0, std::cos(heading));
  if (glm::length(Vec2(pos.x, pos.z)) > 25.0f) dir = glm::normalize(Vec3(-pos.x, 0, -pos.z));
  body->SetVelocity(dir * 35.0f + Vec3(0, 4, 0));
}

// The 1280 x 720 offscreen picture the frames are drawn into; null, with the benchmark skipped, without GL.
std::unique_ptr<GlContext> OffscreenContext(benchmark::State& state) {
  GlContextOptions options;
  options.width = kWidth;
  options.height = kHeight;
  options.title = "hole frame bench";
  options.offscreen = true;
  options.resizable = false;
  options.vsync = false;
  std::string error;
  std::unique_ptr<GlContext> context = GlContext::Create(options, &error);
  if (!context) state.SkipWithError(("no GL context: " + error).c_str());
  return context;
}

// Times frames of the hole in play at the quality set, each after `beforeFrame`, and reports the parts of the
// frame against the budget.
void TimeFrames(benchmark::State& state, GameController* gc, const std::string& label,
                const std::function<void()>& beforeFrame) {
  FrameTimes t;
  Engine::Hooks& hooks = Engine::Get().hooks;
  const int renderToken = hooks.render.Add([&t] {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kWidth, kHeight);
    Clock::time_point start = Clock::now();
    Renderer::Get().RenderFrame(kWidth, kHeight);
    Clock::time_point submitted = Clock::now();
    // llvmpipe rasterises when flushed: the finish is where most of the picture's cost shows.
    glFinish();
    t.submit += Ms(submitted - start);
    t.withFinish += Ms(Clock::now() - start);
    t.maxDrawCalls = std::max(t.maxDrawCalls, Renderer::Get().GetStats().drawCalls);
    t.redrawn += static_cast<double>(Renderer::Get().GetStats().redrawnPixels);
  });
  PhysicsTimer timer(&t);
  auto frame = [&] { Engine::Get().Frame(1.0 / 60); };
  // The first frames at a level build the shadow map and the static batches.
  for (int i = 0; i < 5; ++i) frame();
  t = FrameTimes{};

  double total = 0, speed = 0;
  Rigidbody* body = gc->ball->rigid.Get();
  for (auto _ : state) {
    if (beforeFrame) beforeFrame();
    Clock::time_point start = Clock::now();
    frame();
    total += Ms(Clock::now() - start);
    if (body) speed += glm::length(body->GetVelocity());
  }

  const double n = static_cast<double>(state.iterations());
  const double logic = (total - t.physics - t.withFinish) / n, physics = t.physics / n, submit = t.submit / n;
  state.counters["logic_ms"] = logic;
  state.counters["physics_ms"] = physics;
  state.counters["draw_submit_ms"] = submit;
  state.counters["draw_incl_finish_ms"] = t.withFinish / n;
  const double whole = logic + physics + t.withFinish / n;
  state.counters["frame_ms"] = whole;
  state.counters["budget_ms"] = kBudgetMs;
  state.counters["drawCalls"] = t.maxDrawCalls;
  state.counters["fixed_steps"] = t.steps / n;
  state.counters["ball_speed"] = speed / n;
  // The share of the screen drawn a frame: under 1 only where a still screen is kept.
  state.counters["redrawn_share"] = t.redrawn / n / (static_cast<double>(kWidth) * kHeight);
  bool met = t.maxDrawCalls <= kDrawCallLimit && whole <= kBudgetMs;
  state.counters["target_met"] = met ? 1 : 0;
  state.SetLabel(label);
  hooks.render.Remove(renderToken);
  // KR_BENCH_SHOTS=DIR keeps the last frame timed, to see what was measured.
  if (const char* dir = std::getenv("KR_BENCH_SHOTS")) {
    std::string file = std::string(dir) + "/" + label + ".png";
    std::replace(file.begin() + static_cast<long>(std::strlen(dir)) + 1, file.end(), ' ', '_');
    PixelImage::ReadFramebuffer(0, 0, kWidth, kHeight).WritePng(file);
  }
}

void HoleFrame(benchmark::State& state) {
  const std::string hole = kHoles[state.range(0)];
  const int quality = static_cast<int>(state.range(1));
  const Play play = static_cast<Play>(state.range(2));

  std::string error;
  std::unique_ptr<GlContext> context = OffscreenContext(state);
  if (!context) return;
  GameController* gc = StartHole(hole, error);
  if (!gc) {
    state.SkipWithError(error.c_str());
    Engine::Get().Reset();
    return;
  }
  QualitySettings::SetQualityLevel(quality);
  if (play == kAiming) {
    HoldPullStick(*gc);
    if (!gc->standby) {
      state.SkipWithError("the held pull stick does not aim");
      Input::Reset();
      Engine::Get().Reset();
      return;
    }
  }
  int kicks = 0;
  Renderer::Get().holdStillWorld = play == kRestingHeld;
  TimeFrames(state, gc, hole + " " + QualitySettings::LevelName(quality) + " " + kPlayNames[play], [&] {
    if (play == kRolling) KeepRolling(*gc, kicks);
  });
  Renderer::Get().holdStillWorld = true;
  // The scenes go while their GL objects can still be deleted.
  Engine::Get().Reset();
  Prefs::Close();
}
// The ball rides the belt through the braking pad, and is set back on the belt past it; the stool is shoved
// about; the screen has cracks, the vase has fallen, the surprise is open and its colour wave runs, and the
// arch over the belt fades whenever it comes between the camera and the ball.
bool SetPropsToWork(GameController& gc, std::string& error) {
  Rigidbody& ball = *gc.ball->rigid.Get();
  auto throwBall = [&](Vec3 from, Vec3 velocity, int frames) {
    ball.SetPosition(from);
    ball.SetVelocity(velocity);
    ball.SetAngularVelocity(Vec3(0.0f));
    for (int i = 0; i < frames; ++i) Engine::Get().Frame(1.0 / 60);
  };
  throwBall(Vec3(20, 3, 40), Vec3(0.0f), 10);
  for (int i = 0; i < 8; ++i) throwBall(Vec3(-8.0f + 2.2f * static_cast<float>(i), 14.0f + static_cast<float>(i % 3) * 2, 44),
                                         Vec3(0, 0, 40), 30);
  throwBall(Vec3(12, 3, 19), Vec3(0, 0, 25), 20);
  throwBall(Vec3(0, 0.5f, 4), Vec3(0, 0, 5), 1);
  Node* room = gc.holeFlag->GetRoot();
  Node* prize = room->Find("Prize");
  Node* screen = room->Find("Television/Screen");
  if (!prize || !prize->activeSelf()) error = "the surprise did not open";
  else if (!screen || screen->GetChildren().size() < 2) error = "the screen did not crack";
  return error.empty();
}

void KeepPropsAtWork(GameController& gc, int frame) {
  Rigidbody& ball = *gc.ball->rigid.Get();
  Vec3 p = ball.GetPosition();
  const bool stalled = p.z > 26 && glm::length(ball.GetVelocity()) < 1.0f;  // off the belt's end, at rest
  if (p.z > 34 || p.y < 0 || std::fabs(p.x) > 6 || stalled) {
    ball.SetPosition(Vec3(0, 0.5f, 3));
    ball.SetVelocity(Vec3(0, 0, 5));
  }
  if (frame % 60 == 0)
    if (Node* stool = gc.holeFlag->GetRoot()->Find("Stool"))
      if (auto* body = stool->GetComponent<Rigidbody>())
        body->SetVelocity(Vec3(frame % 120 == 0 ? 6.0f : -6.0f, 0, 0));
}

void HoleFrameWithPropsAtWork(benchmark::State& state) {
  const int quality = static_cast<int>(state.range(0));
  std::string error;
  std::unique_ptr<GlContext> context = OffscreenContext(state);
  if (!context) return;
  std::ifstream in(kPropsRoomFile, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string room = text.str();
  SceneManager::Get().RegisterScene(kPropsRoomScene, [room](Scene& scene) {
    std::string problem;
    if (!HoleScene::BuildFromText(scene, room, kPropsRoomFile, problem)) Log::Error(problem);
  });
  GameController* gc = room.empty() ? nullptr : StartHole(kPropsRoomScene, error);
  if (!gc || !SetPropsToWork(*gc, error)) {
    state.SkipWithError((room.empty() ? std::string("cannot read ") + kPropsRoomFile : error).c_str());
    Engine::Get().Reset();
    return;
  }
  QualitySettings::SetQualityLevel(quality);
  int frame = 0;
  Renderer::Get().holdStillWorld = false;
  TimeFrames(state, gc, std::string(kPropsRoomScene) + " " + QualitySettings::LevelName(quality),
             [&] { KeepPropsAtWork(*gc, frame++); });
  Renderer::Get().holdStillWorld = true;
  Engine::Get().Reset();
  Prefs::Close();
}

BENCHMARK(HoleFrame)
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2}, {kResting, kAiming, kRolling, kRestingHeld}})
    ->ArgNames({"hole", "quality", "play"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

BENCHMARK(HoleFrameWithPropsAtWork)
    ->DenseRange(0, 2)
    ->ArgName("quality")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

}  // namespace
