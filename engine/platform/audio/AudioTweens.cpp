/*
 * Builds a float tween that reaches the source through a Ref tested on each call, so an empty one
 * reads as 0 and takes no writes.
 */
#include "platform/audio/AudioTweens.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/tween/Tweens.h"

namespace kr::Tweens {

Tween Volume(AudioSource* source, float end, float duration) {
  Ref<AudioSource> ref(source);
  return To<float>([ref] { return ref ? ref->volume : 0.0f; },
                   [ref](const float& v) {
                     if (ref) ref->volume = std::clamp(v, 0.0f, 1.0f);
                   },
                   std::clamp(end, 0.0f, 1.0f), duration, source);
}

}  // namespace kr::Tweens
