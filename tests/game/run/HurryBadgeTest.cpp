// The clock's last quarter is told by a shape as well as by the bar's red: the "!" badge at the bar's
// end stands exactly while the bar is red, and a new round starts without it.
#include <gtest/gtest.h>

#include "game/support/RunHarness.h"
#include "names/Palette.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace {

using test::RunHarness;

bool BarIsRed(GameManager& m) {
  const eng::Object* fillObject = m.timeLeftSlider->fillRect.get();
  const eng::Image* fill = fillObject ? fillObject->GetComponent<eng::Image>() : nullptr;
  return fill && fill->color == palette::Wrong;
}

TEST(HurryBadgeTest, StandsExactlyWhileTheLastQuarterOfTheTimeRuns) {
  RunHarness run({.timeLimit = 4});
  run.StartRun();
  GameManager& m = *run.manager();
  ASSERT_TRUE(m.timeLeftSlider && m.hurryBadge);
  int framesShown = 0, framesRed = 0;
  // 4 s at 0.01 a frame: the last quarter is the last 100 of its 400 frames.
  for (int frame = 0; frame < 395; ++frame) {
    run.game.StepFrames(1);
    const bool shown = m.hurryBadge->activeInHierarchy();
    ASSERT_EQ(shown, BarIsRed(m)) << "frame " << frame << " at " << m.timeLeftSlider->value() << " s";
    ASSERT_EQ(shown, m.timeLeftSlider->normalizedValue() < 0.25f) << "frame " << frame;
    framesShown += shown;
    framesRed += BarIsRed(m);
  }
  EXPECT_NEAR(framesShown, 95, 2);
  EXPECT_EQ(framesShown, framesRed);
}

TEST(HurryBadgeTest, TheNextRoundStartsWithoutIt) {
  RunHarness run({.timeLimit = 1});
  run.StartRun();
  GameManager& m = *run.manager();
  ASSERT_GE(run.StepUntil([&m] { return m.hurryBadge->activeInHierarchy(); }, 120), 0);
  ASSERT_NE(run.NextMiniGame(600), nullptr);  // the time runs out, the results pass, the next round
  run.game.StepFrames(1);
  EXPECT_TRUE(m.timeLeftClock->activeInHierarchy());
  EXPECT_FALSE(m.hurryBadge->activeInHierarchy());
  EXPECT_FALSE(BarIsRed(m));
}

}  // namespace
