// Calm motion, read as it changes: News cast's live sign stays lit instead of blinking, and the
// results card's character turns its thumb without hopping, shaking or confetti; with it off, all
// of that moves as before.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/minigames/MiniGameRun.h"
#include "minigames/news_cast/NewsCastScene.h"
#include "minigames/shredder/ShredderScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "profile/PlayerSettings.h"
#include "run/MiniGame.h"

namespace access_test {
namespace {

// The parameter says whether calm motion is on. Each test takes the same measurement both ways, so
// the run with it off shows that the measurement does notice movement, and a still result in the
// calm run means something.
class CalmMotionTest : public ::testing::TestWithParam<bool> {};

TEST_P(CalmMotionTest, TheLiveSignBlinksOnlyWithoutCalmMotion) {
  const bool calm = GetParam();
  minigame_test::MiniGameRun run("NewsCast", BuildNewsCastScene);
  ASSERT_NE(run.StartPractice<MiniGame>(), nullptr);
  player_settings::SetCalmMotion(run.game.prefs(), calm);  // mid-round: applies at once
  run.game.StepSeconds(1);
  eng::Object* sign = run.game.Find("/NewsCastCanvas/OnAirSign/LiveButton");
  ASSERT_NE(sign, nullptr);
  sign->GetComponent<eng::Button>()->Click();
  int hiddenFrames = 0;
  // Stepping one frame at a time samples the sign after every frame; one longer step would show
  // only its last state and could miss a blink.
  for (int frame = 0; frame < 60; ++frame) {
    run.game.StepFrames(1);
    if (!sign->activeSelf()) ++hiddenFrames;
  }
  if (calm) {
    EXPECT_EQ(hiddenFrames, 0) << "the sign stays lit";
  } else {
    // Of the 60 samples at least 11 must be hidden, so a single flicker does not pass as blinking.
    EXPECT_GT(hiddenFrames, 10) << "the sign blinks";
  }
}

TEST_P(CalmMotionTest, TheWinnersCardHopsUnderConfettiOnlyWithoutCalmMotion) {
  const bool calm = GetParam();
  minigame_test::MiniGameRun run("Shredder", BuildShredderScene);
  MiniGame* round = run.StartPractice<MiniGame>();
  ASSERT_NE(round, nullptr);
  player_settings::SetCalmMotion(run.game.prefs(), calm);
  round->Win();
  run.game.StepSeconds(0.5);
  // Not asserted here, since null is the expected result in the calm run.
  eng::Object* confetti = run.game.Find("/GlobalManager/RunCanvas/AfterGamePanel/Confetti");
  eng::Object* jump = run.game.Find("/GlobalManager/RunCanvas/AfterGamePanel/ResultsPanel/AfterGameCharacter/Jump");
  // The character may sit under the results panel or directly under the after-game panel; the test
  // stops only when neither path finds it.
  if (!jump) jump = run.game.Find("/GlobalManager/RunCanvas/AfterGamePanel/AfterGameCharacter/Jump");
  ASSERT_NE(jump, nullptr);
  // The set keeps distinct heights, compared exactly: 60 equal samples leave one entry, while even
  // a tiny shift adds a second and fails the calm run.
  std::set<float> heights;
  for (int frame = 0; frame < 60; ++frame) {
    run.game.StepFrames(1);
    heights.insert(jump->GetComponent<eng::RectTransform>()->anchoredPosition.y);
  }
  if (calm) {
    EXPECT_EQ(confetti, nullptr) << "no confetti";
    EXPECT_EQ(heights.size(), 1u) << "the character stands still";
  } else {
    EXPECT_NE(confetti, nullptr);
    EXPECT_GT(heights.size(), 10u) << "the character hops";
  }
}

INSTANTIATE_TEST_SUITE_P(OffAndOn, CalmMotionTest, ::testing::Bool(),
                         [](const auto& test) { return std::string(test.param ? "Calm" : "Default"); });

}  // namespace
}  // namespace access_test
