// What the registry shows of a tween handle: whether it is there, alive and playing, and how far it ran.
#pragma once
#include "platform/tween/Tween.h"

struct TweenState {
  bool exists = false;
  bool active = false;
  bool playing = false;
  float elapsed = 0;
  float duration = 0;

  static TweenState Of(const kr::Tween& t);
};
