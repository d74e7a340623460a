// Menu start to its first drawn frame: the menu scene built from its files (tips, skins, settings,
// the 17 shop entries with every skin's sprites read again), one step, and, with the SDL software
// renderer off screen, one frame drawn from cold texture caches. Goal: at most 200 ms.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "menu/MainMenuScene.h"
#include "names/GameNames.h"
#include "platform/app/AppHost.h"
#include "platform/core/Log.h"
#include "platform/gfx/SceneWalk.h"
#include "platform/gfx/Sprite.h"
#include "platform/input/Input.h"
#include "platform/sdl/Display.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/store/SqlitePrefStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

std::vector<eng::SceneDef> MenuOnly() {
  return {{"MainMenu", [](eng::World& world) { BuildMainMenuScene(world); }},
          {"Shredder", [](eng::World& world) { world.CreateObject(names::kLocalManager); }}};
}

void CountPictures(benchmark::State& state, eng::World& world) {
  size_t pictures = 0;
  for (eng::Image* image : eng::FindActiveComponents<eng::Image>(world)) pictures += image->activeSprite() ? 1 : 0;
  state.counters["pictures"] = static_cast<double>(pictures);
  state.counters["labels"] = static_cast<double>(eng::FindActiveComponents<eng::Text>(world).size());
}

// Build and one step, no drawing: the part every platform pays.
void BM_MenuBuildAndFirstStep(benchmark::State& state) {
  eng::Log::SetStderrEnabled(false);
  auto store = eng::SqlitePrefStore::Open(std::filesystem::temp_directory_path() / "newsproof-menubench");
  if (!store) {
    state.SkipWithError("no store");
    return;
  }
  eng::Input input;
  eng::AppHost host;
  for (auto _ : state) {
    eng::Sprite::ClearCache();
    eng::World world(MenuOnly(), **store, input, host, 1);
    world.LoadSceneNow(0);
    world.Step();
    state.PauseTiming();
    if (state.iterations() == 0) CountPictures(state, world);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MenuBuildAndFirstStep)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The same and the first frame drawn by the software renderer, every texture made fresh.
void BM_MenuStartToFirstDrawnFrame(benchmark::State& state) {
  eng::Log::SetStderrEnabled(false);
  SDL_Init(SDL_INIT_EVENTS);
  auto store = eng::SqlitePrefStore::Open(std::filesystem::temp_directory_path() / "newsproof-menubench");
  auto display = eng::Display::Open(eng::Display::Mode::Offscreen);
  if (!store || !display) {
    state.SkipWithError("no store or display");
    return;
  }
  eng::Input input;
  eng::AppHost host;
  const eng::Letterbox box = (*display)->outputLetterbox();
  for (auto _ : state) {
    eng::Sprite::ClearCache();
    auto drawer = std::make_unique<eng::SdlRenderer>((*display)->renderer());
    {
      eng::World world(MenuOnly(), **store, input, host, 1);
      world.LoadSceneNow(0);
      world.Step();
      drawer->Draw(world, box);
      SDL_RenderFlush((*display)->renderer());
      state.PauseTiming();
      state.counters["texturesMade"] = static_cast<double>(drawer->stats().texturesCreated);
      state.ResumeTiming();
    }
    drawer.reset();
  }
  display->reset();
  SDL_Quit();
}
BENCHMARK(BM_MenuStartToFirstDrawnFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
