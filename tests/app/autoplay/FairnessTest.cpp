// The human-limited player and the fairness measure: the player keeps a person's limits, its
// reaction times vary from decision to decision as drawn from the play's seed, and every level of
// every mini-game is won by it, each level at least as hard as the one before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

struct ReactionCase {
  const char* what;
  double spread, u1, u2;
  double seconds;
};

TEST(ReactionSecondsTest, IsLognormalAroundTheMedianAndKeptWithinThreeSigma) {
  const std::vector<ReactionCase> cases{
      {"the middle draw is the median", 0.25, 1, 0.3, 0.4},
      {"one sigma up", 0.25, std::exp(-0.5), 0, 0.4 * std::exp(0.25)},
      {"one sigma down", 0.25, std::exp(-0.5), 0.5, 0.4 * std::exp(-0.25)},
      {"far out above is held at three sigma", 0.25, std::exp(-8), 0, 0.4 * std::exp(0.75)},
      {"far out below is held at three sigma", 0.25, std::exp(-8), 0.5, 0.4 * std::exp(-0.75)},
      {"a zero draw is far out, not infinite", 0.25, 0, 0, 0.4 * std::exp(0.75)},
      {"no spread: always the median", 0, std::exp(-0.5), 0, 0.4},
  };
  for (const ReactionCase& c : cases) {
    EXPECT_NEAR(Sight::ReactionSeconds(0.4, c.spread, c.u1, c.u2), c.seconds, 1e-9) << c.what;
  }
}

// The frame at which each of many things, first seen together, may be acted on.
std::vector<int64_t> ReadyAfter(double spread, uint32_t seed) {
  eng::HeadlessGame game({{"Empty", [](eng::World&) {}}});
  game.Start();
  game.StepFrames(1);
  std::vector<const eng::Object*> things;
  for (int i = 0; i < 201; ++i) things.push_back(&game.world().CreateObject("Face"));
  Sight sight(game.world(), 1, 1);
  sight.SetHumanLimits(0.4, 9, spread, seed);
  const int64_t seen = game.world().frameCount();
  std::vector<int64_t> ready(things.size(), -1);
  for (int frame = 0; frame <= 60; ++frame, game.StepFrames(1)) {
    for (size_t i = 0; i < things.size(); ++i) {
      if (ready[i] < 0 && sight.Ready(things[i])) ready[i] = game.world().frameCount() - seen;
    }
  }
  return ready;
}

TEST(SightReadyTest, WithASpreadEachThingDrawsItsOwnReactionFromTheSeed) {
  std::vector<int64_t> frames = ReadyAfter(0.25, 7);
  EXPECT_EQ(frames, ReadyAfter(0.25, 7));  // the same play, the same reactions
  EXPECT_NE(frames, ReadyAfter(0.25, 8));
  std::sort(frames.begin(), frames.end());
  // Half above 0.4 s, half below; none quicker or slower than three sigma (0.19 s to 0.85 s).
  EXPECT_EQ(frames[frames.size() / 2], 24);
  EXPECT_GE(frames.front(), 11);
  EXPECT_LE(frames.back(), 51);
  // Spread out, not a few values: a quarter of them at least 3 frames from the median.
  EXPECT_LE(frames[frames.size() / 4], 21);
  EXPECT_GE(frames[frames.size() * 3 / 4], 27);
  // Without a spread every one waits the same.
  const std::vector<int64_t> fixed = ReadyAfter(0, 7);
  EXPECT_TRUE(std::all_of(fixed.begin(), fixed.end(), [](int64_t f) { return f == 24; }));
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

// Each player at each level: how many of three plays it must win. The typical player (every
// decision at the median reaction time) wins them all; the one whose reaction times vary as a
// person's do may lose one where a level is tight, never every one. Either way no level may give a
// decision more time than the level before it.
struct FairnessCase {
  const char* player;
  double reactionSpread;
  int winsOfThree;
};

void PrintTo(const FairnessCase& c, std::ostream* out) { *out << c.player; }

class FairnessTest : public ::testing::TestWithParam<FairnessCase> {};

TEST_P(FairnessTest, EveryLevelIsWonAndNoLevelIsEasierThanTheOneBefore) {
  const FairnessCase& c = GetParam();
  const std::vector<FairnessCell> cells = MeasureFairness(GameScenes(), 3, {.reactionSpread = c.reactionSpread});
  ASSERT_EQ(cells.size(), (GameScenes().size() - 1) * 4);
  for (size_t i = 0; i < cells.size(); ++i) {
    const FairnessCell& cell = cells[i];
    SCOPED_TRACE(cell.scene + " level " + std::to_string(cell.level));
    EXPECT_EQ(cell.plays, 3);
    EXPECT_GE(cell.wins, c.winsOfThree);
    ASSERT_TRUE(cell.medianDecisionSeconds.has_value());
    EXPECT_GT(*cell.medianDecisionSeconds, 0);
    if (cell.level > 0) {
      EXPECT_LE(*cell.medianDecisionSeconds, *cells[i - 1].medianDecisionSeconds + 1e-9);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Players, FairnessTest,
                         ::testing::Values(FairnessCase{"typical", 0, 3}, FairnessCase{"varied", 0.25, 1}));

}  // namespace
}  // namespace autoplay
