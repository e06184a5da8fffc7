// The game's own sounds, made by code: the shot, the cup, the interface sounds and the menu music.
#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"

// Every clip is 44.1 kHz 16-bit and the same on every run (seeded noise).
class SoundSynth {
 public:
  static std::shared_ptr<kr::AudioClip> Tock();      // club meets ball: a short wooden knock
  static std::shared_ptr<kr::AudioClip> HoleIn();    // the ball rattles into the cup, then a chime
  static std::shared_ptr<kr::AudioClip> Decision();  // interface click
  static std::shared_ptr<kr::AudioClip> PullArea();  // ready for the next shot
  static std::shared_ptr<kr::AudioClip> Crown();     // a coin lights up
  // The props' sounds.
  static std::shared_ptr<kr::AudioClip> Thud();   // the ball knocks on wooden furniture
  static std::shared_ptr<kr::AudioClip> Clink();  // the ball taps glass
  static std::shared_ptr<kr::AudioClip> Boing();  // a spring lets go
  // A conveyor's motor and rollers: a loop of 1 s whose end runs seamlessly into its start.
  static std::shared_ptr<kr::AudioClip> Hum();
  // A cheerful loop of 15 s in stereo whose end runs seamlessly into its start.
  static std::shared_ptr<kr::AudioClip> MenuMusic();

  static std::vector<std::shared_ptr<kr::AudioClip>> All();
  // Starts making every clip on a worker thread, so the window and GL come up meanwhile; the next
  // AddToLibrary waits for them. Without it, AddToLibrary makes them itself.
  static void Prepare();
  // Makes the clips that are not in the clip library yet and adds them; cheap once done.
  static void AddToLibrary();
  // Only the props' sounds, which room files name: cheap, and done before a room is checked.
  static void AddPropSoundsToLibrary();
};
