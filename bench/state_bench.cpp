// Cost of saving and loading the whole game state with a real store on disk.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "state/GlobalDatas.h"

namespace {

// A store in a fresh temp folder holding a full save, every record played.
class StoredGame {
 public:
  StoredGame() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kr-state-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    dir = pattern;
    kr::Log::SetStderrEnabled(false);
    kr::Prefs::Open(dir);
    GlobalDatas::ResetForTests();
    GlobalDatas::SetUp();
    for (auto* results : {&GlobalDatas::championship_results, &GlobalDatas::championship_two_results,
                          &GlobalDatas::freeplay_results, &GlobalDatas::freeplay_two_results})
      for (auto& r : *results) r = {r.hole, r.par, r.par + 1, 1, 3};
    GlobalDatas::hole_ten_result = {10, 12, 14, 2, 4};
    GlobalDatas::coin_count = 321;
    GlobalDatas::Save();
  }
  ~StoredGame() {
    kr::Prefs::Close();
    GlobalDatas::ResetForTests();
    kr::Log::SetStderrEnabled(true);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path dir;
};

// One transaction of 40 keys, flushed to disk before Save returns.
void BM_GlobalDatasSave(benchmark::State& state) {
  StoredGame game;
  for (auto _ : state) {
    GlobalDatas::coin_count = (GlobalDatas::coin_count + 1) % 1000;  // a real change every time
    GlobalDatas::Save();
  }
}
BENCHMARK(BM_GlobalDatasSave)->Unit(benchmark::kMillisecond);

// 37 record texts parsed and three counts read.
void BM_GlobalDatasLoad(benchmark::State& state) {
  StoredGame game;
  for (auto _ : state) {
    GlobalDatas::Load();
    benchmark::DoNotOptimize(GlobalDatas::freeplay_results[8].score);
  }
}
BENCHMARK(BM_GlobalDatasLoad)->Unit(benchmark::kMillisecond);

}  // namespace
