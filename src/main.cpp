// Entry point: hands the command line to the application with the game's registration.
#include "game/GameRegistration.h"
#include "platform/app/App.h"
#include "sound/SoundSynth.h"

int main(int argc, char** argv) {
  SoundSynth::Prepare();
  return kr::App::Main(argc, argv, [] {
    RegisterGameTypes();
    RegisterScenes();
  });
}
