/*
 * Plays the news-cast scene by touch and checks how a show goes live and what it leaves behind.
 * Most tests start a practice round, drag the slider knobs or press the live sign, and then step
 * frames until the log holds a result. The log lines count results, while the scene's own objects
 * show what the player would see. Each test builds its own run, so no state passes from one to the
 * next.
 */
#include "minigames/news_cast/NewsCast.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "MiniGameRun.h"
#include "minigames/news_cast/NewsCastScene.h"
#include "minigames/news_cast/StudioFader.h"
#include "platform/gfx/Animator.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace minigame_test {
namespace {

constexpr const char* kWon = "You won the minigame!";
constexpr const char* kFailed = "You failed the minigame!";
// A result 2 s after going live, at 60 frames a second.
constexpr int kEndFrames = 120;

// Both outcomes are added up, so 0 means still waiting and a second result of either kind shows as
// 2.
int Results(MiniGameRun& run) { return run.LogCount(kWon) + run.LogCount(kFailed); }

eng::Vec2 Centre(const eng::Object& o) { return o.GetComponent<eng::RectTransform>()->ScreenCenter(); }

// Where the knob stands for a whole-number value: the knob travels over its parent's box.
eng::Vec2 StopPoint(const eng::Slider& slider, int value) {
  // On a range of 1 to 3, value 2 gives a share of 0.5, the middle of the track; the lowest value
  // gives its left edge.
  const eng::Rect track = slider.handleRect->parent()->GetComponent<eng::RectTransform>()->ScreenRect();
  const float share = (static_cast<float>(value) - slider.minValue) / (slider.maxValue - slider.minValue);
  return {track.x + track.width * share, track.center().y};
}

// A finger takes the knob and slides it to the value's stop.
void DragTo(MiniGameRun& run, eng::Slider& slider, int value) {
  run.game.Drag(Centre(*slider.handleRect), StopPoint(slider, value), 8);
}

int Target(const NewsCast& game, size_t i) { return static_cast<int>(game.targetValues[i]); }

// Every slider to its target, then slider `off` (if any) one stop away from it.
void SetSliders(MiniGameRun& run, NewsCast& game, int off = -1) {
  for (size_t i = 0; i < game.sliders.size(); ++i) {
    int value = Target(game, i);
    // The miss stays within 1 to 3: a target of 1 becomes 2, 2 becomes 3, and 3 goes down to 2.
    // With off at -1 no index matches, so every slider lands on its target.
    if (static_cast<int>(i) == off) value = value == 3 ? 2 : value + 1;
    DragTo(run, *game.sliders[i], value);
  }
}

// A press of the sign: down in one frame, up in the next (the click lands in that frame).
void PressSign(MiniGameRun& run, NewsCast& game) {
  const eng::Vec2 at = Centre(game.liveButton->object());
  run.game.TouchDown(at);
  run.game.StepFrames(1);
  run.game.TouchUp(at);
  run.game.StepFrames(1);
}

// Looked up afresh at each call and null once the player object is gone, which is the case after a
// result.
eng::Animator* PlayerAnimator(MiniGameRun& run) {
  eng::Object* player = run.game.Find("/Player");
  return player ? player->GetComponent<eng::Animator>() : nullptr;
}

// A missing label gives a text that no target can equal, so the comparison fails with a readable
// message instead of a null access.
std::string TargetText(const eng::Slider& slider) {
  const StudioFader* parts = slider.object().GetComponent<StudioFader>();
  return parts && parts->targetLabel ? parts->targetLabel->text : "(no label)";
}

// ---- going live ---------------------------------------------------------------------------------

struct LiveCase {
  // Used as the test's name, so it must be unique and hold only letters and digits.
  const char* name;
  int off;         // the slider left off its target, -1 for none
  bool pressSign;  // or let the clock run out
  bool win;
};

class NewsCastLiveTest : public ::testing::TestWithParam<LiveCase> {};

// Follows one show through three stages: the sliders before going live, the state right after it,
// and the result about 120 frames later.
TEST_P(NewsCastLiveTest, TheSlidersDecideTwoSecondsAfterGoingLive) {
  const LiveCase& c = GetParam();
  MiniGameRun run("NewsCast", BuildNewsCastScene);
  NewsCast* game = run.StartPractice<NewsCast>();
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->sliders.size(), 4u);
  SetSliders(run, *game, c.off);
  // Checks that the drags landed as planned, so a missed drag can't be mistaken for a wrong
  // verdict of the game.
  for (size_t i = 0; i < game->sliders.size(); ++i) {
    const bool shouldMatch = static_cast<int>(i) != c.off;
    EXPECT_EQ(game->sliders[i]->value() == game->targetValues[i], shouldMatch) << "slider " << i;
  }
  ASSERT_FALSE(game->ended);

  if (c.pressSign) {
    PressSign(run, *game);
  } else {
    // The clock moves 0.01 s a frame, so 800 frames cover a limit of 8 s, with 60 to spare.
    ASSERT_GE(run.StepUntil([&] { return run.LogCount("Time is up!") > 0; }, 8 * 100 + 60), 0);
  }
  ASSERT_TRUE(game->ended);
  EXPECT_EQ(Results(run), 0) << "the result waits 2 s";
  ASSERT_NE(PlayerAnimator(run), nullptr);
  // The throw is triggered on going live, ahead of the logged result, and only when all sliders
  // match.
  EXPECT_EQ(PlayerAnimator(run)->WasTriggered(NewsCast::kThrow), c.win);
  for (const auto& slider : game->sliders) EXPECT_FALSE(slider->interactable);

  const int frames = run.StepUntil([&] { return Results(run) > 0; }, 3 * 60);
  EXPECT_NEAR(frames, kEndFrames, 1);
  EXPECT_EQ(run.LogCount(c.win ? kWon : kFailed), 1);
  EXPECT_EQ(game->lossReason(), c.win ? "" : NewsCast::kOffMark);
  EXPECT_EQ(run.game.Find("/Player"), nullptr);
  // Another 180 frames would bring out a second result, for instance from a clock that went on
  // after the press.
  run.game.StepFrames(3 * 60);
  EXPECT_EQ(Results(run), 1);
}

// Covers the first, the last and a middle slider being off, so a check that skips an end of the
// list would show up. Both ways of going live appear with a win and with a loss.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, NewsCastLiveTest,
    ::testing::Values(LiveCase{"AllOnTargetAndPressedThrowsAndWins", -1, true, true},
                      LiveCase{"FirstSliderOffAndPressedFails", 0, true, false},
                      LiveCase{"LastSliderOffAndPressedFails", 3, true, false},
                      LiveCase{"AllOnTargetAtTimeUpWins", -1, false, true},
                      LiveCase{"OneOffAtTimeUpFails", 2, false, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(NewsCastTest, TheLitSignBlinksAndTakesNoSecondPressNorDoTheSliders) {
  MiniGameRun run("NewsCast", BuildNewsCastScene);
  NewsCast* game = run.StartPractice<NewsCast>();
  ASSERT_NE(game, nullptr);
  eng::Object& sign = game->liveButton->object();
  // Taken while the sign still shows, for the second tap further down.
  const eng::Vec2 signAt = Centre(sign);
  PressSign(run, *game);
  EXPECT_FALSE(game->liveButton->interactable);
  EXPECT_EQ(game->liveLabel->text, "LIVE");

  // 0.3 s off, 0.3 s on; the early press leaves the clock running but the sign says "LIVE".
  // Sampled mid-way through each 0.3 s phase.
  std::vector<bool> shown;
  // A phase is 18 frames at 60 a second. Starting 9 frames in, the samples fall at frames 9, 27,
  // 45 and 63, away from the switches at 18, 36 and 54, where one frame of drift could flip the
  // answer.
  run.game.StepFrames(9);
  for (int step = 0; step < 4; ++step) {
    shown.push_back(sign.activeSelf());
    EXPECT_EQ(game->liveLabel->text, "LIVE") << "step " << step;
    run.game.StepFrames(18);
  }
  EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true}));

  eng::Slider& first = *game->sliders[0];
  const float before = first.value();
  // Aims at a value other than the present one: 1 goes to 3, while 2 and 3 go to 1. A slider that
  // still took the drag would therefore change.
  DragTo(run, first, before == 1 ? 3 : 1);
  EXPECT_EQ(first.value(), before);
  // The tap has to meet a visible sign to prove anything. 20 frames outlast one dark phase of 18.
  run.StepUntil([&] { return sign.activeSelf(); }, 20);
  run.game.Tap(signAt);
  run.game.StepFrames(3 * 60);
  EXPECT_EQ(Results(run), 1);
}

// ---- set-up -------------------------------------------------------------------------------------

TEST(NewsCastTest, TargetsAndStartingValuesAreOneTwoOrThreeAndTheLabelsReadFiftyTimesThat) {
  std::set<int> targetsSeen;
  // Eight seeds with four sliders each give 32 draws, enough for the set at the end to hold all
  // three targets. A draw that never reached 3, say, would pass the range check but fail there.
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    MiniGameRun run("NewsCast", BuildNewsCastScene, {.seed = seed});
    NewsCast* game = run.StartPractice<NewsCast>();
    ASSERT_NE(game, nullptr);
    for (size_t i = 0; i < game->sliders.size(); ++i) {
      const int target = Target(*game, i);
      const float value = game->sliders[i]->value();
      EXPECT_TRUE(target >= 1 && target <= 3) << "seed " << seed << " slider " << i << " target " << target;
      // Exact comparison also rejects values between the stops, such as 1.5.
      EXPECT_TRUE(value == 1 || value == 2 || value == 3) << "seed " << seed << " slider " << i << " value " << value;
      EXPECT_EQ(TargetText(*game->sliders[i]), std::to_string(target * 50)) << "seed " << seed << " slider " << i;
      EXPECT_TRUE(game->sliders[i]->interactable);
      targetsSeen.insert(target);
    }
  }
  EXPECT_EQ(targetsSeen, (std::set<int>{1, 2, 3}));
}

// The level's limit itself is in the table of every mini-game's levels.
TEST(NewsCastTest, TheCountdownStartsFromTheTimeLimitAndCountsDownEachClockSecond) {
  MiniGameRun run("NewsCast", BuildNewsCastScene);
  NewsCast* game = run.StartPracticeAtLevel<NewsCast>(1);
  ASSERT_NE(game, nullptr);
  // The label texts below count from 5, so the test stops here if the level has another limit.
  ASSERT_EQ(game->timeLimit, 5);
  EXPECT_EQ(game->liveLabel->text, "LIVE IN 5");
  // One clock second takes about 100 frames, so 200 leave ample room.
  run.StepUntil([&] { return run.manager()->timeUsed >= 1.0f; }, 200);
  EXPECT_EQ(game->liveLabel->text, "LIVE IN 4");
}

TEST(NewsCastTest, TheLastHalfSecondStillReadsOneUntilTheShowGoesLive) {
  MiniGameRun run("NewsCast", BuildNewsCastScene);
  NewsCast* game = run.StartPracticeAtLevel<NewsCast>(3);
  ASSERT_NE(game, nullptr);
  // This late in the round, a count rounded to the nearest second would already read 0; the label
  // must hold at 1 until the show is live.
  ASSERT_GE(run.StepUntil([&] { return run.manager()->timeUsed > 2.6f; }, 400), 0);
  EXPECT_FALSE(game->ended);
  EXPECT_EQ(game->liveLabel->text, "LIVE IN 1");
  ASSERT_GE(run.StepUntil([&] { return game->ended; }, 100), 0);
  EXPECT_EQ(game->liveLabel->text, "LIVE");
}

// ---- the scroll bar and the sliders' floor --------------------------------------------------------

TEST(NewsCastTest, TheScrollBarCreepsOnWhilePausedAndAfterTheResultUntilItsEnd) {
  MiniGameRun run("NewsCast", BuildNewsCastScene);
  NewsCast* game = run.StartPracticeAtLevel<NewsCast>(3);
  ASSERT_NE(game, nullptr);
  eng::Scrollbar& bar = *game->scrollbar;
  // The bar moves 0.002 a frame, so ten frames give 0.02. Measuring the difference makes the check
  // independent of where the bar stands.
  auto advancesOverTenFrames = [&] {
    const float before = bar.value;
    run.game.StepFrames(10);
    return bar.value - before;
  };
  EXPECT_NEAR(advancesOverTenFrames(), 0.02f, 1e-4f);
  run.manager()->PauseGame(true);
  EXPECT_NEAR(advancesOverTenFrames(), 0.02f, 1e-4f);
  run.manager()->PauseGame(false);

  PressSign(run, *game);
  ASSERT_GE(run.StepUntil([&] { return Results(run) > 0; }, 3 * 60), 0);
  // Near its end the bar would stop short of a full 0.02, so the next check needs this room.
  ASSERT_LT(bar.value, 0.9f);
  EXPECT_NEAR(advancesOverTenFrames(), 0.02f, 1e-4f);
  // 600 frames at 0.002 make 1.2, more than the whole bar, so it must have stopped at exactly 1.
  run.game.StepFrames(10 * 60);
  EXPECT_EQ(bar.value, 1.0f);
}

TEST(NewsCastTest, ASliderThatReachesZeroIsLiftedToOne) {
  MiniGameRun run("NewsCast", BuildNewsCastScene);
  NewsCast* game = run.StartPractice<NewsCast>();
  ASSERT_NE(game, nullptr);
  // The scene's range starts at 1; a board whose range starts at 0 must still never submit 0.
  eng::Slider& slider = *game->sliders[1];
  // With the floor at 0, the stop for 0 is the left end of the track, and the drag can really ask
  // for that value. The frame in between comes before DragTo reads the knob's place.
  slider.minValue = 0;
  run.game.StepFrames(1);
  DragTo(run, slider, 0);
  EXPECT_EQ(slider.value(), 1);
}

// ---- the anchor's skin ------------------------------------------------------------------------------

struct HandCase {
  int skin;
  // Positive moves the hands down, negative up: -0.34 raises them by 0.34.
  float lowered;  // the skin's door-game offset, in units
};

class NewsCastHandTest : public ::testing::TestWithParam<HandCase> {};

TEST_P(NewsCastHandTest, HandsMoveByTheSkinsDoorGameOffset) {
  // Returns plain numbers because the hands are gone with the run when the lambda ends. ASSERT
  // macros can't be used in a function that returns a value, so a failed start gives an empty
  // list, which the size checks catch.
  auto handHeights = [](int skin) {
    // The skin is equipped only when the wallet is built; activeSkin alone would just store a
    // number.
    MiniGameRun run("NewsCast", BuildNewsCastScene, {.wallet = true, .activeSkin = skin});
    NewsCast* game = run.StartPractice<NewsCast>();
    if (!game) return std::vector<float>{};
    return std::vector<float>{game->leftHand->object().localPosition.y, game->rightHand->object().localPosition.y};
  };
  const std::vector<float> plain = handHeights(0);
  const std::vector<float> dressed = handHeights(GetParam().skin);
  ASSERT_EQ(plain.size(), 2u);
  ASSERT_EQ(dressed.size(), 2u);
  // Subtracting from skin 0 cancels the hands' own height in the scene and leaves the offset
  // alone.
  for (size_t i = 0; i < 2; ++i) EXPECT_NEAR(plain[i] - dressed[i], GetParam().lowered, 1e-4f) << "hand " << i;
}

// Two skins lower the hands, one raises them, and one with offset 0 must leave them where they
// are.
INSTANTIATE_TEST_SUITE_P(Skins, NewsCastHandTest,
                         ::testing::Values(HandCase{4, 0.60f}, HandCase{1, -0.34f}, HandCase{15, 0.07f},
                                           HandCase{9, 0}),
                         [](const auto& test) { return "Skin" + std::to_string(test.param.skin); });

}  // namespace
}  // namespace minigame_test
