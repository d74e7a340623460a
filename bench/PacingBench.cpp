// Frame pacing of each mini-game's practice round and of the shop's carousel, drawn off screen at a
// window's size (1280x720) by the software renderer, as a window without a GPU draws them. A frame
// is one step and its drawing (skipped when nothing changed, as in a window).
//
//   BM_Practice/NAME   10 s of the round from its first frame, picked from the menu drawn before it;
//                      when no result has come by 6 s the tester's key loses it, so the frame the
//                      results appear is always among them.
//   BM_Carousel        bench/runs/carousel.txt as `--script` plays it (the menu's first frame
//                      included), through the game's own loop.
// Counters (ms): median, p99, worst, first (the round's first frame), results (the frame the
// results screen appears). Goal: worst under 8 ms for each. One pass each.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/LaunchAction.h"
#include "app/Scenes.h"
#include "platform/core/Log.h"
#include "platform/gfx/Sprite.h"
#include "platform/headless/HeadlessGame.h"
#include "platform/sdl/Display.h"
#include "platform/sdl/Script.h"
#include "platform/sdl/ScriptRunner.h"
#include "platform/sdl/SdlGame.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/store/SqlitePrefStore.h"

namespace {

constexpr int kRoundFrames = 600;
constexpr int kLoseAtFrame = 360;
constexpr int kMostLaunchFrames = 300;
constexpr int kMenuFrames = 30;

double Milliseconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Percentile(std::vector<double> times, double percent) {
  if (times.empty()) return 0;
  std::sort(times.begin(), times.end());
  const size_t at = static_cast<size_t>(std::ceil(percent / 100 * static_cast<double>(times.size()))) - 1;
  return times[std::min(at, times.size() - 1)];
}

void Report(benchmark::State& state, const std::vector<double>& times) {
  state.counters["median"] = Percentile(times, 50);
  state.counters["p99"] = Percentile(times, 99);
  state.counters["worst"] = times.empty() ? 0 : *std::max_element(times.begin(), times.end());
  state.counters["frames"] = static_cast<double>(times.size());
}

bool ResultShown(const eng::HeadlessGame& game) {
  return game.log().Contains("You won the minigame!") || game.log().Contains("You failed the minigame!");
}

void BM_Practice(benchmark::State& state, const std::string& name) {
  eng::Log::SetStderrEnabled(false);
  SDL_Init(SDL_INIT_EVENTS);
  auto display = eng::Display::OpenOffscreen(1280, 720);  // the window under Xvfb's 1920x1080 screen
  if (!display) {
    state.SkipWithError("no off-screen display");
    return;
  }
  for (auto _ : state) {
    eng::Sprite::ClearCache();
    eng::HeadlessGame game(GameScenes());
    const std::optional<int> scene = MiniGameSceneIndex(GameScenes(), name);
    if (!scene) {
      state.SkipWithError("no such mini-game");
      break;
    }
    game.Start();
    // The menu up first, as when the round is picked from it: the round comes in behind a screen.
    auto drawer = std::make_unique<eng::SdlRenderer>((*display)->renderer(), (*display)->frame());
    const eng::Letterbox box = (*display)->outputLetterbox();
    for (int i = 0; i < kMenuFrames; ++i) {
      game.StepFrames(1);
      drawer->DrawIfChanged(game.world(), box);
    }
    ScheduleLaunch(game.world(), {false, scene});
    for (int i = 0; i < kMostLaunchFrames && LaunchPending(game.world()); ++i) {
      game.StepFrames(1);
      if (LaunchPending(game.world())) drawer->DrawIfChanged(game.world(), box);
    }
    std::vector<double> times;
    double results = 0;
    bool resultSeen = false;
    for (int frame = 0; frame < kRoundFrames; ++frame) {
      if (frame == kLoseAtFrame && !ResultShown(game)) game.KeyDown("down");
      if (frame == kLoseAtFrame + 1) game.KeyUp("down");
      const auto started = std::chrono::steady_clock::now();
      if (frame > 0) game.StepFrames(1);  // the first: the step that brought the round in
      drawer->DrawIfChanged(game.world(), box);
      SDL_RenderFlush((*display)->renderer());
      times.push_back(Milliseconds(std::chrono::steady_clock::now() - started));
      if (!resultSeen && ResultShown(game)) {
        resultSeen = true;
        results = times.back();
      }
    }
    Report(state, times);
    state.counters["first"] = times.empty() ? 0 : times.front();
    state.counters["results"] = results;
    if (!resultSeen) state.SkipWithError("no result within the round");
    drawer.reset();  // textures go before their renderer
  }
  display->reset();
  SDL_Quit();
}

// The lines `--stats` prints, read back: "frame time median: 0.41 ms" and so on.
double StatsFigure(const std::string& report, const std::string& label) {
  const size_t at = report.find(label + ": ");
  return at == std::string::npos ? 0 : std::stod(report.substr(at + label.size() + 2));
}

void BM_Carousel(benchmark::State& state) {
  eng::Log::SetStderrEnabled(false);
  const auto folder = std::filesystem::temp_directory_path() / "newsproof-pacingbench";
  for (auto _ : state) {
    std::filesystem::remove_all(folder);
    eng::Sprite::ClearCache();
    auto text = eng::ReadScriptFile(std::filesystem::path(NEWSPROOF_BENCH_RUNS) / "carousel.txt");
    auto parsed = text ? eng::ParseScript(*text) : eng::Unexpected(eng::ScriptError{0, "unreadable"});
    if (!parsed) {
      state.SkipWithError("the script cannot be read");
      return;
    }
    eng::ScriptRunner runner(std::move(*parsed));
    auto store = eng::SqlitePrefStore::Open(folder);
    auto game = eng::SdlGame::Start({.headless = true});
    if (!store || !game) {
      state.SkipWithError("the game did not start");
      return;
    }
    {
      eng::World world(GameScenes(), **store, (*game)->input(), (*game)->host(), 3);
      (*game)->Attach(world);
      (*game)->ConnectScript(runner, world);
      world.LoadSceneNow(0);
      if ((*game)->Run(world, &runner) != 0) state.SkipWithError("the script failed");
      const std::string report = (*game)->StatsReport();
      state.counters["median"] = StatsFigure(report, "frame time median");
      state.counters["p99"] = StatsFigure(report, "frame time 99th percentile");
      state.counters["worst"] = StatsFigure(report, "frame time worst");
      state.counters["frames"] = StatsFigure(report, "frames");
    }
    game->reset();
  }
  std::filesystem::remove_all(folder);
}

const bool registered = [] {
  for (const char* name : {"Shredder", "DontShare", "NewsCast", "CompareURLs", "ReadBeyond", "SatireAndSarcasm", "Biases",
                           "PreventSpread"}) {
    benchmark::RegisterBenchmark((std::string("BM_Practice/") + name).c_str(),
                                 [name = std::string(name)](benchmark::State& state) { BM_Practice(state, name); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  }
  benchmark::RegisterBenchmark("BM_Carousel", BM_Carousel)->Unit(benchmark::kMillisecond)->Iterations(1);
  return true;
}();

}  // namespace
