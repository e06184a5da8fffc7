// The opening flight of a hole: its timings and the record its routine shares with the tween callbacks.
// The routines themselves (StartCut, SkipStartCut, the blinking overlay) are GameController's, in FlyOver.cpp.
#pragma once
#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

namespace FlyOver {

// Seconds from scene start at which each step of the flight begins; the controls pass at kLength.
inline constexpr float kCircleEnd = 2;     // the overlay is shown (in championship, after the banner)
inline constexpr float kToOverview = 4;    // off to the room's overview
inline constexpr float kMarkersOn = 6;     // cup and ball markers shown
inline constexpr float kToStandby = 9;     // down behind the ball
inline constexpr float kMarkersOff = 12;   // markers hidden again
inline constexpr float kLength = 14;
inline constexpr float kSkipLength = 0.5f;  // a tap flies straight to the standby point in this time
inline constexpr float kBlink = 0.5f;

// Where the camera starts and ends its circle round the cup, local to the pivot.
inline const kr::Vec3 kCircleStart{-30, 10, 0};
inline const kr::Vec3 kCircleOut{-50, 30, 0};

// One flight's state: the last position and rotation tweens it started, which a skip stops.
struct Shot {
  kr::Tween tw1;
  kr::Tween tw2;
  kr::Vec3 holePos{0.0f};
};

}  // namespace FlyOver
