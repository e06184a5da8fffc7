// Cost of saving and reading preferences: a whole-game save is 40 string keys.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/PrefBatch.h"
#include "platform/prefs/PrefStore.h"

namespace {

// Times a preference store on disk: writing a set of keys inside a batch and one by one, reading
// them back, and opening a store that already holds them. Each benchmark makes its own temporary
// folder, opens a store in it and skips itself if that fails. The folder object is declared before
// the store, so the store is destroyed before its files are deleted.
constexpr int kKeys = 40;

// A data folder of its own for each benchmark, removed when it ends.
class BenchDir {
 public:
  BenchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kr-prefs-bench-XXXXXX").string();
    // mkdtemp overwrites the X's in place, hence the writable buffer. If it fails, the path stays
    // empty, which OpenStore tests for.
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~BenchDir() {
    std::error_code ec;
    // The error_code overload reports a failed removal through ec rather than by a filesystem
    // exception, which must not escape a destructor.
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

std::vector<std::string> MakeKeys() {
  std::vector<std::string> keys;
  for (int i = 0; i < kKeys; ++i) keys.push_back("hole" + std::to_string(i) + ".score");
  return keys;
}

// On false the benchmark is already marked as skipped, so the caller only has to return. The empty
// path is tested first, so Open is not called without a folder.
bool OpenStore(benchmark::State& state, kr::PrefStore& store, const BenchDir& dir) {
  kr::Log::SetStderrEnabled(false);
  if (dir.path.empty() || store.Open(dir.path) != kr::PrefStore::OpenResult::Opened) {
    state.SkipWithError("cannot open a preference file in the temporary folder");
    return false;
  }
  return true;
}

void BM_Save40StringsInOneTransaction(benchmark::State& state) {
  BenchDir dir;
  kr::PrefStore store;
  if (!OpenStore(state, store, dir)) return;
  const auto keys = MakeKeys();
  int round = 0;
  for (auto _ : state) {
    // The counter makes every round's value new, such as "3,4,2,5,0" and then "3,4,2,5,1", so no
    // save repeats the stored text.
    const std::string value = "3,4,2,5," + std::to_string(round++);
    kr::PrefBatch batch(store);
    for (const auto& key : keys) store.SetString(key, value);
    if (!batch.Commit()) state.SkipWithError("commit failed");
  }
  // Items are keys, not saves, so the rate reads as keys per second and compares directly with the
  // unbatched run.
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_Save40StringsInOneTransaction)->Unit(benchmark::kMillisecond);

// The same save without a batch: one flushed commit per key, to show what the batch buys.
void BM_Save40StringsOneCommitEach(benchmark::State& state) {
  BenchDir dir;
  kr::PrefStore store;
  if (!OpenStore(state, store, dir)) return;
  const auto keys = MakeKeys();
  int round = 0;
  for (auto _ : state) {
    const std::string value = "3,4,2,5," + std::to_string(round++);
    for (const auto& key : keys) store.SetString(key, value);
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_Save40StringsOneCommitEach)->Unit(benchmark::kMillisecond);

void BM_Read40Keys(benchmark::State& state) {
  BenchDir dir;
  kr::PrefStore store;
  if (!OpenStore(state, store, dir)) return;
  const auto keys = MakeKeys();
  {
    kr::PrefBatch batch(store);
    for (int i = 0; i < kKeys; ++i) {
      // Odd keys hold integers and even keys strings, 20 of each. The timed loop splits by the
      // same parity, so each getter asks for the type that was stored.
      if (i % 2) store.SetInt(keys[i], i);
      else store.SetString(keys[i], "3,4,2,5");
    }
    batch.Commit();
  }
  for (auto _ : state) {
    for (int i = 0; i < kKeys; ++i) {
      if (i % 2) benchmark::DoNotOptimize(store.GetInt(keys[i], -1));
      else benchmark::DoNotOptimize(store.GetString(keys[i], ""));
    }
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_Read40Keys)->Unit(benchmark::kMicrosecond);

// Start-up cost: open, integrity check and schema check of a store holding a full save.
void BM_OpenStoreWith40Keys(benchmark::State& state) {
  BenchDir dir;
  {
    // This inner scope destroys the batch and then the store before timing, so the loop opens a
    // file that no other store object here still holds.
    kr::PrefStore store;
    if (!OpenStore(state, store, dir)) return;
    kr::PrefBatch batch(store);
    for (const auto& key : MakeKeys()) store.SetString(key, "3,4,2,5");
    batch.Commit();
  }
  for (auto _ : state) {
    // Declared inside the loop, so each iteration pays for destroying the store as well as opening
    // it.
    kr::PrefStore store;
    if (store.Open(dir.path) != kr::PrefStore::OpenResult::Opened) state.SkipWithError("open failed");
    benchmark::DoNotOptimize(store.Count());
  }
}
BENCHMARK(BM_OpenStoreWith40Keys)->Unit(benchmark::kMillisecond);

}  // namespace
