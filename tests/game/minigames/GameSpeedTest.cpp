// Game speed: a slower round plays exactly as the full-speed one, step for step, in more real frames,
// and scores the same; "No clock" in practice never runs out.
#include <gtest/gtest.h>

#include <string>

#include "MiniGameRun.h"
#include "minigames/dont_share/DontShareScene.h"
#include "minigames/shredder/Shredder.h"
#include "minigames/shredder/ShredderScene.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "profile/PlayerSettings.h"
#include "run/ResultsWords.h"

namespace minigame_test {
namespace {

namespace ps = player_settings;

constexpr int kStartDelayFrames = 198;  // Shredder's 3.3 s before the first paper
constexpr const char* kWon = "You won the minigame!";
constexpr const char* kTimeUp = "Time is up!";

// Counts every call of Step (real frames), and waits in the round's own frames.
class Driver {
 public:
  explicit Driver(MiniGameRun& run) : run_(run) {}

  void Step() {
    run_.game.StepFrames(1);
    ++steps;
  }
  void RoundFrames(int frames) {
    const int64_t until = run_.game.world().frameCount() + frames;
    while (run_.game.world().frameCount() < until) Step();
  }
  // Down, one move, up: each in a round frame of its own, as a player's quick swipe.
  void Swipe(eng::Vec2 from, float dx) {
    run_.game.TouchDown(from);
    RoundFrames(1);
    run_.game.TouchMove({from.x + dx, from.y});
    RoundFrames(1);
    run_.game.TouchUp({from.x + dx, from.y});
    RoundFrames(1);
  }
  // Steps until the log holds line once more than now, or gives up after limit steps.
  bool StepUntilLogged(const std::string& line, int limit) {
    const int before = run_.LogCount(line);
    for (int i = 0; i < limit && run_.LogCount(line) == before; ++i) Step();
    return run_.LogCount(line) > before;
  }

  int steps = 0;

 private:
  MiniGameRun& run_;
};

struct Play {
  int steps = 0;
  int score = 0;
  std::string speedLine;
};

std::string SpeedLine(MiniGameRun& run) {
  ResultsWords* words = run.manager() ? run.manager()->resultsWords.get() : nullptr;
  eng::Text* line = words ? words->speed.get() : nullptr;
  return line && line->object().activeSelf() ? line->text : std::string();
}

// A level-0 run's Shredder round: every paper kept (they are all this year's), the swipes at the same
// round frames at any speed.
Play WinShredder(int speed) {
  MiniGameRun run("Shredder", BuildShredderScene);
  ps::SetGameSpeed(run.game.prefs(), speed);
  Shredder* game = run.StartRun<Shredder>();
  if (!game) return {};
  Driver driver(run);
  driver.RoundFrames(kStartDelayFrames);
  for (const auto& paper : game->pile) {
    if (eng::Text* label = Shredder::YearLabel(*paper)) label->text = std::to_string(game->currentYear);
  }
  const size_t papers = game->pile.size();
  for (size_t i = 0; i < papers; ++i) {
    driver.Swipe({900, 150}, 120);
    driver.RoundFrames(20);
  }
  if (!driver.StepUntilLogged(kWon, 2000)) return {};
  return {driver.steps, run.manager()->playerScore, SpeedLine(run)};
}

// A level-0 practice round of Shredder left alone until its clock runs out.
int StepsToTimeUp(int speed) {
  MiniGameRun run("Shredder", BuildShredderScene);
  ps::SetGameSpeed(run.game.prefs(), speed);
  if (!run.StartPractice<Shredder>()) return -1;
  Driver driver(run);
  return driver.StepUntilLogged(kTimeUp, 20000) ? driver.steps : -1;
}

struct SpeedCase {
  int speed;
  int slower;  // how many real frames each full-speed one becomes
  const char* speedLine;
};

class GameSpeedTest : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(GameSpeedTest, AShredderRoundLastsThatManyTimesTheFramesWithTheSameScore) {
  const SpeedCase c = GetParam();
  const Play full = WinShredder(100);
  const Play slowed = WinShredder(c.speed);
  ASSERT_GT(full.steps, kStartDelayFrames);
  EXPECT_EQ(full.score, 300);
  EXPECT_EQ(slowed.score, full.score);
  EXPECT_EQ(slowed.steps, c.slower * full.steps);
  EXPECT_EQ(full.speedLine, "");
  EXPECT_EQ(slowed.speedLine, c.speedLine);

  const int fullClock = StepsToTimeUp(100);
  ASSERT_GT(fullClock, 0);
  EXPECT_EQ(StepsToTimeUp(c.speed), c.slower * fullClock);
}

INSTANTIATE_TEST_SUITE_P(Speeds, GameSpeedTest,
                         ::testing::Values(SpeedCase{50, 2, "Played at 50 % speed"},
                                           SpeedCase{25, 4, "Played at 25 % speed"}),
                         [](const ::testing::TestParamInfo<SpeedCase>& p) {
                           return "Percent" + std::to_string(p.param.speed);
                         });

// Without a clock a practice round waits for the player's move for ever.
TEST(NoClockTest, APracticeRoundNeverTimesOutAndShowsItsStillClock) {
  MiniGameRun run("Shredder", BuildShredderScene);
  ps::SetGameSpeed(run.game.prefs(), ps::kNoClock);
  ASSERT_NE(run.StartPractice<MiniGame>(), nullptr);
  GameManager* manager = run.manager();
  ASSERT_NE(manager, nullptr);
  run.game.StepFrames(1);
  const float shown = manager->timeLeftSlider->value();
  run.game.StepFrames(6000);  // several times its limit, at 0.01 s a frame
  EXPECT_EQ(run.LogCount(kTimeUp), 0);
  EXPECT_FALSE(run.miniGame<MiniGame>()->reported());
  EXPECT_EQ(manager->timeLeftSlider->value(), shown);
  EXPECT_TRUE(manager->noClockSign->activeInHierarchy());
  EXPECT_EQ(run.game.world().roundClockPercent(), 100);  // the round itself at full speed
}

// Don't share is won by waiting for the clock: without one nothing could end it but a loss, so it
// keeps the slowest clock, and waiting still wins.
TEST(NoClockTest, ARoundWonByWaitingKeepsTheSlowestClock) {
  MiniGameRun run("DontShare", BuildDontShareScene);
  ps::SetGameSpeed(run.game.prefs(), ps::kNoClock);
  ASSERT_NE(run.StartPractice<MiniGame>(), nullptr);
  EXPECT_EQ(run.game.world().roundClockPercent(), 25);
  EXPECT_FALSE(run.manager()->noClockSign->activeSelf());
  EXPECT_GE(run.StepUntil([&run] { return run.LogCount(kWon) > 0; }, 4 * 700), 0);
}

// A run always has a clock: "No clock" plays it at the slowest speed, and the clock runs out.
TEST(NoClockTest, ARunPlaysAtTheSlowestSpeedWithItsClock) {
  MiniGameRun run("DontShare", BuildDontShareScene);
  ps::SetGameSpeed(run.game.prefs(), ps::kNoClock);
  ASSERT_NE(run.StartRun<MiniGame>(), nullptr);
  EXPECT_EQ(run.game.world().roundClockPercent(), 25);
  EXPECT_FALSE(run.manager()->noClockSign->activeSelf());
  EXPECT_GE(run.StepUntil([&run] { return run.LogCount(kTimeUp) > 0; }, 4 * 600), 0);
}

// The pause screen answers at full pace; the menu that comes back too.
TEST(RoundClockTest, PausingAndLeavingTheRunGiveFullSpeedBack) {
  MiniGameRun run("Shredder", BuildShredderScene);
  ps::SetGameSpeed(run.game.prefs(), 50);
  ASSERT_NE(run.StartPractice<Shredder>(), nullptr);
  eng::World& world = run.game.world();
  EXPECT_EQ(world.roundClockPercent(), 50);
  run.manager()->PauseGame(true);
  EXPECT_EQ(world.roundClockPercent(), 100);
  run.manager()->PauseGame(false);
  EXPECT_EQ(world.roundClockPercent(), 50);
  run.manager()->QuitToMenu();
  EXPECT_GE(run.StepUntil([&world] { return world.activeSceneIndex() == 0; }, 60), 0);
  run.game.StepFrames(2);
  EXPECT_EQ(world.roundClockPercent(), 100);
}

}  // namespace
}  // namespace minigame_test
