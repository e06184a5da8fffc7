// The listener's global volume: scales every source the output plays.
#pragma once

namespace kr {

class AudioListener {
 public:
  static float volume;  // 0..1; the output clamps
};

}  // namespace kr
