// The shop's carousel dragged back and forth by a finger, as a player browses the skins: every entry
// changes size every frame as it passes the middle. One iteration is one frame (a step, then the
// software renderer drawing into a frame of the window's size, as the game does it, skipping an
// unchanged frame). The times are the main thread's; rasterising new sizes happens on workers.
//
// Counters: p99_ms and worst_ms over the measured frames (goal: at most 4 ms and 8 ms), median_ms,
// and how many frames were drawn anew; cpu_p99_ms and cpu_worst_ms are the main thread's CPU time,
// which other work on a busy machine does not inflate. "Cold" starts measuring at the first frame in the shop, as a
// player's first visit; "Warm" after one pass over every skin.
//   Args: output height (720: the window Xvfb gives the game; 1080: headless).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <memory>

#include "menu/MainMenuScene.h"
#include "menu/MenuManager.h"
#include "names/GameNames.h"
#include "platform/app/FrameStats.h"
#include "platform/core/Log.h"
#include "platform/headless/HeadlessGame.h"
#include "platform/sdl/SdlRenderer.h"

namespace {

std::vector<eng::SceneDef> MenuOnly() {
  return {{"MainMenu", [](eng::World& world) { BuildMainMenuScene(world); }},
          {"Shredder", [](eng::World& world) { world.CreateObject(names::kLocalManager); }}};
}

constexpr int kCycle = 100;    // frames per stroke: down, 40 moves, up, then the row coasts
constexpr float kStroke = 24;  // design pixels per frame, about 1400 a second

class Shop {
 public:
  explicit Shop(int height) : game_(MenuOnly()) {
    const int width = height * 16 / 9;
    frame_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(frame_);
    drawer_ = std::make_unique<eng::SdlRenderer>(renderer_, frame_);
    box_ = eng::Letterbox::Fit(static_cast<float>(width), static_cast<float>(height));
    game_.Start();
    Frame();  // the menu as it opens
    eng::Object* canvas = game_.Find(names::kMainMenuCanvasPath);
    menu_ = canvas ? canvas->GetComponent<MenuManager>() : nullptr;
    if (menu_) menu_->EnterCarousel(true);
  }
  ~Shop() {
    drawer_.reset();  // textures go before their renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (frame_) SDL_FreeSurface(frame_);
  }
  bool ok() const { return menu_ && renderer_; }

  // One frame of browsing; the main thread's milliseconds, and its CPU milliseconds in cpu.
  double Frame(double* cpu = nullptr) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuMs();
    const int phase = frame_count_ % kCycle;
    const float direction = (frame_count_ / kCycle) % 4 < 2 ? -1.0f : 1.0f;  // two strokes each way
    if (phase == 0) {
      finger_ = {960, 250};
      game_.TouchDown(finger_);
    } else if (phase <= 40) {
      finger_.x += direction * kStroke;
      game_.TouchMove(finger_);
    } else if (phase == 41) {
      game_.TouchUp(finger_);
    }
    ++frame_count_;
    game_.StepFrames(1);
    drawer_->DrawIfChanged(game_.world(), box_);
    SDL_RenderFlush(renderer_);
    if (cpu) *cpu = ThreadCpuMs() - cpuStart;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }

  static double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
  }

  eng::SdlRenderer& drawer() { return *drawer_; }

 private:
  eng::HeadlessGame game_;
  SDL_Surface* frame_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<eng::SdlRenderer> drawer_;
  eng::Letterbox box_;
  MenuManager* menu_ = nullptr;
  eng::Vec2 finger_;
  int frame_count_ = 0;
};

void Browse(benchmark::State& state, bool warm) {
  eng::Log::SetStderrEnabled(false);
  SDL_Init(SDL_INIT_EVENTS);
  {
    Shop shop(static_cast<int>(state.range(0)));
    if (!shop.ok()) {
      state.SkipWithError("no shop");
      return;
    }
    if (warm) {
      for (int i = 0; i < 8 * kCycle; ++i) shop.Frame();
      shop.drawer().sprites().WaitForWorkers();
    }
    eng::FrameStats stats, cpuStats;
    const int drawnBefore = shop.drawer().stats().framesDrawn;
    for (auto _ : state) {
      double cpu = 0;
      const double ms = shop.Frame(&cpu);
      state.SetIterationTime(ms / 1000);
      stats.Add(ms);
      cpuStats.Add(cpu);
    }
    state.counters["cpu_p99_ms"] = cpuStats.Percentile(99);
    state.counters["cpu_worst_ms"] = cpuStats.worst();
    state.counters["median_ms"] = stats.median();
    state.counters["p99_ms"] = stats.Percentile(99);
    state.counters["worst_ms"] = stats.worst();
    state.counters["drawn"] = shop.drawer().stats().framesDrawn - drawnBefore;
    state.counters["pictureMiB"] = static_cast<double>(shop.drawer().stats().pictureBytes) / (1 << 20);
  }
  SDL_Quit();
}

void BM_CarouselCold(benchmark::State& state) { Browse(state, false); }
void BM_CarouselWarm(benchmark::State& state) { Browse(state, true); }

// Eight strokes: over the whole row and back.
BENCHMARK(BM_CarouselCold)->Arg(720)->Arg(1080)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8 * kCycle);
BENCHMARK(BM_CarouselWarm)->Arg(720)->Arg(1080)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8 * kCycle);

}  // namespace
