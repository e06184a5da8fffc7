// Kills the game with SIGKILL at random moments while it saves, N times, and checks the store after
// each kill. Usage: killtest [--kills N] [--seed S] [--dir DIR] [--game PATH]
#include <iostream>
#include <string>

#include "diagnostics/KillTest.h"

int main(int argc, char** argv) {
  diagnostics::KillTestOptions o;
  o.binary = std::filesystem::path(argv[0]).parent_path() / "kestrune";
  o.dataDir = std::filesystem::temp_directory_path() / "kestrune-killtest";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i], value = argv[i + 1];
    if (flag == "--kills") o.kills = std::stoi(value);
    else if (flag == "--seed") o.seed = static_cast<uint32_t>(std::stoul(value));
    else if (flag == "--dir") o.dataDir = value;
    else if (flag == "--game") o.binary = value;
    else {
      std::cerr << "killtest: unknown flag " << flag << "\n";
      return 2;
    }
  }
  const diagnostics::KillTestCounts c = diagnostics::RunKillTest(o, std::cout);
  std::cout << "kills " << c.kills << ", while saving " << c.killedWhileSaving << ", saves reported "
            << c.savesReported << ", stores opened " << c.storesOpened << ", damaged records " << c.damagedRecords
            << ", lost saves " << c.lostSaves << "\n";
  if (!c.firstProblem.empty()) std::cout << "first problem: " << c.firstProblem << "\n";
  return c.Clean() && c.kills == o.kills ? 0 : 1;
}
