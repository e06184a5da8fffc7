// The benchmarks' entry: the game's registration with the source tree's assets, then the runs.
#include <benchmark/benchmark.h>

#include "game/GameRegistration.h"
#include "platform/core/AssetFolder.h"

int main(int argc, char** argv) {
  kr::AssetFolder::SetRoot(KR_ASSET_DIR);
  RegisterEverything();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
