/*
 * Defines the listener volume, full at first, and registers it as a static field.
 */
#include "platform/audio/AudioListener.h"

#include "platform/core/Registry.h"

namespace kr {

float AudioListener::volume = 1.0f;

}  // namespace kr

KR_REGISTER(AudioListener) {
  kr::RegisterClass<kr::AudioListener>("AudioListener").StaticField("volume", &kr::AudioListener::volume);
}
