// Random strokes played through the stick and the slider all over each shipped room, from wherever the
// ball ends up: the ball never gets out of the room, and no spot holds it through three strokes running.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "hole/GameController.h"
#include "hole/golf/HoleDriver.h"
#include "platform/core/AssetFolder.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Slider.h"
#include "support/ShippedHoles.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// A frame under the sanitizers costs many times more: fewer strokes still walk the ball round the room.
constexpr int kShots = kSanitized ? 30 : 150;
constexpr uint32_t kSeed = 20240611;
constexpr float kStuckDistance = 2.0f;
constexpr int kStuckRun = 3;
constexpr int kRepulls = 2;

// The room's box as the file gives it: size and center (x, z), from the floor (y 0) to size.y; a holed
// ball sits in the cup below the floor, so the box reaches down to the cup's bottom.
struct RoomBox {
  kr::Vec3 min{0.0f}, max{0.0f};
  bool Holds(const kr::Vec3& p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
  }
};

bool ReadBox(const std::string& scene, RoomBox& box, std::string& error) {
  const std::string file = kr::AssetFolder::File("rooms/" + scene + ".json").string();
  std::ifstream in(file);
  if (!in) {
    error = file + ": cannot be read";
    return false;
  }
  try {
    nlohmann::json j = nlohmann::json::parse(in);
    const auto& size = j.at("size");
    kr::Vec2 centre(0.0f);
    if (j.contains("center")) centre = kr::Vec2(j["center"][0].get<float>(), j["center"][1].get<float>());
    float cupDepth = j.at("cup").value("depth", 1.5f);
    kr::Vec3 half(size[0].get<float>() / 2, 0, size[2].get<float>() / 2);
    box.min = kr::Vec3(centre.x - half.x, -cupDepth, centre.y - half.z);
    box.max = kr::Vec3(centre.x + half.x, size[1].get<float>(), centre.y + half.z);
  } catch (const std::exception& e) {
    error = file + ": " + e.what();
    return false;
  }
  return true;
}

// The generator's raw output is the same everywhere; the standard distributions are not.
class Draw {
 public:
  explicit Draw(uint32_t seed) : gen_(seed) {}
  float Unit() { return static_cast<float>(gen_() >> 8) / 16777216.0f; }
  float Between(float lo, float hi) { return lo + (hi - lo) * Unit(); }

 private:
  std::mt19937 gen_;
};

struct Shot {
  int number = 0;  // 1-based over the whole run, so one can be picked out for a replay
  float heading = 0, slider = 0, pull = 0;
  kr::Vec3 from{0.0f}, to{0.0f};
  std::string ground;
};

std::string Fmt(const kr::Vec3& p) {
  char buf[96];
  std::snprintf(buf, sizeof(buf), "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
  return buf;
}

std::string Describe(const Shot& s) {
  char buf[160];
  std::snprintf(buf, sizeof(buf), "shot %d: heading %.3f slider %.3f pull %.3f from %s to %s on %s", s.number,
                s.heading, s.slider, s.pull, Fmt(s.from).c_str(), Fmt(s.to).c_str(), s.ground.c_str());
  return buf;
}

class RandomShots : public ::testing::TestWithParam<const char*> {
 protected:
  // A fresh hole from its tee, as after holing out or giving up.
  bool Start(std::ostringstream& log) {
    std::string error;
    if (!HoleDriver::Load(scene_, kSeed, error)) {
      ADD_FAILURE() << error;
      return false;
    }
    if (!HoleDriver::WaitReady()) {
      ADD_FAILURE() << scene_ << ": the ball never came to rest on the tee";
      return false;
    }
    log << "  (hole started from the tee)\n";
    return true;
  }

  std::string scene_;
};

TEST_P(RandomShots, KeepTheBallInTheRoomAndNeverHoldItThreeStrokesRunning) {
  scene_ = GetParam();
  if (!kr::SceneManager::Get().HasScene(scene_)) GTEST_SKIP() << "assets/rooms/" << scene_ << ".json is not there";
  RoomBox box;
  std::string error;
  ASSERT_TRUE(ReadBox(scene_, box, error)) << error;

  std::ostringstream log;  // every stroke, printed with any failure so the run can be followed
  log << scene_ << ", seed " << kSeed << ", room box " << Fmt(box.min) << " to " << Fmt(box.max) << "\n";
  ASSERT_TRUE(Start(log));
  Draw draw(kSeed);
  std::vector<Shot> stuck;  // the strokes in a row so far that left the ball where it lay
  std::vector<std::string> failures;
  std::vector<kr::Vec3> path;
  int played = 0, holed = 0, repulls = 0;

  for (int n = 1; n <= kShots; ++n) {
    GameController* gc = HoleDriver::Controller();
    Shot shot;
    shot.number = n;
    played = n;
    shot.heading = draw.Between(0, 360);
    shot.slider = draw.Between(gc->angleSlider->GetMinValue(), gc->angleSlider->GetMaxValue());
    shot.pull = draw.Between(0.5f, 1.0f);
    shot.from = HoleDriver::Observe().position;
    path.clear();
    ShotOutcome out = HoleDriver::Play(HoleDriver::PlanFor(shot.heading, shot.slider, shot.pull), &path);
    // A ball that settles out of a slight sink in the floor after the pull area lit takes the stick away
    // for a frame or two and the pull is lost; a player simply pulls again.
    for (int again = 0; again < kRepulls && !out.fired && HoleDriver::WaitReady(); ++again) {
      ++repulls;
      log << "  (shot " << n << " did not fire from " << Fmt(shot.from) << ", pulled again)\n";
      shot.from = HoleDriver::Observe().position;
      path.clear();
      out = HoleDriver::Play(HoleDriver::PlanFor(shot.heading, shot.slider, shot.pull), &path);
    }
    shot.to = out.position;
    shot.ground = out.ground;
    log << "  " << Describe(shot) << (out.holed ? " (holed)" : "") << "\n";

    for (size_t f = 0; f < path.size(); ++f)
      if (!box.Holds(path[f])) {
        failures.push_back("left the room at " + Fmt(path[f]) + ", frame " + std::to_string(f) + " after the release of " +
                           Describe(shot));
        break;
      }
    if (!out.fired) failures.push_back("the stroke did not fire, pulled three times: " + Describe(shot));
    if (!out.holed && !out.rested) failures.push_back("the ball never came to rest: " + Describe(shot));
    if (!out.holed && !out.rested) break;  // nothing sane to play on from

    if (!out.holed && glm::distance(shot.from, shot.to) <= kStuckDistance) {
      stuck.push_back(shot);
      if (static_cast<int>(stuck.size()) == kStuckRun) {
        std::string what = "three strokes running left the ball within 2 of where it lay:";
        for (const Shot& s : stuck) what += "\n      " + Describe(s);
        failures.push_back(what);
      }
    } else {
      stuck.clear();
    }

    if (out.holed) ++holed;
    // Holed, or the stroke limit reached and the hole given up: the next stroke is from a fresh tee.
    if (out.holed || gc->score >= gc->scoreLimit) {
      stuck.clear();
      if (!Start(log)) break;
    } else if (!HoleDriver::WaitReady()) {
      failures.push_back("the ball was not ready for the stroke after " + Describe(shot));
      break;
    }
  }

  std::string report;
  for (const std::string& f : failures) report += "  " + f + "\n";
  EXPECT_TRUE(failures.empty()) << scene_ << " (seed " << kSeed << "):\n" << report << "the strokes:\n" << log.str();
  std::printf("%s: %d strokes, holed %d times, %d pulls lost and pulled again, %zu failures\n", scene_.c_str(), played,
              holed, repulls, failures.size());
}

INSTANTIATE_TEST_SUITE_P(Shipped, RandomShots, ::testing::ValuesIn(kr::test::ShippedHoles()),
                         kr::test::HoleName);

}  // namespace
