// Cost of making the game's sounds in memory at start.
#include <benchmark/benchmark.h>

#include "sound/SoundSynth.h"

namespace {

void BM_SynthesiseAllSounds(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(SoundSynth::All());
}
BENCHMARK(BM_SynthesiseAllSounds)->Unit(benchmark::kMillisecond);

void BM_SynthesiseMenuMusic(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(SoundSynth::MenuMusic());
}
BENCHMARK(BM_SynthesiseMenuMusic)->Unit(benchmark::kMillisecond);

}  // namespace
