// The human-limited player and the fairness measure: the player keeps a person's limits, and every
// level of every mini-game is won by it in at least four plays of five, each level at least as hard
// as the one before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Scenes.h"
#include "app/autoplay/Fairness.h"
#include "app/autoplay/Sight.h"
#include "platform/headless/HeadlessGame.h"

namespace autoplay {
namespace {

TEST(SightReadyTest, AThingCanBeActedOnOnlyAReactionTimeAfterItWasFirstSeen) {
  eng::HeadlessGame game({{"Empty", [](eng::World&) {}}});
  game.Start();
  game.StepFrames(1);
  const eng::Object& paper = game.world().CreateObject("Paper");
  const eng::Object& page = game.world().CreateObject("Page");
  Sight sight(game.world(), 1, 1);
  sight.SetHumanLimits(0.4, 9);
  EXPECT_EQ(sight.firstDecisionFrame(), -1);

  EXPECT_FALSE(sight.Ready(&paper));
  const int64_t seen = game.world().frameCount();
  EXPECT_EQ(sight.firstDecisionFrame(), seen);
  game.StepFrames(12);
  EXPECT_FALSE(sight.Ready(&paper));
  EXPECT_FALSE(sight.Ready(&page));  // a second thing waits from its own first look
  game.StepFrames(11);
  EXPECT_FALSE(sight.Ready(&paper));
  game.StepFrames(1);  // 24 frames: 0.4 s
  EXPECT_TRUE(sight.Ready(&paper));
  EXPECT_FALSE(sight.Ready(&page));
  game.StepFrames(12);
  EXPECT_TRUE(sight.Ready(&page));
  EXPECT_EQ(sight.firstDecisionFrame(), seen);

  // A new round starts every look afresh; without a reaction time everything is ready at once.
  sight.ForgetChoices();
  EXPECT_FALSE(sight.Ready(&paper));
  sight.SetHumanLimits(0, 0);
  EXPECT_TRUE(sight.Ready(&page));
}

// Every gesture the hand starts, with the frame it starts and ends in.
struct Stroke {
  int64_t down = 0;
  int64_t up = -1;
  bool moved = false;
};

std::vector<Stroke> WatchHand(const std::string& scene, int level, const HumanLimits& limits) {
  std::vector<Stroke> strokes;
  PracticeRound round{scene, level, 1001, limits};
  round.onFinger = [&strokes](const eng::World& world, FingerPhase phase, eng::Vec2) {
    if (phase == FingerPhase::Down) strokes.push_back({world.frameCount()});
    if (strokes.empty()) return;
    if (phase == FingerPhase::Move) strokes.back().moved = true;
    if (phase == FingerPhase::Up) strokes.back().up = world.frameCount();
  };
  EXPECT_TRUE(PlayPracticeRound(GameScenes(), round).has_value());
  return strokes;
}

struct HandCase {
  std::string scene;
  int level;
  bool swipes;
  bool busy;  // there is always something to tap
};

void PrintTo(const HandCase& c, std::ostream* out) { *out << c.scene << " level " << c.level; }

class HumanHandTest : public ::testing::TestWithParam<HandCase> {};

TEST_P(HumanHandTest, StartsAtMostSixGesturesASecondAndSwipesOverTheGivenTime) {
  const HandCase& c = GetParam();
  const std::vector<Stroke> strokes = WatchHand(c.scene, c.level, {});
  ASSERT_GE(strokes.size(), 2u);
  for (size_t i = 0; i < strokes.size(); ++i) {
    SCOPED_TRACE("gesture " + std::to_string(i));
    EXPECT_EQ(strokes[i].moved, c.swipes);
    // A swipe's moves take 0.15 s: nine frames between its down and its up.
    if (c.swipes && strokes[i].up >= 0) {
      EXPECT_GE(strokes[i].up - strokes[i].down, 10);
    }
    if (i > 0) {
      EXPECT_GE(strokes[i].down - strokes[i - 1].down, 10);
    }
  }
}

TEST_P(HumanHandTest, AQuickerHandIsHeldToItsOwnLimits) {
  const HandCase& c = GetParam();
  const std::vector<Stroke> strokes = WatchHand(c.scene, c.level, {.reactionSeconds = 0.2, .tapsPerSecond = 12});
  ASSERT_GE(strokes.size(), 2u);
  int64_t closest = 1000000;
  for (size_t i = 1; i < strokes.size(); ++i) closest = std::min(closest, strokes[i].down - strokes[i - 1].down);
  EXPECT_GE(closest, 5);
  // A busy round goes as fast as it is let: the limit is reached, not just kept.
  if (c.busy) {
    EXPECT_LE(closest, 6);
  }
}

INSTANTIATE_TEST_SUITE_P(Rounds, HumanHandTest,
                         ::testing::Values(HandCase{"PreventSpread", 3, false, true},
                                           HandCase{"SatireAndSarcasm", 0, false, false},
                                           HandCase{"Shredder", 3, true, false}, HandCase{"ReadBeyond", 3, true, false}));

TEST(FairnessTest, EveryLevelIsWonByTheHumanLimitedPlayerAndNoLevelIsEasierThanTheOneBefore) {
  const std::vector<FairnessCell> cells = MeasureFairness(GameScenes(), 3);
  ASSERT_EQ(cells.size(), (GameScenes().size() - 1) * 4);
  for (size_t i = 0; i < cells.size(); ++i) {
    const FairnessCell& cell = cells[i];
    SCOPED_TRACE(cell.scene + " level " + std::to_string(cell.level));
    EXPECT_EQ(cell.plays, 3);
    EXPECT_GE(cell.wins * 5, cell.plays * 4);
    ASSERT_TRUE(cell.medianDecisionSeconds.has_value());
    EXPECT_GT(*cell.medianDecisionSeconds, 0);
    if (cell.level > 0) {
      EXPECT_LE(*cell.medianDecisionSeconds, *cells[i - 1].medianDecisionSeconds + 1e-9);
    }
  }
}

}  // namespace
}  // namespace autoplay
