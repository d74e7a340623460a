// Start-up to the first drawn frame, as the game does it headless: SDL, the off-screen display, fonts,
// the store, the world with the game's scenes, and the steps up to the first drawn frame, every
// sprite read afresh. "Menu" stops after the menu's first frame; "Practice" goes on as
// `--practice Shredder` does, to the first frame of the mini-game, drawing nothing before it.
// Goals (in a window, with the process start and the window on top: scripts/startup-compare.sh):
// 100 ms to the menu, 120 ms to a practice game.
//
// Idle: one frame of the menu left alone, as the window does 60 times a second: the step, and the
// walk that finds nothing changed (so nothing is drawn). Goal: at most 2 ms of CPU a frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/LaunchAction.h"
#include "app/Scenes.h"
#include "platform/core/Log.h"
#include "platform/gfx/Sprite.h"
#include "platform/headless/HeadlessGame.h"
#include "platform/sdl/SdlGame.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/store/SqlitePrefStore.h"

namespace {

void StartTo(benchmark::State& state, LaunchRequest launch, int64_t frames) {
  eng::Log::SetStderrEnabled(false);
  const auto folder = std::filesystem::temp_directory_path() / "newsproof-launchbench";
  std::filesystem::remove_all(folder);
  const std::vector<eng::SceneDef> scenes = GameScenes();
  int drawn = 0;
  for (auto _ : state) {
    eng::Sprite::ClearCache();
    auto store = eng::SqlitePrefStore::Open(folder);
    auto game = eng::SdlGame::Start({.headless = true, .frames = frames});
    if (!store || !game) {
      state.SkipWithError("the game did not start");
      return;
    }
    {
      eng::World world(scenes, **store, (*game)->input(), (*game)->host(), 1);
      (*game)->Attach(world);
      world.LoadSceneNow(0);
      ScheduleLaunch(world, launch);
      (*game)->HoldDrawingWhile([&world] { return LaunchPending(world); });
      (*game)->Run(world, nullptr);
      drawn = (*game)->renderer().stats().framesDrawn;
      state.PauseTiming();  // the way out is not the way in
    }
    game->reset();
    state.ResumeTiming();
  }
  state.counters["framesDrawn"] = drawn;
}

void BM_StartToFirstMenuFrame(benchmark::State& state) { StartTo(state, {}, 1); }
void BM_StartToFirstPracticeFrame(benchmark::State& state) {
  const auto shredder = MiniGameSceneIndex(GameScenes(), "Shredder");
  StartTo(state, {false, shredder}, 3);  // the menu's two steps, then the mini-game's first
}
BENCHMARK(BM_StartToFirstMenuFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StartToFirstPracticeFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The menu in a frame of the window's size (1280x720 under Xvfb's 1920x1080 screen).
void BM_IdleMenuFrame(benchmark::State& state) {
  eng::Log::SetStderrEnabled(false);
  SDL_Init(SDL_INIT_EVENTS);
  {
    eng::HeadlessGame game(GameScenes());
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame);
    {
      eng::SdlRenderer drawer(renderer, frame);
      const eng::Letterbox box = eng::Letterbox::Fit(1280, 720);
      game.Start();
      for (int i = 0; i < 120; ++i) {  // the menu's entrances played out, every sprite read
        game.StepFrames(1);
        drawer.DrawIfChanged(game.world(), box);
      }
      drawer.sprites().WaitForWorkers();
      const int before = drawer.stats().framesDrawn;
      for (auto _ : state) {
        game.StepFrames(1);
        drawer.DrawIfChanged(game.world(), box);
      }
      state.counters["drawnFraction"] =
          static_cast<double>(drawer.stats().framesDrawn - before) / static_cast<double>(state.iterations());
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(frame);
  }
  SDL_Quit();
}
BENCHMARK(BM_IdleMenuFrame)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
