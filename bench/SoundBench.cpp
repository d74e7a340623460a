// The game's sounds. A clip is only a description until an output needs its samples, so building a
// scene that holds every clip renders nothing (and a headless run never renders at all); with a
// sound device, the menu's first frame renders the music once and each effect is rendered on its
// first play, once for the whole run. Goals: describing every sound well under 1 ms; rendering all
// ten at most 150 ms, nearly all of it the music.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Synth.h"
#include "services/GameSounds.h"

namespace {

// What the first use of GameSounds::Clip pays at start-up: the ten descriptions.
void BM_DescribeEverySound(benchmark::State& state) {
  for (auto _ : state) {
    size_t layers = 0;
    for (GameSound sound : GameSounds::kAll) layers += GameSounds::Recipe(sound).layers.size();
    benchmark::DoNotOptimize(layers);
  }
}
BENCHMARK(BM_DescribeEverySound)->Unit(benchmark::kMicrosecond);

// The most a run ever renders: every sound once, as fresh clips would on their first play.
void BM_RenderEverySoundOnce(benchmark::State& state) {
  for (auto _ : state) {
    size_t samples = 0;
    for (GameSound sound : GameSounds::kAll) samples += eng::AudioClip(GameSounds::Recipe(sound)).Samples().samples.size();
    benchmark::DoNotOptimize(samples);
  }
}
BENCHMARK(BM_RenderEverySoundOnce)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RenderOneSound(benchmark::State& state) {
  const GameSound sound = GameSounds::kAll[static_cast<size_t>(state.range(0))];
  const eng::SoundDescription recipe = GameSounds::Recipe(sound);
  state.SetLabel(GameSounds::Name(sound));
  for (auto _ : state) benchmark::DoNotOptimize(eng::Synthesize(recipe).samples.size());
}
BENCHMARK(BM_RenderOneSound)->DenseRange(0, static_cast<int>(GameSounds::kAll.size()) - 1)->Unit(benchmark::kMicrosecond);

}  // namespace
