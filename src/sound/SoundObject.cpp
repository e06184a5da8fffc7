/*
 * Plays one of the prop's own audio sources when the ball hits it, chosen by where the hit lands.
 * StartUp gathers the sources after a second, and until then hits are ignored.
 */
#include "sound/SoundObject.h"

#include <cmath>
#include <cstdlib>

#include "grounds/Grounds.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collision.h"
#include "state/GlobalDatas.h"

void SoundObject::Start() { StartRoutine(StartUp()); }

kr::Routine SoundObject::StartUp() {
  co_await kr::WaitSeconds(1.0f);
  started = true;
  sources.clear();
  // Component order decides which digit plays which source, so reordering the components changes
  // the notes.
  for (auto& c : GetNode()->GetComponents())
    if (auto* s = dynamic_cast<kr::AudioSource*>(c.get())) sources.emplace_back(s);
}

int SoundObject::SourceIndexAt(float worldX) {
  // Goes through a 64-bit integer, as a large float may not fit an int. For example -37.8 becomes
  // -37, then 37, and picks source 7.
  long long whole = static_cast<long long>(std::trunc(static_cast<double>(worldX)));
  return static_cast<int>(std::llabs(whole) % 10);
}

void SoundObject::OnCollisionEnter(const kr::Collision& collision) {
  if (!started || !collision.node || collision.node->layer != Grounds::kBallLayer) return;
  if (collision.contacts.empty() || GlobalDatas::soundOff) return;
  size_t i = static_cast<size_t>(SourceIndexAt(collision.contacts.front().point.x));
  // With fewer than ten sources the higher digits are silent: four sources answer digits 0 to 3.
  if (i >= sources.size()) return;
  if (kr::AudioSource* s = sources[i].Get()) s->Play();
}

KR_REGISTER(SoundObject) {
  kr::RegisterClass<SoundObject>("SoundObject")
      .Field("started", &SoundObject::started)
      .Field("sources", &SoundObject::sources);
}
