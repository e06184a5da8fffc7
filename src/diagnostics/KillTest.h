// Kills the game with SIGKILL at random moments while it saves, and checks the store after each kill.
#pragma once
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>

namespace diagnostics {

struct KillTestOptions {
  std::filesystem::path binary;   // the game
  std::filesystem::path dataDir;  // emptied first
  int kills = 1000;
  uint32_t seed = 1;
  int maxDelayMs = 25;  // the kill lands this long at most after the first save of a run
};

struct KillTestCounts {
  int kills = 0;
  int killedWhileSaving = 0;  // at least one save of the run was reported before the kill
  int64_t savesReported = 0;
  int storesOpened = 0;       // opened as they were, neither moved aside nor refused
  int damagedRecords = 0;     // a record that did not load cleanly (half-written or mixed)
  int lostSaves = 0;          // the store held less than the last save reported
  std::string firstProblem;
  bool Clean() const { return kills > 0 && storesOpened == kills && damagedRecords == 0 && lostSaves == 0; }
};

// Runs the game's headless scenario mode with a script that saves generation after generation,
// printing each one once Save has returned. After each kill the store is opened and loaded the way
// the game does; every record must hold one generation, no older than the last one printed.
KillTestCounts RunKillTest(const KillTestOptions& options, std::ostream& progress);

}  // namespace diagnostics
