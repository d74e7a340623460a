/*
 * Plays the Shredder through simulated touches, keys and single frames, and checks what a round
 * does with them. A test starts a practice round, steps past the start delay, usually prints known
 * years on the pile, then swipes left to shred or right to keep, and reads trigger counts, lamps,
 * sounds and log lines. Time is counted in frames at 60 per second, and the input helpers use up
 * frames themselves, so the exact timing checks subtract those. Many checks come in pairs, one
 * frame before an event and on the frame it is due.
 */
#include "minigames/shredder/Shredder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MiniGameRun.h"
#include "minigames/shredder/Newspaper.h"
#include "minigames/shredder/ShredderHints.h"
#include "minigames/shredder/ShredderScene.h"
#include "platform/gfx/Animator.h"
#include "platform/ui/Text.h"
#include "services/GPGSIds.h"
#include "services/GameSounds.h"

namespace minigame_test {
namespace {

// On the pile's lower half, clear of the year labels.
constexpr eng::Vec2 kOnPile{900, 150};
// High on the wall, where no paper lies.
constexpr eng::Vec2 kOnWall{960, 800};
// At 60 frames per second 3.3 s is 198 frames. Tests step exactly this many before the first input
// that should count.
constexpr int kStartDelayFrames = 198;  // 3.3 s
constexpr int kRulesFadeFrames = 18;    // 0.3 s
constexpr const char* kWon = "You won the minigame!";
constexpr const char* kFailed = "You failed the minigame!";

// Follows paper, Newspaper part and animator, giving null as soon as one link is absent.
eng::Animator* SheetAnimator(const eng::Ref<eng::Object>& paper) {
  Newspaper* parts = paper ? paper->GetComponent<Newspaper>() : nullptr;
  return parts ? parts->animator.get() : nullptr;
}

// Returns -1 when there is no animator, so a broken paper cannot pass a check that expects 0
// triggers.
int Triggers(const eng::Ref<eng::Object>& paper, const char* name) {
  eng::Animator* animator = SheetAnimator(paper);
  return animator ? animator->TriggerCount(name) : -1;
}

int PlayerTriggers(MiniGameRun& run, const char* name) {
  eng::Object* player = run.game.Find("/Player");
  auto* animator = player ? player->GetComponent<eng::Animator>() : nullptr;
  return animator ? animator->TriggerCount(name) : -1;
}

// Prints every paper with this year or an older one, so the pile's make-up is known.
void PrintYears(Shredder& game, bool current) {
  // Only the label's text is changed, on papers already dealt, so this has to run after the round
  // has started and before the swipe that is to be judged. Papers without a label are left as they
  // are.
  for (const auto& paper : game.pile) {
    if (eng::Text* label = Shredder::YearLabel(*paper)) {
      label->text = std::to_string(current ? game.currentYear : game.currentYear - 1);
    }
  }
}

// Down at from, one move of dx, up: the swipe lands in the second of the three frames stepped.
void Swipe(MiniGameRun& run, eng::Vec2 from, float dx) {
  run.game.TouchDown(from);
  run.game.StepFrames(1);
  run.game.TouchMove({from.x + dx, from.y});
  run.game.StepFrames(1);
  run.game.TouchUp({from.x + dx, from.y});
  run.game.StepFrames(1);
}

class ShredderTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so no round, log or sound count carries over
  // from one to the next.
  MiniGameRun run{"Shredder", BuildShredderScene};
};

// ---- sorting the pile ----------------------------------------------------------------------------

struct PileCase {
  // One way of sorting a uniform pile correctly. As all papers carry the same kind of year, the
  // same dx is right for each of them.
  const char* name;
  bool current;
  float dx;
  const char* paperTrigger;
  const char* playerTrigger;
  bool greenLamp;
  GameSound sound;
  // Frames from the swipe to its sound: 12 are 0.2 s, and 10 are a sixth of a second.
  int soundDelayFrames;
};

class ShredderPileTest : public ShredderTest, public ::testing::WithParamInterface<PileCase> {};

// The loop handles the papers one by one from the same spot, since the next paper is the top one
// once the last has gone. Handled papers stay in the pile vector, which is why their triggers can
// still be counted after the loop.
TEST_P(ShredderPileTest, SortingEveryPaperTheRightWayWinsAfterTheLastSwipe) {
  const PileCase& c = GetParam();
  Shredder* game = run.StartPractice<Shredder>();
  ASSERT_NE(game, nullptr);
  run.game.StepFrames(kStartDelayFrames);
  PrintYears(*game, c.current);
  const int papers = static_cast<int>(game->pile.size());
  ASSERT_EQ(papers, 5);  // level 0

  for (int i = 0; i < papers; ++i) {
    // Clip counts add up over the round, so each paper is measured against the count just before
    // its own swipe.
    const int soundsBefore = run.game.sounds().Count(GameSounds::Clip(c.sound));
    Swipe(run, kOnPile, c.dx);
    EXPECT_EQ(game->greenLight->activeSelf(), c.greenLamp) << "paper " << i;
    EXPECT_FALSE(game->redLight->activeSelf()) << "paper " << i;
    // The sound follows the swipe after its delay.
    run.game.StepFrames(c.soundDelayFrames - 2);
    // Swipe has used one frame of the delay and the step above uses all but one of the rest: for a
    // delay of 12 that is 1 + 10 = 11 frames, still silent. The next frame is the twelfth and must
    // bring the sound.
    EXPECT_EQ(run.game.sounds().Count(GameSounds::Clip(c.sound)), soundsBefore) << "paper " << i;
    run.game.StepFrames(1);
    EXPECT_EQ(run.game.sounds().Count(GameSounds::Clip(c.sound)), soundsBefore + 1) << "paper " << i;
    // The pause between papers is left out after the last one, so that the win can be timed from
    // that swipe.
    if (i + 1 < papers) run.game.StepFrames(20);
  }
  for (const auto& paper : game->pile) EXPECT_EQ(Triggers(paper, c.paperTrigger), 1);
  EXPECT_EQ(PlayerTriggers(run, c.playerTrigger), papers);

  // The last swipe was soundDelayFrames frames ago; the win comes 66 frames (1.1 s) after it.
  run.game.StepFrames(65 - c.soundDelayFrames);
  // With a sound delay of 12 the step above is 53 frames, and 12 + 53 = 65 is one short of the
  // win.
  EXPECT_EQ(run.LogCount(kWon), 0);
  run.game.StepFrames(1);
  EXPECT_EQ(run.LogCount(kWon), 1);
  EXPECT_EQ(run.LogCount(kFailed), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Piles, ShredderPileTest,
    ::testing::Values(PileCase{"AllCurrentSavedToTheRight", true, 120, Shredder::kSave, Shredder::kSave, false,
                               GameSound::PaperSwipe, 12},
                      PileCase{"AllOldShreddedToTheLeft", false, -120, Shredder::kShred, Shredder::kShred, true,
                               GameSound::Shredder, 10}),
    [](const auto& test) { return std::string(test.param.name); });

// ---- a wrong swipe -------------------------------------------------------------------------------

struct WrongCase {
  // One way of sorting a paper wrongly; the test uses -dx for the swipe that would have been
  // right.
  const char* name;
  bool current;
  float dx;
  const char* playerTrigger;
  // The two mistakes show differently: shredding a current paper lights the red lamp, while
  // keeping an old one leaves both lamps dark and knocks the pile.
  bool redLamp;
  bool pileKnocked;  // "lose_save" on every paper
};

class ShredderWrongSwipeTest : public ShredderTest, public ::testing::WithParamInterface<WrongCase> {};

// A wrong swipe decides the round at once but the loss is announced later. In between, a correct
// swipe and a key press must change nothing, and they must not shift the moment of the loss.
TEST_P(ShredderWrongSwipeTest, LosesAfterItsDelayAndTakesNoSwipeMeanwhile) {
  const WrongCase& c = GetParam();
  Shredder* game = run.StartPractice<Shredder>();
  ASSERT_NE(game, nullptr);
  run.game.StepFrames(kStartDelayFrames);
  PrintYears(*game, c.current);

  Swipe(run, kOnPile, c.dx);  // the wrong swipe, one frame ago
  EXPECT_EQ(game->redLight->activeSelf(), c.redLamp);
  EXPECT_FALSE(game->greenLight->activeSelf());
  EXPECT_EQ(PlayerTriggers(run, c.playerTrigger), 1);
  for (const auto& paper : game->pile) EXPECT_EQ(Triggers(paper, Shredder::kLoseSave), c.pileKnocked ? 1 : 0);

  run.game.StepFrames(30);
  Swipe(run, kOnPile, -c.dx);  // the next paper, the other way: would be right, but comes too late
  run.game.PressKey(c.dx < 0 ? "right" : "left");
  // The top paper is the last entry, so the one beneath it is at size - 2, index 3 in a pile of
  // five.
  const eng::Ref<eng::Object>& next = game->pile[game->pile.size() - 2];
  EXPECT_EQ(Triggers(next, Shredder::kShred), 0);
  EXPECT_EQ(Triggers(next, Shredder::kSave), 0);
  EXPECT_EQ(game->swipes, 1);

  // 1.8 s is 108 frames. Already spent are 1 since the wrong swipe, 30 waiting, 3 in the second
  // swipe and 2 in the key press; the final 1 stops short of the loss. That leaves 71 to step
  // here.
  run.game.StepFrames(108 - 1 - 30 - 3 - 2 - 1);
  EXPECT_EQ(run.LogCount(kFailed), 0);
  run.game.StepFrames(1);  // 1.8 s after the wrong swipe
  EXPECT_EQ(run.LogCount(kFailed), 1);
  EXPECT_EQ(run.LogCount(kWon), 0);
}

INSTANTIATE_TEST_SUITE_P(
    WrongSwipes, ShredderWrongSwipeTest,
    ::testing::Values(WrongCase{"ShreddingThisYearsPaper", true, -120, Shredder::kPlayerShredLose, true, false},
                      WrongCase{"KeepingAnOldPaper", false, 120, Shredder::kPlayerSaveLose, false, true}),
    [](const auto& test) { return std::string(test.param.name); });

// ---- the start delay -----------------------------------------------------------------------------

TEST_F(ShredderTest, NothingIsPickedOrSwipedDuringTheStartDelay) {
  Shredder* game = run.StartPractice<Shredder>();
  ASSERT_NE(game, nullptr);
  run.game.StepFrames(60);
  run.game.Tap(kOnPile);
  Swipe(run, kOnPile, -120);
  run.game.PressKey("right");
  // The 60 frames waited, 3 for the tap, 3 for the swipe and 2 for the key make 68, so 130 remain
  // of the 198.
  run.game.StepFrames(kStartDelayFrames - 60 - 3 - 3 - 2);  // exactly at the end of the delay

  EXPECT_FALSE(game->selectedPage);
  EXPECT_EQ(game->swipes, 0);
  EXPECT_EQ(run.LogCount("swipe left"), 0);
  for (const auto& paper : game->pile) {
    EXPECT_EQ(Triggers(paper, Shredder::kShred), 0);
    EXPECT_EQ(Triggers(paper, Shredder::kSave), 0);
  }
  // The tap made during the delay picked nothing, so a key now handles no paper either.
  run.game.PressKey("left");
  EXPECT_EQ(game->swipes, 0);
  // The logged line shows that the key was read this time, so the unchanged swipe count comes from
  // having no paper picked and not from input still being blocked.
  EXPECT_EQ(run.LogCount("swipe left"), 1);

  // Once the delay is over the same swipe works.
  Swipe(run, kOnPile, -120);
  EXPECT_EQ(game->swipes, 1);
  // No years were printed, so this checks the direction of the swipe and not whether the sorting
  // was right.
  EXPECT_EQ(Triggers(game->pile.back(), Shredder::kShred), 1);
}

// ---- picking -------------------------------------------------------------------------------------

struct LaterSwipeCase {
  const char* name;
  const char* key;  // nullptr: a swipe that starts on the wall
  // Unused, and 0, in the cases that press a key.
  float dx;
  const char* paperTrigger;
};

class ShredderPickTest : public ShredderTest, public ::testing::WithParamInterface<LaterSwipeCase> {};

// Picking and swiping are separate steps: the tap selects the top paper, the selection outlives
// the ten idle frames, and a later swipe or arrow key uses it up.
TEST_P(ShredderPickTest, ATappedPaperIsHandledByALaterSwipeFromElsewhere) {
  const LaterSwipeCase& c = GetParam();
  Shredder* game = run.StartPractice<Shredder>();
  ASSERT_NE(game, nullptr);
  run.game.StepFrames(kStartDelayFrames);
  run.game.Tap(kOnPile);
  ASSERT_EQ(game->selectedPage.get(), game->pile.back().get());
  run.game.StepFrames(10);

  if (c.key) {
    run.game.PressKey(c.key);
  } else {
    // The wall holds no paper, so this touch picks nothing itself and only the earlier tap can
    // supply the paper.
    Swipe(run, kOnWall, c.dx);
  }
  EXPECT_EQ(Triggers(game->pile.back(), c.paperTrigger), 1);
  EXPECT_EQ(game->swipes, 1);
  EXPECT_FALSE(game->selectedPage);
  // Writing i + 1 < size keeps the unsigned arithmetic from wrapping on an empty pile, and leaves
  // out the top paper, which was the one handled.
  for (size_t i = 0; i + 1 < game->pile.size(); ++i) {
    EXPECT_EQ(Triggers(game->pile[i], Shredder::kShred) + Triggers(game->pile[i], Shredder::kSave), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(LaterSwipes, ShredderPickTest,
                         ::testing::Values(LaterSwipeCase{"SwipeLeftOnTheWall", nullptr, -150, Shredder::kShred},
                                           LaterSwipeCase{"SwipeRightOnTheWall", nullptr, 150, Shredder::kSave},
                                           LaterSwipeCase{"LeftArrow", "left", 0, Shredder::kShred},
                                           LaterSwipeCase{"RightArrow", "right", 0, Shredder::kSave}),
                         [](const auto& test) { return std::string(test.param.name); });

// Once the clock has run out the round is over: nothing under the results screen reacts any more
// (swipes start clear of the results screen's buttons).
struct LateInputCase {
  const char* name;
  std::function<void(MiniGameRun&)> act;
};

class ShredderAfterTimeUpTest : public ShredderTest, public ::testing::WithParamInterface<LateInputCase> {};

// Lets the clock run out with a paper still picked, then applies one late input and expects no
// swipe, sound or player trigger.
TEST_P(ShredderAfterTimeUpTest, TakesNoMoreInput) {
  Shredder* game = run.StartPractice<Shredder>();
  ASSERT_NE(game, nullptr);
  run.game.StepFrames(kStartDelayFrames);
  // Without a picked paper a late key or wall swipe would leave the count at 0 anyway, and the
  // test would prove nothing.
  run.game.TouchDown(kOnPile);  // a paper picked before the clock ran out
  run.game.StepFrames(1);
  run.game.TouchUp(kOnPile);
  ASSERT_GE(run.StepUntil([&] { return run.LogCount(kFailed) == 1; }, 2000), 0);
  // Taken after the loss, so that sounds played up to then are not blamed on the late input.
  const size_t sounds = run.game.world().recordingAudio().played().size();

  GetParam().act(run);
  // 30 frames outlast the sound delays of 10 and 12, so a sound set off by the late input would
  // have been heard by now.
  run.game.StepFrames(30);
  EXPECT_EQ(game->swipes, 0);
  EXPECT_EQ(run.game.world().recordingAudio().played().size(), sounds);
  EXPECT_EQ(PlayerTriggers(run, Shredder::kShred) + PlayerTriggers(run, Shredder::kSave), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ShredderAfterTimeUpTest,
    ::testing::Values(LateInputCase{"SwipeLeft", [](MiniGameRun& r) { Swipe(r, kOnWall, -120); }},
                      LateInputCase{"SwipeRight", [](MiniGameRun& r) { Swipe(r, kOnWall, 120); }},
                      LateInputCase{"LeftArrow", [](MiniGameRun& r) { r.game.PressKey("left"); }},
                      LateInputCase{"RightArrow", [](MiniGameRun& r) { r.game.PressKey("right"); }}),
    [](const auto& test) { return std::string(test.param.name); });

// The cues a new player needs: "Go!" when swipes start counting, the papers left, and the tick on
// the paper that was handled rather than on the one under it.
TEST_F(ShredderTest, CuesTheStartCountsThePapersLeftAndMarksTheHandledPaper) {
  Shredder* game = run.StartPractice<Shredder>();
  ASSERT_NE(game, nullptr);
  eng::Object* cuesHolder = run.game.Find("/ShredderCanvas/Cues");
  ShredderHints* cues = cuesHolder ? cuesHolder->GetComponent<ShredderHints>() : nullptr;
  ASSERT_NE(cues, nullptr);
  EXPECT_FALSE(cues->go->activeSelf());
  EXPECT_FALSE(cues->papersLeft->activeSelf());
  run.game.StepFrames(kStartDelayFrames + 1);
  EXPECT_TRUE(cues->go->activeSelf());
  // The count comes once the rules have faded (0.3 s), not over them.
  EXPECT_FALSE(cues->papersLeft->activeSelf());
  run.game.StepFrames(kRulesFadeFrames + 1);
  EXPECT_TRUE(cues->papersLeft->activeSelf());
  EXPECT_EQ(cues->papersLeftText->text, "5 papers left");

  PrintYears(*game, false);
  // Both papers are held before the swipe, so the checks below name the same papers whatever the
  // swipe does to the pile.
  const eng::Ref<eng::Object> handled = game->pile.back();
  const eng::Ref<eng::Object> next = game->pile[game->pile.size() - 2];
  Swipe(run, kOnPile, -120);
  // The old papers printed above make the left swipe correct; the count drops from 5 to 4 within
  // the swipe's own frames.
  EXPECT_EQ(cues->papersLeftText->text, "4 papers left");
  EXPECT_TRUE(handled->GetComponent<Newspaper>()->rightMark->activeSelf());
  EXPECT_FALSE(next->GetComponent<Newspaper>()->rightMark->activeSelf());
  EXPECT_FALSE(next->GetComponent<Newspaper>()->wrongMark->activeSelf());
}

// ---- the time traveler step ----------------------------------------------------------------------

TEST_F(ShredderTest, TimeTravelerStepIsCountedOncePerPlayAfterTheDelayAlsoOnALoss) {
  auto steps = [&] { return run.client.Count("IncrementAchievement", std::string(GPGSIds::achievement_time_traveler)); };
  Shredder* game = run.StartPractice<Shredder>();
  ASSERT_NE(game, nullptr);
  run.game.StepFrames(kStartDelayFrames - 1);
  EXPECT_EQ(steps(), 0);
  run.game.StepFrames(1);
  EXPECT_EQ(steps(), 1);

  PrintYears(*game, true);
  Swipe(run, kOnPile, -120);  // wrong
  ASSERT_GE(run.StepUntil([&] { return run.LogCount(kFailed) == 1; }, 200), 0);
  run.game.StepFrames(60);
  EXPECT_EQ(steps(), 1);

  const eng::Ref<Shredder> first(game);
  run.manager()->PracticePlayAgain();
  ASSERT_GE(run.StepUntil(
                [&] {
                  Shredder* next = run.miniGame<Shredder>();
                  // Waits until the first game is gone and the manager has taken on its successor.
                  // Otherwise the old instance could satisfy the check, and the delay below would
                  // be counted from the wrong moment.
                  return !first && next && run.manager()->currentMiniGame.get() == next;
                },
                120),
            0);
  run.game.StepFrames(kStartDelayFrames - 1);
  EXPECT_EQ(steps(), 1);
  run.game.StepFrames(1);
  EXPECT_EQ(steps(), 2);
}

// Uses TEST and builds its own run, because the fixture's run is made with the default services.
TEST(ShredderServicesTest, MissingServicesAreLoggedAndSkipped) {
  MiniGameRun run("Shredder", BuildShredderScene, {.audio = false, .gameService = false, .wallet = false});
  Shredder* game = run.StartPractice<Shredder>();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(run.LogCount("No skins loaded (/WalletService is missing): the hand keeps skin 0"), 1);
  run.game.StepFrames(kStartDelayFrames);
  EXPECT_EQ(run.LogCount("No /GooglePlayServices: the time traveler step is not reported"), 1);
  Swipe(run, kOnPile, -120);
  EXPECT_EQ(game->swipes, 1);
  // Swipe returns one frame after the swipe, so the message must be there before a sound's delay
  // of 10 or 12 frames has passed.
  EXPECT_EQ(run.LogCount("No /AudioPlayer: a sound of Shredder is skipped"), 1);
}

}  // namespace
}  // namespace minigame_test
