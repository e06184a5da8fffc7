/*
 * Copies a tween handle's condition into plain fields at the moment of the call; the registry then
 * reads that snapshot, which does not follow the tween afterwards.
 */
#include "selection/TweenState.h"

#include "platform/core/Registry.h"

TweenState TweenState::Of(const kr::Tween& t) {
  TweenState s;
  s.exists = t.Core() != nullptr;
  s.active = t.IsActive();
  s.playing = t.IsPlaying();
  s.elapsed = t.Elapsed();
  s.duration = t.Duration();
  return s;
}

KR_REGISTER(TweenState) {
  kr::RegisterClass<TweenState>("TweenState")
      .Field("exists", &TweenState::exists)
      .Field("active", &TweenState::active)
      .Field("playing", &TweenState::playing)
      .Field("elapsed", &TweenState::elapsed)
      .Field("duration", &TweenState::duration);
}
