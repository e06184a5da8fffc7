// The menu music and the interface sounds, driven by small codes through GlobalDatas.
#pragma once
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

// Lives on the persistent root, so the music carries on across menu scenes.
class BGMManager : public kr::Component {
 public:
  static kr::Ref<BGMManager> In;

  kr::Ref<kr::AudioSource> bmgAudio;
  kr::Ref<kr::AudioSource> seAudio;
  std::shared_ptr<kr::AudioClip> quietArea;
  std::shared_ptr<kr::AudioClip> decision;
  std::shared_ptr<kr::AudioClip> pullArea;
  std::shared_ptr<kr::AudioClip> crown;

  BGMManager();

  // Fades in and plays, unless the music is already playing.
  void PlayBGM();
  // Fades out over 0.5 s, then stops.
  void StopBGM();
  void PauseBGM();
  void UnPauseBGM();
  // 0 decision, 1 pullArea, 2 crown; any other code plays the clip used last.
  void PlaySE(int se);
  void StopSE();
  void PauseSE();
  void UnPauseSE();

  void OnDestroy() override;
};
