/*
 * Picks each stroke by playing many possible shots in forked copies of the game and scoring where
 * the ball ends up. Candidates makes the plans, Evaluate plays them through ForkPool, and Search
 * sorts them and tries finer variations of the best. ChooseShot can then look one stroke further
 * before PlayHere plays the winner in this process. The room map is shared state: PlayHere must
 * build it before the first search, and the children inherit it through the fork.
 */
#include "hole/golf/Golfer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <thread>

#include "hole/Ball.h"
#include "hole/GameController.h"
#include "hole/golf/CourseMap.h"
#include "hole/golf/CourseRun.h"
#include "hole/golf/ForkPool.h"
#include "hole/golf/HoleDriver.h"
#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Joystick.h"

using kr::Vec3;

namespace {

constexpr float kGreenReach = 15.0f;  // a full putt's aim: a tenth of the fairway's reach
// Degrees away from the straight line to the cup, close together near it and wide apart behind.
// All the way round is covered because the way out may lead away from the cup.
const float kCoarseTurns[] = {0, 5, -5, 11, -11, 18, -18, 27, -27, 40, -40, 55, -55, 75, -75, 100, -100, 135, -135, 180};
const float kPuttTurns[] = {0, 2, -2, 4, -4, 7, -7, 11, -11, 16, -16, 25, -25, 40, -40, 60, -60, 90, -90, 180};
const float kCoarsePulls[] = {0.15f, 0.25f, 0.35f, 0.45f, 0.55f, 0.65f, 0.75f, 0.875f, 1.0f};
const float kSliderShares[] = {0.5f, 1.0f, 0.25f};

// Degrees from the +z axis toward +x: a target straight along +z gives 0, one along +x gives 90.
float Heading(const Vec3& from, const Vec3& to) {
  return std::atan2(to.x - from.x, to.z - from.z) * kr::kRad2Deg;
}

Vec3 CupPosition() { return HoleDriver::Controller()->holeFlag->GetPosition(); }

float FlatDistance(const Vec3& a, const Vec3& b) { return glm::length(kr::Vec2(a.x - b.x, a.z - b.z)); }

std::string Describe(const ShotPlan& p, float heading) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "heading %.1f, slider %.1f, pull %.3f", heading, p.slider, p.pull);
  return buf;
}

std::string Describe(const ShotOutcome& o) {
  if (o.holed) return "in the cup";
  if (o.lost) return "lost";
  char buf[160];
  std::snprintf(buf, sizeof buf, "%s at (%.1f, %.1f, %.1f), %.1f from the cup",
                GameController::GroundName(o.ground).c_str(), o.position.x, o.position.y, o.position.z,
                FlatDistance(o.position, CupPosition()));
  return buf;
}

// The room as the golfer sees it; built once per round, before any try is forked.
CourseMap gMap;

// What a look-ahead child sends back: the shot's outcome and the best value of the stroke after it.
struct LookAhead {
  ShotOutcome first;
  double value = 0;
};

}  // namespace

// Estimates the strokes still needed from where a shot ended; lower is better. On the green 10
// from the cup it gives 1 + 10 * 0.004 = 1.04; on a ground without penalty at 240 it gives 2 + 120
// / 120 + 0.96 = 3.96. A lost or unfired shot gets 1000, far above ordinary estimates.
double Golfer::Remaining(const ShotOutcome& o) {
  if (o.lost || !o.fired) return 1000;
  if (o.holed) return 0;
  Vec3 cup = CupPosition();
  float d = gMap.DistanceToCup(o.position);
  // Up on furniture or somewhere the map does not reach: judge it by the straight line, and dislike it.
  if (d >= CourseMap::kOffMap) d = 1.5f * glm::distance(o.position, cup) + 40;
  const GroundKind* kind = Grounds::FromTag(o.ground);
  const Ground ground = kind ? kind->ground : Ground::None;
  // One putt is expected only within 14.25, just short of a full putt's reach. The small distance
  // term at the end ranks places with the same stroke count.
  double strokes = ground == Ground::Green && d <= kGreenReach * 0.95f ? 1 : 2 + std::max(0.0f, d - 120) / 120;
  if (ground == Ground::Water) strokes += 1.5;
  if (ground == Ground::Bunker) strokes += 0.4;
  if (ground == Ground::Rough) strokes += 0.2;
  return strokes + d * 0.004;
}

// Lists the shots to try, in one of three ways: small variations of `around` when `fine` is set,
// putts on the green, or a wide fan elsewhere. Fine mode ignores the distance and the cup heading.
std::vector<Golfer::Candidate> Golfer::Candidates(const Vec3& ball, bool onGreen, float distance, float cupHeading,
                                                  float sliderMax, bool fine, const std::vector<Candidate>& around) {
  std::vector<Candidate> out;
  auto add = [&](float heading, float slider, float pull) {
    pull = std::clamp(pull, 0.12f, 1.0f);
    Candidate c;
    c.heading = heading;
    // PlanFor measures the turn from the current aim, so a plan fits only the state the game is in
    // now.
    c.plan = HoleDriver::PlanFor(heading, slider, pull);
    out.push_back(c);
  };
  if (fine) {
    // Gives 24 neighbours per anchor, a 5 by 5 grid of heading and pull without its centre, which
    // has already been played. An anchor with pull 0.35 is tried from 0.30 to 0.40.
    for (const Candidate& a : around)
      for (float dh : {0.0f, 1.5f, -1.5f, 3.0f, -3.0f})
        for (float dp : {0.0f, 0.025f, -0.025f, 0.05f, -0.05f})
          if (dh != 0 || dp != 0) add(a.heading + dh, a.plan.slider, a.plan.pull + dp);
    return out;
  }
  // The slider is locked here, so only turn and pull vary. With the cup 6 away, reach 1.0 gives a
  // pull of 6 / 15 = 0.4; long putts are capped at a full pull by the clamp above.
  if (onGreen) {
    // A putt rolls about as far as it is aimed; aim from a little short to well past the cup.
    for (float turn : kPuttTurns)
      for (float reach = 0.5f; reach <= 1.6f; reach += 0.05f)
        add(cupHeading + turn, 0, distance * reach / kGreenReach);
    return out;
  }
  // 3 slider shares, 20 turns and 9 pulls make 540 shots, and each waypoint below adds 81 more.
  for (float share : kSliderShares)
    for (float turn : kCoarseTurns)
      for (float pull : kCoarsePulls) add(cupHeading + turn, sliderMax * share, pull);
  // Along the way round: toward points on the rolling path to the cup.
  for (const Vec3& w : gMap.Waypoints(ball, 35, 5))
    for (float turn : {0.0f, 4.0f, -4.0f})
      for (float share : kSliderShares)
        for (float pull : kCoarsePulls) add(Heading(ball, w) + turn, sliderMax * share, pull);
  return out;
}

// Plays every candidate in a child process, so the ball here does not move, and fills in its
// outcome and value.
void Golfer::Evaluate(std::vector<Candidate>& candidates, int workers) {
  std::vector<ShotOutcome> results(candidates.size());
  std::vector<bool> ok = ForkPool::Run(static_cast<int>(candidates.size()), workers, sizeof(ShotOutcome),
                                       results.data(), [&](int i, void* out) {
                                         ShotOutcome o = HoleDriver::Play(candidates[static_cast<size_t>(i)].plan);
                                         // The outcome crosses the pipe as plain bytes, so
                                         // ShotOutcome must not hold pointers or strings that own
                                         // memory.
                                         std::memcpy(out, &o, sizeof o);
                                       });
  for (size_t i = 0; i < candidates.size(); ++i) {
    // A failed job may have left part of a result behind, so its slot is ignored and the shot
    // counts as lost.
    if (ok[i]) candidates[i].outcome = results[i];
    else candidates[i].outcome.lost = true;
    // The 1 is the stroke itself, so a holed shot is worth 1 and a lost one 1001.
    candidates[i].value = 1 + Remaining(candidates[i].outcome);
  }
}

std::vector<Golfer::Candidate> Golfer::Search(int workers, bool refine) {
  GameController* gc = HoleDriver::Controller();
  Vec3 ball = gc->ball->GetNode()->GetPosition();
  Vec3 cup = CupPosition();
  const GroundKind* lie = Grounds::FromTag(gc->ball->state);
  bool onGreen = lie && lie->locksAngle;
  float sliderMax = gc->angleSlider->GetMaxValue();
  std::vector<Candidate> all =
      Candidates(ball, onGreen, FlatDistance(ball, cup), Heading(ball, cup), sliderMax, false, {});
  Evaluate(all, workers);
  // Equal values go to the shot that took fewer frames.
  auto byValue = [](const Candidate& a, const Candidate& b) {
    if (a.value != b.value) return a.value < b.value;
    return a.outcome.frames < b.outcome.frames;
  };
  std::sort(all.begin(), all.end(), byValue);
  // A holed shot already has the lowest value there is, so refining could not improve on it.
  if (refine && !all.empty() && !all.front().outcome.holed) {
    // Copied out, because `all` grows below.
    std::vector<Candidate> anchors(all.begin(), all.begin() + std::min<size_t>(6, all.size()));
    std::vector<Candidate> fine = Candidates(ball, onGreen, 0, 0, sliderMax, true, anchors);
    Evaluate(fine, workers);
    all.insert(all.end(), fine.begin(), fine.end());
    std::sort(all.begin(), all.end(), byValue);
  }
  return all;
}

// Takes the best shot at once if it is holed or look-ahead is off. Otherwise the best few are
// ranked again by the stroke that can follow them.
Golfer::Candidate Golfer::ChooseShot(const Options& options) {
  std::vector<Candidate> all = Search(options.workers, true);
  if (all.empty()) {
    Candidate none;
    none.outcome.lost = true;
    none.value = 1e9;
    return none;
  }
  if (all.front().outcome.holed || !options.lookAhead) return all.front();
  // A shot is worth the best stroke that can follow it: try the next stroke from the best few places.
  std::vector<Candidate> shortlist;
  // Candidates come best first, so of several balls that end within 3 units of each other only the
  // best is kept. This leaves room for places that really differ.
  for (const Candidate& c : all) {
    if (c.outcome.lost || shortlist.size() >= kShortlist) continue;
    bool near = false;
    for (const Candidate& s : shortlist)
      if (glm::distance(s.outcome.position, c.outcome.position) < 3) near = true;
    if (!near) shortlist.push_back(c);
  }
  if (shortlist.empty()) return all.front();
  std::vector<LookAhead> ahead(shortlist.size());
  int outer = std::min(options.workers, static_cast<int>(shortlist.size()));
  // Shares the workers between both levels of forking: 8 workers and 3 shortlisted shots give 3
  // outer children with 2 inner ones each, so no more than 8 tries run at once.
  int inner = std::max(1, options.workers / outer);
  std::vector<bool> ok = ForkPool::Run(static_cast<int>(shortlist.size()), outer, sizeof(LookAhead), ahead.data(),
                                       [&](int i, void* dst) {
                                         LookAhead la;
                                         la.first = HoleDriver::Play(shortlist[static_cast<size_t>(i)].plan);
                                         // Search reads the ball's lie and the current aim, so the
                                         // ball must be at rest and the controls ready before it
                                         // is called.
                                         if (la.first.holed) la.value = 1;
                                         else if (!la.first.rested || !HoleDriver::WaitReady()) la.value = 1000;
                                         else {
                                           std::vector<Candidate> next = Search(inner, false);
                                           // The next shot's value already counts its own stroke:
                                           // if it can be holed, this is 1 + 1 = 2. The search is
                                           // not refined, which keeps the number of tries down.
                                           la.value = 1 + (next.empty() ? 1000 : next.front().value);
                                         }
                                         std::memcpy(dst, &la, sizeof la);
                                       });
  // Replaces the estimate with the looked-ahead value; a failed child gets one too high to win
  // against any that finished.
  for (size_t i = 0; i < shortlist.size(); ++i) shortlist[i].value = ok[i] ? ahead[i].value : 1e6;
  return *std::min_element(shortlist.begin(), shortlist.end(),
                           [](const Candidate& a, const Candidate& b) { return a.value < b.value; });
}

Golfer::Round Golfer::Play(const std::string& scene, const Options& options, std::ostream& out) {
  Round round;
  if (!HoleDriver::Load(scene, options.seed, round.error)) return round;
  return PlayHere(scene, options, out);
}

Golfer::Round Golfer::PlayHere(const std::string& scene, const Options& options, std::ostream& out) {
  Round round;
  GameController* gc = HoleDriver::Controller();
  if (!gc) {
    round.error = "no hole is in play in " + scene;
    return round;
  }
  round.par = gc->parSetPoint;
  gMap.Build(gc->holeFlag->GetRoot(), gc->holeFlag->GetPosition());
  // The opening flight may still be playing: wait it out as a player would.
  if (!HoleDriver::WaitReady(HoleDriver::kReadyTimeout + 30)) {
    round.error = "the ball never came to rest on the tee of " + scene;
    return round;
  }
  // Each pass searches from the ball's present lie, plays one stroke for real and waits until the
  // next can be played.
  while (!gc->gameset && gc->score < gc->scoreLimit) {
    Candidate best = ChooseShot(options);
    // The value of a lost or unfired shot starts at 1000, so reaching it means that even the best
    // choice leads nowhere.
    if (best.value >= 1000) {
      round.error = "no shot found that keeps the ball in play";
      break;
    }
    ShotOutcome predicted = best.outcome;
    ShotOutcome played = HoleDriver::Play(best.plan);
    round.plans.push_back(best.plan);
    round.outcomes.push_back(played);
    out << "stroke " << gc->score << ": " << Describe(best.plan, best.heading) << " -> " << Describe(played) << "\n";
    // The children start from this exact state, so the real shot should match its try; a gap over
    // 0.001 is only reported, and play goes on from the real position.
    if (played.holed != predicted.holed || glm::distance(played.position, predicted.position) > 1e-3f)
      out << "  (its try went elsewhere: " << Describe(predicted) << ")\n";
    out.flush();
    if (played.holed || !played.rested || !HoleDriver::WaitReady()) break;
  }
  // Taken from the game after every way out of the loop, so a round that stopped early still has
  // its true score.
  round.holed = gc->gameset;
  round.strokes = gc->score;
  return round;
}

// Needs the seed the plans were found with. If the ball is not ready in time, the list returned is
// shorter than `plans` and `error` names the stroke, counted from 1.
std::vector<ShotOutcome> Golfer::Replay(const std::string& scene, uint32_t seed, const std::vector<ShotPlan>& plans,
                                        std::string& error) {
  std::vector<ShotOutcome> outcomes;
  if (!HoleDriver::Load(scene, seed, error)) return outcomes;
  for (const ShotPlan& plan : plans) {
    if (!HoleDriver::WaitReady()) {
      error = "the ball was not ready for stroke " + std::to_string(outcomes.size() + 1);
      break;
    }
    outcomes.push_back(HoleDriver::Play(plan));
  }
  return outcomes;
}

int Golfer::Workers() {
  // May be 0 when the count is unknown; the clamp still gives one worker. 12 cores give 6, and 32
  // give 8.
  unsigned cores = std::thread::hardware_concurrency();
  return static_cast<int>(std::clamp(cores / 2, 1u, 8u));
}

int Golfer::RunGolfer(const std::string& scene) {
  return RunGolfer(scene, 1);
}

// Prints the verdict even after an error, and returns 0 only when the ball was holed.
int Golfer::RunGolfer(const std::string& scene, uint32_t seed) {
  Options options;
  options.seed = seed;
  options.workers = Workers();
  Round round = Play(scene, options, std::cout);
  if (!round.error.empty()) {
    std::cerr << "golfer: " << round.error << "\n";
    kr::Log::Error("golfer: " + round.error);
  }
  if (round.holed)
    std::cout << "holed " << scene << " in " << round.strokes << " strokes (par " << round.par << ")\n";
  else
    std::cout << "not holed " << scene << " after " << round.strokes << " strokes (par " << round.par << ")\n";
  return round.holed ? 0 : 1;
}

KR_REGISTER(Golfer) {
  kr::App::SetGolfRunner([](const kr::AppOptions& options) {
    const uint32_t seed = options.seed ? *options.seed : 1;
    // A course name gives 1 or 2 and starts a championship; any other name gives 0 and is played
    // as a single hole scene.
    if (int course = CourseRun::ParseCourse(options.golfScene)) {
      Golfer::Options golfer;
      golfer.seed = seed;
      golfer.workers = Golfer::Workers();
      return CourseRun::Run(course, golfer);
    }
    return Golfer::RunGolfer(options.golfScene, seed);
  });
}
