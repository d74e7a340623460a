// Start-up to the first drawn frame, as `newsproof --headless --gallery` does it: SDL, the off-screen
// display, fonts, the store, the world, the gallery scene and one drawn step. Sprites are read again
// every time. Goal: at most 300 ms.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/gfx/Sprite.h"
#include "platform/sdl/SdlGame.h"
#include "platform/store/SqlitePrefStore.h"

#include "app/gallery/Gallery.h"

namespace {

void BM_StartupToFirstFrame(benchmark::State& state) {
  eng::Log::SetStderrEnabled(false);
  const auto folder = std::filesystem::temp_directory_path() / "newsproof-startupbench";
  for (auto _ : state) {
    eng::Sprite::ClearCache();
    auto store = eng::SqlitePrefStore::Open(folder);
    auto game = eng::SdlGame::Start({.headless = true, .frames = 1});
    if (!store || !game) {
      state.SkipWithError("the game did not start");
      return;
    }
    {
      eng::World world(GalleryScenes(), **store, (*game)->input(), (*game)->host(), 1);
      (*game)->Attach(world);
      world.LoadSceneNow(0);
      (*game)->Run(world, nullptr);
    }
    game->reset();
  }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
