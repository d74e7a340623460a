// Every round teaches: its instruction shows as it starts, and its result names why it was lost and
// what the lesson was, in the mini-game's words from content/.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/minigames/MiniGameRun.h"
#include "minigames/dont_share/DontShare.h"
#include "minigames/dont_share/DontShareScene.h"
#include "minigames/shredder/Shredder.h"
#include "minigames/shredder/ShredderScene.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/GameManager.h"
#include "run/InstructionCaption.h"
#include "run/ResultsWords.h"
#include "run/Teaching.h"

namespace minigame_test {
namespace {

// Plays Shredder and DontShare rounds to an ending with simulated touches, keys or plain waiting,
// then compares the screen with the words Teaching loads for the same scene. The parameterised
// cases pair one way of ending a round with the reason key expected on the results screen, while
// the lesson is expected after a win as well as a loss. The remaining tests follow the instruction
// caption from its first frame and check when the escape key may pause. Input helpers step frames
// themselves, so a caller need not add any for the input to be seen.
constexpr int kShredderStartFrames = 198;  // swipes count after 3.3 s

// Gives an empty string for a missing label and for one hidden by itself or by a parent, so a
// comparison with "" means nothing is visible to the player.
std::string Shown(const eng::Ref<eng::Text>& label) {
  return label && label->object().activeInHierarchy() ? label->text : std::string();
}

// Gives all labelled papers the same year, so the outcome of a swipe does not depend on which
// paper lies on top. Papers without a year label are skipped.
void PrintEveryYear(Shredder& game, bool current) {
  for (const auto& paper : game.pile) {
    if (eng::Text* label = Shredder::YearLabel(*paper)) {
      label->text = std::to_string(current ? game.currentYear : game.currentYear - 1);
    }
  }
}

// Touch-down, move and lift-off each get their own frame, so the drag is spread over separate
// updates. The sign of dx picks the side: -120 goes from x 900 to 780, 120 goes to 1020.
void SwipePile(MiniGameRun& run, float dx) {
  const eng::Vec2 onPile{900, 150};
  run.game.TouchDown(onPile);
  run.game.StepFrames(1);
  run.game.TouchMove({onPile.x + dx, onPile.y});
  run.game.StepFrames(1);
  run.game.TouchUp({onPile.x + dx, onPile.y});
  run.game.StepFrames(1);
}

// A failed ASSERT here leaves just this helper; the calling test runs on with the failure
// recorded.
void WaitForTimeUp(MiniGameRun& run) { ASSERT_GE(run.StepUntil([&] { return run.LogCount("Time is up!") > 0; }, 2000), 0); }

struct LossCase {
  const char* name;
  std::string scene;
  std::function<void(eng::World&)> build;
  std::function<void(MiniGameRun&)> play;
  bool win;
  std::string reasonKey;  // empty: no reason shown
};

class ResultReasonTest : public ::testing::TestWithParam<LossCase> {};

TEST_P(ResultReasonTest, NamesHowTheRoundWasLostAndAlwaysTheLesson) {
  const LossCase& c = GetParam();
  MiniGameRun run(c.scene, c.build);
  ASSERT_NE(run.StartPractice<MiniGame>(), nullptr);
  c.play(run);
  ASSERT_GE(run.StepUntil([&] { return run.LogCount(c.win ? "You won the minigame!" : "You failed the minigame!") == 1; },
                          300),
            0);
  const Teaching teaching = Teaching::Load(c.scene);
  ResultsWords* words = run.manager()->resultsWords.get();
  ASSERT_NE(words, nullptr);
  // An empty key expects no visible reason and skips the lookup in the teaching words.
  EXPECT_EQ(Shown(words->reason), c.reasonKey.empty() ? "" : teaching.Reason(c.reasonKey));
  EXPECT_EQ(Shown(words->lesson), teaching.lesson);
  // Needed beside the comparison above, which would also pass if the loaded lesson were empty and
  // nothing showed.
  EXPECT_FALSE(Shown(words->lesson).empty());
  // The outcome reads at a glance: a lost round has its own backdrop.
  EXPECT_EQ(words->backdrop->sprite, c.win ? words->wonBackdrop : words->lostBackdrop);
  // The headline and the lives of practice.
  EXPECT_EQ(run.manager()->afterGameInfo->text, c.win ? "Good job!" : "Ouch!");
  EXPECT_EQ(Shown(words->subline), "Practice");
  EXPECT_FALSE(words->lives->activeSelf());
}

void ShredderWrong(MiniGameRun& run, bool current, float dx) {
  // At 60 frames a second, 198 frames are 3.3 s. A swipe made sooner would not count, and the
  // round would end for another reason than the case names.
  run.game.StepFrames(kShredderStartFrames);
  if (Shredder* game = run.miniGame<Shredder>()) PrintEveryYear(*game, current);
  SwipePile(run, dx);
}

void TapShare(MiniGameRun& run) {
  DontShare* game = run.miniGame<DontShare>();
  // Also checks that the first control is set, since the tap position is read from its object.
  ASSERT_TRUE(game && !game->controls.empty() && game->controls.front());
  run.game.Tap(game->controls.front()->object().GetComponent<eng::RectTransform>()->ScreenCenter());
}

// The Shredder pairs show the directions: swiping left shreds, which is wrong for a paper of this
// year, and swiping right keeps, which is wrong for an old one. Running out of time loses Shredder
// but wins DontShare, so that last case has no reason key.
INSTANTIATE_TEST_SUITE_P(
    Rounds, ResultReasonTest,
    ::testing::Values(
        LossCase{"ShredderTimeUp", "Shredder", BuildShredderScene, WaitForTimeUp, false, "timeUp"},
        LossCase{"ShredderShreddedThisYear", "Shredder", BuildShredderScene,
                 [](MiniGameRun& r) { ShredderWrong(r, true, -120); }, false, Shredder::kShreddedNew},
        LossCase{"ShredderKeptAnOldOne", "Shredder", BuildShredderScene,
                 [](MiniGameRun& r) { ShredderWrong(r, false, 120); }, false, Shredder::kKeptOld},
        LossCase{"DontShareShared", "DontShare", BuildDontShareScene, TapShare, false, DontShare::kShared},
        LossCase{"DontShareHeldBack", "DontShare", BuildDontShareScene, WaitForTimeUp, true, ""}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(InstructionCaptionTest, ShowsInTheFirstFrameOfTheRoundAndIsGoneByItsEnd) {
  MiniGameRun run("DontShare", BuildDontShareScene);
  ASSERT_NE(run.StartPractice<DontShare>(), nullptr);
  InstructionCaption* caption = run.manager()->instructionCaption.get();
  ASSERT_NE(caption, nullptr);
  // Checked before this test steps any frame of its own, so a caption that appears late fails.
  EXPECT_TRUE(caption->shown());
  EXPECT_EQ(caption->label->text, Teaching::Load("DontShare").instruction);
  WaitForTimeUp(run);
  EXPECT_FALSE(caption->shown());
}

TEST(InstructionCaptionTest, LeavesAtThePlayersFirstTapWithoutHoldingTheClock) {
  MiniGameRun run("Shredder", BuildShredderScene);
  ASSERT_NE(run.StartPractice<Shredder>(), nullptr);
  InstructionCaption* caption = run.manager()->instructionCaption.get();
  const float clockAtStart = run.manager()->timeUsed;
  run.game.StepFrames(10);
  // Still shown after 10 frames, so it is the tap below that removes it and not the passing of
  // time.
  EXPECT_TRUE(caption->shown());
  EXPECT_GT(run.manager()->timeUsed, clockAtStart);  // the round runs underneath
  run.game.Tap({960, 600});
  run.game.StepFrames(1);
  EXPECT_FALSE(caption->shown());
}

TEST(PauseKeyTest, EscapePausesARoundInPlayAndASecondPressResumes) {
  MiniGameRun run("Shredder", BuildShredderScene);
  ASSERT_NE(run.StartPractice<Shredder>(), nullptr);
  GameManager* m = run.manager();
  // The key is released and a frame stepped after each press, so the next call counts as a new
  // press and not as a key still held.
  auto press = [&] {
    run.game.KeyDown("escape");
    run.game.StepFrames(1);
    run.game.KeyUp("escape");
    run.game.StepFrames(1);
  };
  press();
  EXPECT_TRUE(m->gamePaused);
  EXPECT_TRUE(m->pauseScreen->activeSelf());
  press();
  EXPECT_FALSE(m->gamePaused);
  EXPECT_FALSE(m->pauseScreen->activeSelf());

  // A screen over the round (an advert, a service screen) keeps the key for itself.
  const int over = 0;
  // The address of the local serves as the holder's identity; its value is not used. LetKeysGo has
  // to get the same address.
  run.game.world().input().HoldKeys(&over);
  press();
  EXPECT_FALSE(m->gamePaused);
  // Released before the results check, otherwise the hold alone would keep the last press from
  // pausing.
  run.game.world().input().LetKeysGo(&over);

  // On the results screen the key pauses nothing.
  run.game.KeyDown("down");
  run.game.StepFrames(1);
  run.game.KeyUp("down");
  run.game.StepFrames(1);
  // Confirms that the round is over; without it the last check could pass or fail in a round still
  // in play.
  ASSERT_EQ(run.LogCount("You failed the minigame!"), 1);
  press();
  EXPECT_FALSE(m->gamePaused);
}

}  // namespace
}  // namespace minigame_test
