// Nothing on screen flashes more than three times in any second, with or without calm motion: each
// mini-game's round and its results are drawn frame by frame, and every cell of a grid over the
// picture counts its flashes, a flash being a rise and a fall (or a fall and a rise) of at least a
// tenth of the full relative luminance with the darker side below 0.8.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/Scenes.h"
#include "game/minigames/MiniGameRun.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "profile/PlayerSettings.h"
#include "run/MiniGame.h"

namespace access_test {
namespace {

// An eighth of the design size: each cell of the 12x9 grid is 160x120 design pixels, about the
// size of a thumbnail on a phone.
constexpr int kWidth = 240, kHeight = 135, kColumns = 12, kRows = 9;
constexpr double kLeastChange = 0.1, kDarkBelow = 0.8;
constexpr int kMostTransitionsPerSecond = 6;  // three flashes
constexpr int kFramesPerSecond = 60;

double Linear(uint32_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Luminance changes of one cell: a transition is a change of at least kLeastChange from the last
// extreme, against the direction of the one before.
struct CellFlashes {
  double extreme = -1;
  int direction = 0;
  std::deque<int> transitions;  // frames

  // The transitions within the last second, after this frame's luminance.
  int Add(double luminance, int frame) {
    if (extreme < 0) extreme = luminance;
    const double change = luminance - extreme;
    const int way = change > 0 ? 1 : -1;
    if (way == direction || direction == 0) {
      if ((way > 0 && luminance > extreme) || (way < 0 && luminance < extreme)) extreme = luminance;
    }
    if (std::fabs(change) >= kLeastChange && std::min(luminance, extreme) < kDarkBelow && way != direction) {
      transitions.push_back(frame);
      direction = way;
      extreme = luminance;
    }
    while (!transitions.empty() && transitions.front() <= frame - kFramesPerSecond) transitions.pop_front();
    return static_cast<int>(transitions.size());
  }
};

class Recorder {
 public:
  Recorder() {
    frame_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(frame_);
    drawer_ = std::make_unique<eng::SdlRenderer>(renderer_, frame_);
    cells_.resize(kColumns * kRows);
  }
  ~Recorder() {
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (frame_) SDL_FreeSurface(frame_);
  }
  // Draws the world and counts; the most transitions any cell had within a second so far.
  void Record(eng::World& world) {
    drawer_->Draw(world, eng::Letterbox::Fit(kWidth, kHeight));
    SDL_RenderFlush(renderer_);
    const int cellW = kWidth / kColumns, cellH = kHeight / kRows;
    for (int cy = 0; cy < kRows; ++cy) {
      for (int cx = 0; cx < kColumns; ++cx) {
        double sum = 0;
        for (int y = cy * cellH; y < (cy + 1) * cellH; ++y) {
          const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(frame_->pixels) + y * frame_->pitch);
          for (int x = cx * cellW; x < (cx + 1) * cellW; ++x) {
            const uint32_t p = row[x];
            sum += 0.2126 * Linear((p >> 16) & 0xFF) + 0.7152 * Linear((p >> 8) & 0xFF) + 0.0722 * Linear(p & 0xFF);
          }
        }
        const int most = cells_[cy * kColumns + cx].Add(sum / (cellW * cellH), frames_);
        if (most > worst_) {
          worst_ = most;
          worstCell_ = cy * kColumns + cx;
          worstFrame_ = frames_;
        }
      }
    }
    ++frames_;
  }
  int worst() const { return worst_; }
  std::string Where() const {
    return "cell " + std::to_string(worstCell_ % kColumns) + "," + std::to_string(worstCell_ / kColumns) + " (from the top left) at frame " +
           std::to_string(worstFrame_);
  }

 private:
  SDL_Surface* frame_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<eng::SdlRenderer> drawer_;
  std::vector<CellFlashes> cells_;
  int frames_ = 0, worst_ = 0, worstCell_ = 0, worstFrame_ = 0;
};

struct FlashCase {
  std::string scene;
  bool calm;
};

class FlashCountTest : public ::testing::TestWithParam<FlashCase> {};

TEST_P(FlashCountTest, NothingFlashesMoreThanThreeTimesASecondInTheRoundOrItsResults) {
  const FlashCase& c = GetParam();
  eng::SceneDef scene;
  for (const eng::SceneDef& s : GameScenes()) {
    if (s.name == c.scene) scene = s;
  }
  minigame_test::MiniGameRun run(scene.name, scene.build);
  player_settings::SetCalmMotion(run.game.prefs(), c.calm);
  MiniGame* round = run.StartPractice<MiniGame>();
  ASSERT_NE(round, nullptr);
  Recorder recorder;
  const auto step = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      run.game.StepFrames(1);
      recorder.Record(run.game.world());
    }
  };
  step(2 * kFramesPerSecond);
  // News cast's sign blinks once it is live.
  if (eng::Object* live = run.game.Find("/NewsCastCanvas/OnAirSign/LiveButton")) live->GetComponent<eng::Button>()->Click();
  step(2 * kFramesPerSecond);
  if (MiniGame* still = run.miniGame<MiniGame>(); still && still->AcceptsInput()) still->Win();
  step(3 * kFramesPerSecond);  // the results card, its character and its confetti
  EXPECT_LE(recorder.worst(), kMostTransitionsPerSecond) << recorder.Where();
}

std::vector<FlashCase> Cases() {
  std::vector<FlashCase> cases;
  const std::vector<eng::SceneDef> scenes = GameScenes();
  for (size_t i = 1; i < scenes.size(); ++i) {
    for (const bool calm : {false, true}) cases.push_back({scenes[i].name, calm});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryMiniGame, FlashCountTest, ::testing::ValuesIn(Cases()), [](const auto& test) {
  return test.param.scene + (test.param.calm ? "Calm" : "Default");
});

}  // namespace
}  // namespace access_test
