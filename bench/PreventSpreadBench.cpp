// Prevent the spread at its busiest: the losing pour at level 3 with a crowd on the square (the
// argument, 100 to 1,000 people; the goals are for 400), each
// with its ring, line and look. The crowd is made through the controller's own spawns and spreads
// (19 bad guys and the people they told, each next to the one it heard it from), with rings
// part-filled, so nobody passes the story on during the measured frames and the count holds near
// 400 while bad guys pour in.
//
//   BM_LosingPourFrame   one step (input, taps, making room, the crowd pass, the checks, the pour's
//                        timer, every component's update) and one frame drawn by the software
//                        renderer off screen (1280x720). Goal: at most 2 ms.
//   BM_LosingPourStep    the same step without drawing, for the split.
//   BM_CrowdPass         the walk over persons alone (rings, lines). Goal: at most 0.1 ms.
//   BM_MakeRoom          people shuffling apart alone.
// Each repetition builds the scene afresh and measures 100 frames of the 120 the pour lasts.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "minigames/prevent_spread/PreventSpread.h"
#include "minigames/prevent_spread/PreventSpreadPerson.h"
#include "minigames/prevent_spread/PreventSpreadScene.h"
#include "names/GameNames.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/headless/HeadlessGame.h"
#include "platform/sdl/Display.h"
#include "platform/sdl/SdlRenderer.h"
#include "run/GameManager.h"
#include "services/AudioPlayer.h"

namespace {

constexpr int kLevel = 3;
constexpr int kFrames = 100;
constexpr int kWarmFrames = 6;

std::vector<eng::SceneDef> Scenes() {
  return {{"MainMenu",
           [](eng::World& world) {
             BuildGlobalManager(world);
             eng::Object& audio = world.CreateObject(names::kAudioPlayer);
             audio.AddComponent<eng::AudioSource>();
             audio.AddComponent<AudioPlayer>();
           }},
          {"PreventSpread", BuildPreventSpreadScene}};
}

// A practice round at the level, its crowd of about crowd people made and the loss just seen.
class Pour {
 public:
  explicit Pour(size_t crowd) : game_(Scenes()) {
    game_.Start();
    game_.StepFrames(1);
    eng::Object* holder = game_.world().FindRoot(names::kGlobalManager);
    holder->SetActive(true);
    GameManager* manager = holder->GetComponent<GameManager>();
    manager->NewPracticeGame(1);
    game_.prefs().SetInt("PreventSpread_level", kLevel);
    for (int i = 0; i < 120 && !spread_; ++i) {
      game_.StepFrames(1);
      auto* loaded = game_.world().FindComponent<PreventSpread>(names::kLocalManagerPath);
      if (loaded && manager->currentMiniGame.get() == loaded) spread_ = loaded;
    }
    if (!spread_) return;

    eng::Random& random = game_.world().random();
    for (int i = 0; i < 10; ++i) spread_->SpawnEnemyNoLimit();
    while (spread_->persons.size() < crowd) {
      const auto& mother = spread_->persons[static_cast<size_t>(random.Range(0, static_cast<int>(spread_->persons.size())))];
      spread_->Spread(*mother);
    }
    for (const auto& person : spread_->persons) person->progress = random.Range(PreventSpreadPerson::kStartProgress, 0.45f);
    game_.StepFrames(1);  // the loss is seen and the pour begins
  }

  PreventSpread* spread() const { return spread_; }
  eng::HeadlessGame& game() { return game_; }

 private:
  eng::HeadlessGame game_;
  PreventSpread* spread_ = nullptr;
};

size_t Crowd(const benchmark::State& state) { return static_cast<size_t>(state.range(0)); }

void Counters(benchmark::State& state, const PreventSpread& spread, size_t peopleBefore) {
  state.counters["peopleBefore"] = static_cast<double>(peopleBefore);
  // Time per person: flat when a step's cost grows in line with the crowd.
  state.counters["perPerson"] = benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(peopleBefore),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["peopleAfter"] = static_cast<double>(spread.persons.size());
  state.counters["badGuysCreated"] = spread.spawnedRoots;
}

// The crowd sizes each benchmark runs at; 400 is the busiest frame the goals are set for.
void CrowdSizes(benchmark::internal::Benchmark* bench) {
  for (int64_t crowd : {100, 200, 400, 700, 1000}) bench->Arg(crowd);
  bench->ArgName("crowd");
}

void BM_LosingPourFrame(benchmark::State& state) {
  eng::Log::SetStderrEnabled(false);
  SDL_Init(SDL_INIT_EVENTS);
  auto display = eng::Display::OpenOffscreen(1280, 720);  // the window under Xvfb's 1920x1080 screen
  if (!display) {
    state.SkipWithError("no off-screen display");
    return;
  }
  {
    Pour pour(Crowd(state));
    if (!pour.spread() || pour.spread()->allowInput) {
      state.SkipWithError("the losing pour did not start");
      return;
    }
    eng::World& world = pour.game().world();
    auto drawer = std::make_unique<eng::SdlRenderer>((*display)->renderer(), (*display)->frame());
    const eng::Letterbox box = (*display)->outputLetterbox();
    for (int i = 0; i < kWarmFrames; ++i) {  // every sprite rasterised at its size
      pour.game().StepFrames(1);
      drawer->Draw(world, box);
    }
    const size_t before = pour.spread()->persons.size();
    for (auto _ : state) {
      pour.game().StepFrames(1);
      drawer->Draw(world, box);
      SDL_RenderFlush((*display)->renderer());
    }
    Counters(state, *pour.spread(), before);
    drawer.reset();  // textures go before their renderer
  }
  display->reset();
  SDL_Quit();
}
BENCHMARK(BM_LosingPourFrame)->Apply(CrowdSizes)->Unit(benchmark::kMillisecond)->Iterations(kFrames)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LosingPourStep(benchmark::State& state) {
  eng::Log::SetStderrEnabled(false);
  Pour pour(Crowd(state));
  if (!pour.spread() || pour.spread()->allowInput) {
    state.SkipWithError("the losing pour did not start");
    return;
  }
  const size_t before = pour.spread()->persons.size();
  for (auto _ : state) pour.game().StepFrames(1);
  Counters(state, *pour.spread(), before);
}
BENCHMARK(BM_LosingPourStep)->Apply(CrowdSizes)->Unit(benchmark::kMillisecond)->Iterations(kFrames)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CrowdPass(benchmark::State& state) {
  eng::Log::SetStderrEnabled(false);
  Pour pour(Crowd(state));
  if (!pour.spread()) {
    state.SkipWithError("no round");
    return;
  }
  const size_t before = pour.spread()->persons.size();
  for (auto _ : state) pour.spread()->CrowdPass();
  Counters(state, *pour.spread(), before);
}
BENCHMARK(BM_CrowdPass)->Apply(CrowdSizes)->Unit(benchmark::kMicrosecond)->Iterations(kFrames)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_MakeRoom(benchmark::State& state) {
  eng::Log::SetStderrEnabled(false);
  Pour pour(Crowd(state));
  if (!pour.spread()) {
    state.SkipWithError("no round");
    return;
  }
  const size_t before = pour.spread()->persons.size();
  for (auto _ : state) pour.spread()->MakeRoom();
  Counters(state, *pour.spread(), before);
}
BENCHMARK(BM_MakeRoom)->Apply(CrowdSizes)->Unit(benchmark::kMicrosecond)->Iterations(kFrames)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
