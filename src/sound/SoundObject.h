// A prop with several sounds: a hit by the ball plays the one picked by the last digit of the hit's
// world x, so different spots along the prop sound different (a xylophone, a row of glasses).
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/routine/Routine.h"

namespace kr {
class AudioSource;
}

class SoundObject : public kr::Component {
 public:
  bool started = false;
  std::vector<kr::Ref<kr::AudioSource>> sources;  // the prop's own, collected one second in

  void Start() override;
  void OnCollisionEnter(const kr::Collision& collision) override;

  // The source a hit at world x plays: the last digit of x truncated toward zero.
  static int SourceIndexAt(float worldX);

 private:
  kr::Routine StartUp();
};
