/*
 * Plays music on one audio source and sound effects on another. Starting music and stopping either
 * source go through volume tweens, and a stop reaches the source only when its fade ends. Calls do
 * nothing when their source is not set.
 */
#include "sound/BGMManager.h"

#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioTweens.h"
#include "platform/core/Registry.h"

kr::Ref<BGMManager> BGMManager::In;

BGMManager::BGMManager() {
  In = kr::Ref<BGMManager>(this);
}

void BGMManager::OnDestroy() {
  if (In.Get() == this) In = nullptr;
}

void BGMManager::PlayBGM() {
  if (!bmgAudio || bmgAudio->isPlaying()) return;
  // Rises from the volume the source has now, which a finished StopBGM leaves at 0.
  kr::Tweens::Volume(bmgAudio.Get(), 1.0f, 0.25f);
  bmgAudio->Play();
}

void BGMManager::StopBGM() {
  if (!bmgAudio) return;
  // The callback uses this copy and not the manager, so it can finish the stop after the manager
  // is gone.
  kr::Ref<kr::AudioSource> music = bmgAudio;
  kr::Tweens::Volume(music.Get(), 0.0f, 0.5f).OnComplete([music] {
    if (music) music->Stop();
  });
}

void BGMManager::PauseBGM() {
  if (bmgAudio) bmgAudio->Pause();
}

void BGMManager::UnPauseBGM() {
  if (bmgAudio) bmgAudio->UnPause();
}

void BGMManager::PlaySE(int se) {
  if (!seAudio) return;
  // StopSE leaves the volume at 0, so without this the next effect would be silent.
  seAudio->volume = 1.0f;
  switch (se) {
    case 0:
      seAudio->clip = decision;
      break;
    case 1:
      seAudio->clip = pullArea;
      break;
    case 2:
      seAudio->clip = crown;
      break;
    // An unknown number keeps the last clip, which then plays again.
    default:
      break;
  }
  seAudio->Play();
}

void BGMManager::StopSE() {
  if (!seAudio) return;
  kr::Ref<kr::AudioSource> se = seAudio;
  kr::Tweens::Volume(se.Get(), 0.0f, 0.3f).OnComplete([se] {
    if (se) se->Stop();
  });
}

void BGMManager::PauseSE() {
  if (seAudio) seAudio->Pause();
}

void BGMManager::UnPauseSE() {
  if (seAudio) seAudio->UnPause();
}

KR_REGISTER(BGMManager) {
  kr::RegisterClass<BGMManager>("BGMManager")
      .Field("bmgAudio", &BGMManager::bmgAudio)
      .Field("seAudio", &BGMManager::seAudio)
      .Field("quietArea", &BGMManager::quietArea)
      .Field("decision", &BGMManager::decision)
      .Field("pullArea", &BGMManager::pullArea)
      .Field("crown", &BGMManager::crown)
      .Op("PlayBGM", &BGMManager::PlayBGM)
      .Op("StopBGM", &BGMManager::StopBGM)
      .Op("PauseBGM", &BGMManager::PauseBGM)
      .Op("UnPauseBGM", &BGMManager::UnPauseBGM)
      .Op("PlaySE", &BGMManager::PlaySE)
      .Op("StopSE", &BGMManager::StopSE)
      .Op("PauseSE", &BGMManager::PauseSE)
      .Op("UnPauseSE", &BGMManager::UnPauseSE);
}
