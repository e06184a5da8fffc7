/*
 * Plays AudioSource components through SDL_mixer. Update does nothing until Open succeeds; then
 * each call compares the engine's sources with the voices kept from earlier calls and starts,
 * halts, pauses or adjusts channels where they differ. ChunkFor converts clips to the device's
 * format and caches the result, FreeChannel picks a channel, and DropDeadChunks clears data of
 * clips that are gone. This state sits in one OutputState, which Close resets so that Open can run
 * again.
 */
#include "platform/audio/AudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace kr {
namespace {

// Mix_QuickLoad_RAW does not copy the samples, so `pcm` must outlive `chunk` and must not be
// reallocated while it exists. `clipLife` can still be asked once the clip itself is gone.
struct Chunk {
  std::shared_ptr<Life> clipLife;
  std::vector<Uint8> pcm;  // in the device's format; the chunk points into it
  Mix_Chunk* chunk = nullptr;
};

// The state last given to the mixer. `volume` starts at -1, which no real volume equals, so a new
// voice gets its volume set. `clip` is only compared, never dereferenced.
struct Voice {
  Ref<AudioSource> source;
  const AudioClip* clip = nullptr;
  uint64_t playCount = 0;
  int channel = -1;
  bool paused = false;
  int volume = -1;
};

struct OutputState {
  bool open = false;
  bool hintSet = false;
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  int allocated = 0;
  std::string driver;
  std::map<const AudioClip*, Chunk> chunks;
  std::map<const AudioSource*, Voice> voices;
};

OutputState& S() {
  static auto* s = new OutputState;
  return *s;
}

bool TryOpen(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(AudioClip::kFrequency, AUDIO_S16SYS, 2, 1024) != 0) {
    error = Mix_GetError();
    // Undoes the init above, so that a second try starts SDL audio afresh and picks up the changed
    // driver hint.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

void FreeChunk(Chunk& c) {
  if (c.chunk) Mix_FreeChunk(c.chunk);  // halts any channel still playing it
  c.chunk = nullptr;
}

Mix_Chunk* ChunkFor(const std::shared_ptr<AudioClip>& clip) {
  OutputState& s = S();
  auto it = s.chunks.find(clip.get());
  // The key is an address, which a new clip can reuse after the old one is freed; the life check
  // keeps it from getting the old sound.
  if (it != s.chunks.end() && it->second.clipLife->alive) return it->second.chunk;
  if (it != s.chunks.end()) {
    FreeChunk(it->second);
    s.chunks.erase(it);
  }
  Uint16 srcFormat = clip->format() == AudioClip::Format::Int16 ? AUDIO_S16SYS : AUDIO_F32SYS;
  const void* src = clip->format() == AudioClip::Format::Int16 ? static_cast<const void*>(clip->int16Samples().data())
                                                               : static_cast<const void*>(clip->floatSamples().data());
  int srcBytes = static_cast<int>(clip->SampleCount() * (clip->format() == AudioClip::Format::Int16 ? 2 : 4));
  SDL_AudioCVT cvt;
  int built = SDL_BuildAudioCVT(&cvt, srcFormat, static_cast<Uint8>(clip->channels()), AudioClip::kFrequency, s.format,
                                static_cast<Uint8>(s.channels), s.frequency);
  if (built < 0) {
    Log::Warning("Audio: clip '" + clip->name() + "' cannot be converted for the device (" + SDL_GetError() +
                 "); it stays silent");
    return nullptr;
  }
  Chunk c;
  c.clipLife = clip->GetLife();
  // SDL converts in place, so the buffer must hold the largest stage: 1000 mono 16-bit frames are
  // 2000 bytes but need 4000 on a 16-bit stereo device.
  c.pcm.resize(static_cast<size_t>(srcBytes) * static_cast<size_t>(std::max(1, cvt.len_mult)));
  if (srcBytes > 0) std::memcpy(c.pcm.data(), src, static_cast<size_t>(srcBytes));
  int outBytes = srcBytes;
  if (built > 0) {
    cvt.buf = c.pcm.data();
    cvt.len = srcBytes;
    if (SDL_ConvertAudio(&cvt) != 0) {
      Log::Warning("Audio: clip '" + clip->name() + "' failed to convert (" + SDL_GetError() + "); it stays silent");
      return nullptr;
    }
    outBytes = cvt.len_cvt;
  }
  c.pcm.resize(static_cast<size_t>(outBytes));
  c.chunk = Mix_QuickLoad_RAW(c.pcm.data(), static_cast<Uint32>(c.pcm.size()));
  if (!c.chunk) {
    Log::Warning("Audio: clip '" + clip->name() + "' could not be handed to the mixer (" + Mix_GetError() + ")");
    return nullptr;
  }
  Mix_Chunk* out = c.chunk;
  // Moving the vector hands over its buffer, so the address inside the mixer chunk stays valid.
  s.chunks[clip.get()] = std::move(c);
  return out;
}

int FreeChannel() {
  OutputState& s = S();
  // Takes the lowest channel no voice holds: with 0, 1 and 3 in use it returns 2. With all 16 in
  // use it asks for 32 and returns 16, or -1 if the mixer did not grow.
  std::set<int> used;
  for (auto& [src, v] : s.voices) used.insert(v.channel);
  int ch = 0;
  while (used.count(ch)) ch++;
  if (ch >= s.allocated) {
    s.allocated = Mix_AllocateChannels(std::max(16, s.allocated * 2));
  }
  return ch < s.allocated ? ch : -1;
}

void Halt(Voice& v) {
  if (v.channel >= 0) Mix_HaltChannel(v.channel);
  v.channel = -1;
}

void DropDeadChunks() {
  OutputState& s = S();
  for (auto it = s.chunks.begin(); it != s.chunks.end();) {
    if (it->second.clipLife->alive) {
      ++it;
      continue;
    }
    // With its channel at -1, a voice whose source still sounds is restarted by Update, and Halt
    // will not stop a channel that may by then serve another voice.
    for (auto& [src, v] : s.voices)
      if (v.clip == it->first) v.channel = -1;  // freeing the chunk halts its channel
    FreeChunk(it->second);
    it = s.chunks.erase(it);
  }
}

}  // namespace

bool AudioOutput::Open(const char* fallbackDriver) {
  OutputState& s = S();
  if (s.open) return true;
  std::string error;
  bool ok = TryOpen(error);
  if (!ok && fallbackDriver) {
    Log::Warning("Audio: the sound device did not open (" + error + "); trying the '" + fallbackDriver + "' driver");
    // Override: an SDL_AUDIODRIVER in the environment would win over a normal hint.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, fallbackDriver, SDL_HINT_OVERRIDE);
    s.hintSet = true;
    ok = TryOpen(error);
  }
  if (!ok) {
    Log::Warning("Audio: no sound output (" + error + "); the game runs silent");
    if (s.hintSet) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    s.hintSet = false;
    return false;
  }
  // The device may have settled on other values than those requested; ChunkFor converts to the
  // ones read here.
  Mix_QuerySpec(&s.frequency, &s.format, &s.channels);
  s.allocated = Mix_AllocateChannels(16);
  const char* driver = SDL_GetCurrentAudioDriver();
  s.driver = driver ? driver : "";
  s.open = true;
  Log::Info("Audio: output open on '" + s.driver + "', " + std::to_string(s.frequency) + " Hz, " +
            std::to_string(s.channels) + " channels");
  return true;
}

void AudioOutput::Close() {
  OutputState& s = S();
  if (!s.open) return;
  // Playback stops first, because the sample memory goes away with the chunks while channels could
  // still be reading it.
  Mix_HaltChannel(-1);
  for (auto& [clip, c] : s.chunks) FreeChunk(c);
  s.chunks.clear();
  s.voices.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (s.hintSet) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  s = OutputState{};
}

bool AudioOutput::IsOpen() {
  return S().open;
}

std::string AudioOutput::DriverName() {
  return S().driver;
}

void AudioOutput::Update() {
  OutputState& s = S();
  if (!s.open) return;
  DropDeadChunks();
  std::set<const AudioSource*> seen;
  float listener = std::clamp(AudioListener::volume, 0.0f, 1.0f);
  for (Component* c : Engine::Get().Components()) {
    auto* source = dynamic_cast<AudioSource*>(c);
    // A source being destroyed is not added to `seen`, so the last loop halts its voice.
    if (!source || source->IsDestroying()) continue;
    bool paused = source->isPaused();
    bool sounding = source->isPlaying() || paused;
    auto it = s.voices.find(source);
    // A freed source's address can come back as a new one; its Ref tells them apart.
    if (it != s.voices.end() && it->second.source.Get() != source) {
      Halt(it->second);
      s.voices.erase(it);
      it = s.voices.end();
    }
    if (!sounding) {
      if (it != s.voices.end()) {
        Halt(it->second);
        s.voices.erase(it);
      }
      continue;
    }
    seen.insert(source);
    // A changed play count means the source was played again, so the sound starts over even with
    // the same clip.
    bool restart = it == s.voices.end() || it->second.clip != source->clip.get() ||
                   it->second.playCount != source->PlayCount() || it->second.channel < 0;
    if (restart) {
      if (it != s.voices.end()) {
        Halt(it->second);
        s.voices.erase(it);
      }
      Mix_Chunk* chunk = ChunkFor(source->clip);
      int channel = chunk ? FreeChannel() : -1;
      // On failure the source is left without a voice, so the next Update tries again.
      if (channel < 0 || Mix_PlayChannel(channel, chunk, source->loop ? -1 : 0) < 0) continue;
      Voice v;
      v.source = Ref<AudioSource>(source);
      v.clip = source->clip.get();
      v.playCount = source->PlayCount();
      v.channel = channel;
      it = s.voices.emplace(source, v).first;
    }
    Voice& v = it->second;
    // Source 0.5 with listener 0.5 gives 0.25 of the mixer's maximum of 128, which is 32.
    int volume = static_cast<int>(std::lround(std::clamp(source->volume, 0.0f, 1.0f) * listener * MIX_MAX_VOLUME));
    if (volume != v.volume) {
      Mix_Volume(v.channel, volume);
      v.volume = volume;
    }
    // A new voice starts unpaused, so a source first met while paused is started above and paused
    // here at once.
    if (paused != v.paused) {
      if (paused)
        Mix_Pause(v.channel);
      else
        Mix_Resume(v.channel);
      v.paused = paused;
    }
  }
  // Sources destroyed since the last frame.
  for (auto it = s.voices.begin(); it != s.voices.end();) {
    // The key may point to a freed source, so it is only looked up as an address.
    if (seen.count(it->first)) {
      ++it;
      continue;
    }
    Halt(it->second);
    it = s.voices.erase(it);
  }
}

int AudioOutput::ChannelOf(const AudioSource* source) {
  auto it = S().voices.find(source);
  return it == S().voices.end() ? -1 : it->second.channel;
}

int AudioOutput::VoiceCount() {
  return static_cast<int>(S().voices.size());
}

}  // namespace kr
