// The golfer: finds a way round a hole by trying shots on copies of the game, then plays it for real.
#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "hole/golf/ShotPlan.h"

class Golfer {
 public:
  struct Options {
    uint32_t seed = 1;
    int workers = 6;  // shots tried at once
    bool lookAhead = true;  // rank a shot by the best stroke that can follow it
  };
  struct Round {
    bool holed = false;
    int strokes = 0;
    int par = 0;
    std::vector<ShotPlan> plans;
    std::vector<ShotOutcome> outcomes;
    std::string error;
  };

  // `kestrune --headless --golf SCENE`: prints one line per stroke and the verdict; 0 when holed.
  static int RunGolfer(const std::string& scene);
  static int RunGolfer(const std::string& scene, uint32_t seed);
  // Copies of the game to try shots on at once: half the cores, at most eight.
  static int Workers();
  static Round Play(const std::string& scene, const Options& options, std::ostream& out);
  // Plays the hole that is in play now, from wherever its flow stands (the opening flight included).
  static Round PlayHere(const std::string& scene, const Options& options, std::ostream& out);
  // Replays plans from a fresh load through the same controls; the outcome of each.
  static std::vector<ShotOutcome> Replay(const std::string& scene, uint32_t seed, const std::vector<ShotPlan>& plans,
                                         std::string& error);

 private:
  struct Candidate {
    ShotPlan plan;
    float heading = 0;
    ShotOutcome outcome;
    double value = 0;
  };
  static std::vector<Candidate> Candidates(const kr::Vec3& ball, bool onGreen, float distance, float cupHeading,
                                           float sliderMax, bool fine, const std::vector<Candidate>& around);
  static constexpr size_t kShortlist = 6;

  static void Evaluate(std::vector<Candidate>& candidates, int workers);
  // Every shot tried from the ball as it lies, best first.
  static std::vector<Candidate> Search(int workers, bool refine);
  static Candidate ChooseShot(const Options& options);
  static double Remaining(const ShotOutcome& o);
};
