// Peak memory of the game played headless from start to quit: the menu's first frame, a run lost to
// game over (bench/runs/gameover.txt) and a run followed by the shop (shop.txt), as `--play --script`
// plays them. One pass each; counters: peak_MiB (the process's resident peak during that pass, reset
// before it, so one pass does not count another's) and pictures_MiB (held by the renderer at the end).
// Goal: at most 40 MiB each. Headless draws at 960x540; a window under Xvfb draws at 1280x720 (that one is
// measured with GNU time, README).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/LaunchAction.h"
#include "app/Scenes.h"
#include "platform/core/Log.h"
#include "platform/gfx/Sprite.h"
#include "platform/sdl/Script.h"
#include "platform/sdl/ScriptRunner.h"
#include "platform/sdl/SdlGame.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/store/SqlitePrefStore.h"

namespace {

// Linux keeps the resident peak in VmHWM; writing 5 to clear_refs sets it back to what is resident now.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

double PeakMiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024;
  }
  return 0;
}

void Play(benchmark::State& state, const char* script, bool play) {
  eng::Log::SetStderrEnabled(false);
  const auto folder = std::filesystem::temp_directory_path() / "newsproof-runmemorybench";
  for (auto _ : state) {
    std::filesystem::remove_all(folder);
    eng::Sprite::ClearCache();
    std::optional<eng::ScriptRunner> runner;
    if (script) {
      auto text = eng::ReadScriptFile(std::filesystem::path(NEWSPROOF_BENCH_RUNS) / script);
      auto parsed = text ? eng::ParseScript(*text) : eng::Unexpected(eng::ScriptError{0, "unreadable"});
      if (!parsed) {
        state.SkipWithError("the script cannot be read");
        return;
      }
      runner.emplace(std::move(*parsed));
    }
    ResetPeak();
    auto store = eng::SqlitePrefStore::Open(folder);
    auto game = eng::SdlGame::Start({.headless = true, .frames = script ? std::nullopt : std::optional<int64_t>(1)});
    if (!store || !game) {
      state.SkipWithError("the game did not start");
      return;
    }
    {
      eng::World world(GameScenes(), **store, (*game)->input(), (*game)->host(), 3);
      (*game)->Attach(world);
      if (runner) (*game)->ConnectScript(*runner, world);
      world.LoadSceneNow(0);
      ScheduleLaunch(world, {play, std::nullopt});
      (*game)->HoldDrawingWhile([&world] { return LaunchPending(world); });
      if ((*game)->Run(world, runner ? &*runner : nullptr) != 0) state.SkipWithError("the script failed");
      state.counters["pictures_MiB"] = static_cast<double>((*game)->renderer().stats().pictureBytes) / (1 << 20);
    }
    state.counters["peak_MiB"] = PeakMiB();
    game->reset();
  }
}

void BM_PeakAtStart(benchmark::State& state) { Play(state, nullptr, false); }
void BM_PeakRunToGameOver(benchmark::State& state) { Play(state, "gameover.txt", true); }
void BM_PeakRunAndShop(benchmark::State& state) { Play(state, "shop.txt", true); }
BENCHMARK(BM_PeakAtStart)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PeakRunToGameOver)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PeakRunAndShop)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
