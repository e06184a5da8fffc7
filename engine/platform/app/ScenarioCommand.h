// One parsed line of a scenario.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/app/Comparison.h"
#include "platform/app/Expression.h"
#include "platform/app/Literal.h"

namespace kr {

struct ScenarioCommand {
  enum class Verb {
    Scene, Frames, Wait, Until, Call, Get, Set, Expect,
    PrefSetInt, PrefSetString, PrefDelete, PrefDeleteAll,
    PointerDown, PointerMove, PointerUp, Tap, Touch, Wheel, Key, Type,
    StickHold, StickRelease, Screenshot, Print,
  };
  enum class TouchPhase { Down, Move, Up };

  int line = 0;
  Verb verb = Verb::Print;
  std::string name;       // scene, pref key, stick, file, printed or typed text
  Expression expr;        // get, set, expect, until, call (the operation is its last step)
  CompareOp op = CompareOp::Equal;
  Literal value;          // expect, until, set, pref set-*
  double tolerance = 0;   // ~=
  double seconds = 0;     // wait; until's timeout
  int64_t count = 0;      // frames; touch id; key code
  TouchPhase phase = TouchPhase::Down;
  float x = 0, y = 0;     // pointer and touch positions, wheel (x), stick readings
};

}  // namespace kr
