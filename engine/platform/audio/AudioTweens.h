// Tweening a source's volume.
#pragma once
#include "platform/tween/Tween.h"

namespace kr {

class AudioSource;

namespace Tweens {

// From the volume at the tween's start to `end` (clamped to 0..1); dies with the source.
Tween Volume(AudioSource* source, float end, float duration);

}  // namespace Tweens
}  // namespace kr
