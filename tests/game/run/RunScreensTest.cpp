// The run controller's screens as a player meets them: wired, readable, reachable by touch, dressed
// in the equipped skin, and animated.
#include <gtest/gtest.h>

#include "game/support/RunHarness.h"
#include "platform/gfx/Animator.h"
#include "platform/gfx/SceneWalk.h"
#include "platform/gfx/Sprite.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "profile/PrefKeys.h"

namespace {

using test::RunHarness;

// Checks the run controller's object tree as it is seen and touched: references, sizes, taps,
// skins and animation. Objects are found by name in a walk that takes in hidden ones and gives the
// first match or null. More than one panel has a QuitButton, so those searches start from the
// panel that is meant. Taps go to a control's place on the screen, not to its handler, so whatever
// covers it takes the tap. Once a test has left for the menu, the controller and its objects are
// no longer used, as the load replaces them.
eng::Object* Named(eng::Object& root, std::string_view name) {
  eng::Object* found = nullptr;
  eng::WalkObjects(
      root,
      [&](eng::Object& o) {
        if (!found && o.name() == name) found = &o;
      },
      true);
  return found;
}

// The control needs a RectTransform and has to be visible and uncovered at the moment of the call.
void TapOn(RunHarness& run, eng::Object& control) {
  run.game.Tap(control.GetComponent<eng::RectTransform>()->ScreenCenter());
}

// Gives an empty path for an image without a sprite, so a comparison fails instead of reading
// through a null sprite.
std::string SpritePath(const eng::Image& image) { return image.sprite ? image.sprite->path : std::string(); }

TEST(RunScreensTest, EveryFieldOfTheRunControllerIsWired) {
  RunHarness run;
  eng::Object* root = run.game.world().FindRoot("GlobalManager");
  ASSERT_NE(root, nullptr);
  EXPECT_FALSE(root->activeSelf());
  root->SetActive(true);
  GameManager& m = *run.manager();

  // A missing panel ends the test here, because the lines below reach through one of them.
  for (const auto* object : {&m.timeLeftClock, &m.inGamePanel, &m.afterGamePanel, &m.pauseScreen, &m.gameInfoPanel,
                             &m.practiceAfterGamePanel}) {
    ASSERT_TRUE(*object);
  }
  EXPECT_TRUE(m.timeLeftSlider);
  EXPECT_TRUE(m.afterGameCharacter && m.scoreText && m.scoreText2 && m.coinsText && m.afterGameInfo);
  EXPECT_TRUE(m.afterCharBody && m.afterCharThumb && m.afterCharHand);
  ASSERT_TRUE(m.muteTrue && m.muteFalse);
  EXPECT_EQ(m.muteButtons.size(), 2u);
  for (const auto& button : m.muteButtons) ASSERT_TRUE(button && button->targetGraphic());
  ASSERT_EQ(m.lifes.size(), 3u);
  for (const auto& life : m.lifes) EXPECT_TRUE(life);

  // The parts other code reaches through the tree.
  EXPECT_NE(m.scoreText->object().parent(), nullptr);
  EXPECT_NE(m.coinsText->object().parent()->parent()->GetComponent<eng::Animator>(), nullptr);
  EXPECT_NE(m.gameInfoPanel->GetChild(0)->GetComponent<eng::Text>(), nullptr);
  EXPECT_NE(m.gameInfoPanel->GetComponent<eng::Animator>(), nullptr);
  // Hand and thumb need parents of their own, because a skin's offset shows in the position of
  // each part's parent, not of the image.
  EXPECT_NE(m.afterCharHand->object().parent(), m.afterCharThumb->object().parent());
  const auto* canvas = Named(*root, "RunCanvas")->GetComponent<eng::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_GE(canvas->sortingOrder, 100);
}

// The root is still hidden here, so the walk has to include hidden objects. The two counts at the
// end keep the test from passing on a walk that found nothing, and a failed size names its object
// by path.
TEST(RunScreensTest, TextsAndButtonsAreBigEnoughToReadAndHit) {
  RunHarness run;
  eng::Object* root = run.game.world().FindRoot("GlobalManager");
  int texts = 0, buttons = 0;
  eng::WalkObjects(
      *root,
      [&](eng::Object& o) {
        if (auto* text = o.GetComponent<eng::Text>()) {
          ++texts;
          EXPECT_GE(text->fontSize, 36) << o.Path();
        }
        if (o.GetComponent<eng::Button>()) {
          ++buttons;
          EXPECT_GE(o.GetComponent<eng::RectTransform>()->rect().height, 120) << o.Path();
        }
      },
      true);
  EXPECT_GE(texts, 8);
  EXPECT_GE(buttons, 7);
}

TEST(RunScreensTest, ThePauseButtonResumeAndQuitWorkByTouch) {
  RunHarness run;
  run.StartRun();
  GameManager& m = *run.manager();
  eng::Object* root = run.game.world().FindRoot("GlobalManager");

  TapOn(run, *Named(*root, "PauseButton"));
  EXPECT_TRUE(m.gamePaused);
  ASSERT_TRUE(m.pauseScreen->activeSelf());
  // The dim backdrop keeps the pause button underneath from being pressed again.
  EXPECT_EQ(eng::EventSystem::For(run.game.world())
                .RaycastUI(Named(*root, "PauseButton")->GetComponent<eng::RectTransform>()->ScreenCenter()),
            m.pauseScreen.get());

  TapOn(run, *Named(*m.pauseScreen, "ResumeButton"));
  EXPECT_FALSE(m.gamePaused);
  EXPECT_FALSE(m.pauseScreen->activeSelf());

  // Pauses again, because this quit button is on the pause screen, which the resume has just
  // closed.
  TapOn(run, *Named(*root, "PauseButton"));
  TapOn(run, *Named(*m.pauseScreen, "QuitButton"));
  ASSERT_GE(run.StepUntil([&] { return run.game.world().activeSceneIndex() == 0; }, 5), 0);
  EXPECT_EQ(run.game.log().Count("Game over!"), 0);
}

// Five frames after the failure the results are up. They must leave the pause button uncovered, or
// the player could not hold the run between two mini-games.
TEST(RunScreensTest, ThePauseButtonIsReachableOnTheResultsScreen) {
  RunHarness run;
  run.StartRun();
  GameManager& m = *run.manager();
  run.miniGame()->Fail();
  run.game.StepFrames(5);
  eng::Object* pause = Named(*run.game.world().FindRoot("GlobalManager"), "PauseButton");
  TapOn(run, *pause);
  EXPECT_TRUE(m.gamePaused);
}

// Practice keeps to one scene, so the index is 3 again and only the serial shows that a fresh copy
// was loaded. That copy ends in a failure, so the panel is tried after both outcomes.
TEST(RunScreensTest, PracticeResultsOfferPlayAgainAndQuit) {
  RunHarness run;
  run.StartPractice(3);
  GameManager& m = *run.manager();
  const int first = run.miniGame()->serial;
  run.miniGame()->Win();
  run.game.StepFrames(2);
  eng::Object* again = Named(*m.practiceAfterGamePanel, "PlayAgainButton");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetComponent<eng::Button>()->Label(), "Play again");
  TapOn(run, *again);
  ASSERT_NE(run.NextMiniGame(), nullptr);
  EXPECT_NE(run.miniGame()->serial, first);
  EXPECT_EQ(run.game.world().activeSceneIndex(), 3);

  run.miniGame()->Fail();
  run.game.StepFrames(2);
  eng::Object* quit = Named(*m.practiceAfterGamePanel, "QuitButton");
  EXPECT_EQ(quit->GetComponent<eng::Button>()->Label(), "Quit");
  TapOn(run, *quit);
  ASSERT_GE(run.StepUntil([&] { return run.game.world().activeSceneIndex() == 0; }, 5), 0);
}

// One button is tapped but the sprites of both are checked, as the other must not go on showing
// the old state. The stored value goes to 1 and back to 0.
TEST(RunScreensTest, MuteButtonsSwitchTheSoundAndShowItOnEveryButton) {
  RunHarness run({.audio = true});
  run.StartRun();
  GameManager& m = *run.manager();
  eng::Object* mute = Named(*m.inGamePanel, "MuteButton");

  TapOn(run, *mute);
  EXPECT_EQ(run.game.prefs().GetInt(keys::MuteAudio, 0), 1);
  for (const auto& button : m.muteButtons) EXPECT_EQ(button->targetGraphic()->sprite, m.muteTrue);
  TapOn(run, *mute);
  EXPECT_EQ(run.game.prefs().GetInt(keys::MuteAudio, 0), 0);
  for (const auto& button : m.muteButtons) EXPECT_EQ(button->targetGraphic()->sprite, m.muteFalse);
}

// With no player to mute, neither the preference nor the sprites may change, or the buttons would
// show a mute that is not in force.
TEST(RunScreensTest, WithoutAnAudioPlayerMuteIsLoggedAndSkipped) {
  RunHarness run;
  run.StartRun();
  GameManager& m = *run.manager();
  TapOn(run, *Named(*m.inGamePanel, "MuteButton"));
  EXPECT_TRUE(run.game.log().Contains("No /AudioPlayer: mute switch skipped"));
  EXPECT_EQ(run.game.prefs().GetInt(keys::MuteAudio, 0), 0);
  for (const auto& button : m.muteButtons) EXPECT_EQ(button->targetGraphic()->sprite, m.muteFalse);
}

struct SkinCase {
  int skin;
  // how much lower than in the layout both hands sit, in units of anchoredPosition
  float handFix;
};

class ResultsCharacterSkinTest : public ::testing::TestWithParam<SkinCase> {};

// The plain game has no wallet and keeps the layout's own positions, so the difference between the
// two gives the offset: for skin 4 the parent of each hand is 60 lower. Activating the root is
// enough to dress the character; no frame is stepped.
TEST_P(ResultsCharacterSkinTest, WearsTheEquippedSkinWithItsHandOffset) {
  const SkinCase c = GetParam();
  RunHarness plain;
  RunHarness run({.wallet = true, .activeSkin = c.skin});
  for (RunHarness* r : {&plain, &run}) r->game.world().FindRoot("GlobalManager")->SetActive(true);
  GameManager& dressed = *run.manager();
  GameManager& undressed = *plain.manager();

  const std::string base = "sprites/character/skin" + std::to_string(c.skin) + "_";
  EXPECT_EQ(SpritePath(*dressed.afterCharBody), base + "body.svg");
  EXPECT_EQ(SpritePath(*dressed.afterCharThumb), base + "thumbHand.svg");
  EXPECT_EQ(SpritePath(*dressed.afterCharHand), base + "leftHand.svg");
  auto y = [](const eng::Ref<eng::Image>& part) {
    return part->object().parent()->GetComponent<eng::RectTransform>()->anchoredPosition.y;
  };
  EXPECT_FLOAT_EQ(y(undressed.afterCharHand) - y(dressed.afterCharHand), c.handFix);
  EXPECT_FLOAT_EQ(y(undressed.afterCharThumb) - y(dressed.afterCharThumb), c.handFix);
  EXPECT_TRUE(plain.game.log().Contains("No SkinManager at /WalletService"));
}

INSTANTIATE_TEST_SUITE_P(Skins, ResultsCharacterSkinTest,
                         ::testing::Values(SkinCase{0, 0}, SkinCase{1, 5}, SkinCase{4, 60}));

// The movement is split between the objects Jump and Sink, so their heights are added. The extreme
// over 30 frames is taken, which leaves the exact frame of the peak free. Turning the thumb by 180
// lets one sprite serve for up and down.
TEST(RunScreensTest, TheCharacterCheersAWinAndDroopsAtALoss) {
  RunHarness run;
  run.StartRun();
  GameManager& m = *run.manager();
  eng::Object* jump = Named(*m.afterGamePanel, "Jump");
  eng::Object* sink = Named(*m.afterGamePanel, "Sink");
  eng::Object* thumb = &m.afterCharThumb->object();
  auto height = [](eng::Object* o) { return o->GetComponent<eng::RectTransform>()->anchoredPosition.y; };

  run.miniGame()->Fail();
  float lowest = 0;
  for (int frame = 0; frame < 30; ++frame) {
    run.game.StepFrames(1);
    lowest = std::min(lowest, height(jump) + height(sink));
  }
  EXPECT_LT(lowest, -20);
  EXPECT_FLOAT_EQ(thumb->localRotation, 180);  // thumb down

  // The win needs a new play; on the failed one it would be ignored as a second result.
  ASSERT_NE(run.NextMiniGame(), nullptr);
  run.miniGame()->Win();
  float highest = 0;
  for (int frame = 0; frame < 30; ++frame) {
    run.game.StepFrames(1);
    highest = std::max(highest, height(jump) + height(sink));
  }
  EXPECT_GT(highest, 40);
  EXPECT_FLOAT_EQ(thumb->localRotation, 0);  // thumb up
}

// Setting one life makes the next failure a game over without playing through two losses. The row
// stays hidden for 29 frames, appears small on the 30th, when the coins are due, and has its full
// size 30 frames later. It appears even with no points and no wallet.
TEST(RunScreensTest, TheCoinsPopInAtGameOver) {
  RunHarness run;
  run.StartRun();
  GameManager& m = *run.manager();
  eng::Object* row = m.coinsText->object().parent();
  m.playerlifes = 1;
  run.miniGame()->Fail();
  run.game.StepFrames(29);
  EXPECT_FALSE(row->activeSelf());
  run.game.StepFrames(1);
  EXPECT_TRUE(row->activeSelf());
  EXPECT_LT(row->localScale.x, 0.5f);
  run.game.StepFrames(30);
  EXPECT_FLOAT_EQ(row->localScale.x, 1);
}

}  // namespace
