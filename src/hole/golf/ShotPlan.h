// One stroke as the golfer plays it, and what became of it.
#pragma once
#include <cstdint>

#include "platform/core/Math.h"

// Played through the controls alone: the slider is set, the pull stick is held pulled with a sideways
// reading to turn the camera (and the aim with it), then held straight back and let go.
struct ShotPlan {
  float slider = 40;     // launch angle; the green locks it at 0 whatever this says
  float turn = 0;        // sideways reading while turning, -1..1
  int turnFrames = 0;    // frames the turn is held (the first frame of a pull does not turn yet)
  float pull = 0.5f;     // how far the stick is held back at the release, 0.1..1
  int settleFrames = 40; // frames held straight back before the release, for the camera to settle
};

// Plain data, so a forked search can send it through a pipe.
struct ShotOutcome {
  bool holed = false;
  bool rested = false;  // came to rest, ready for the next stroke
  bool lost = false;    // fell out of the room or never settled
  bool fired = false;
  kr::Vec3 position{0.0f};
  char ground[8] = {};
  int frames = 0;
  int score = 0;
};
