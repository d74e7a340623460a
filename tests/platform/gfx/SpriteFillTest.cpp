/*
 * Checks a meter that shows a fill amount by choosing one picture out of a list. SetFillAmount
 * limits the amount to 0 to 1, works out the step it reaches and, when the step changes, puts that
 * picture on the SpriteRenderer of the same object. This happens within the call, so the tests
 * step no frames, but the frames and the renderer must be in place beforehand.
 */
#include "platform/gfx/SpriteFill.h"

#include <memory>
#include <string>

#include "platform/gfx/SpriteRenderer.h"
#include "GfxFixture.h"

namespace eng::test {
namespace {

// Five steps: empty (no picture), a quarter, half, three quarters, full.
std::shared_ptr<const SpriteFill::Frames> FiveSteps() {
  auto frames = std::make_shared<SpriteFill::Frames>();
  // The empty step takes index 0, so a step number is also the index of its picture.
  frames->push_back(nullptr);
  for (int i = 1; i <= 4; ++i) {
    auto sprite = std::make_shared<Sprite>();
    sprite->path = "step" + std::to_string(i);
    frames->push_back(sprite);
  }
  return frames;
}

struct FillCase {
  const char* name;
  float amount;
  // The amount after limiting, as fillAmount returns it.
  float stored;
  int step;
};

class SpriteFillTest : public GfxTest, public ::testing::WithParamInterface<FillCase> {};

// The step is rounded down, so a meter does not look fuller than it is.
TEST_P(SpriteFillTest, ShowsTheFullestStepReachedAndNeverMore) {
  const FillCase& c = GetParam();
  Object& o = Make("Meter");
  auto& renderer = o.AddComponent<SpriteRenderer>();
  auto& fill = o.AddComponent<SpriteFill>();
  fill.frames = FiveSteps();

  fill.SetFillAmount(c.amount);
  EXPECT_FLOAT_EQ(fill.fillAmount(), c.stored);
  EXPECT_EQ(fill.shownStep(), c.step);
  EXPECT_EQ(renderer.sprite, (*fill.frames)[static_cast<size_t>(c.step)]);
}

// Five pictures leave four intervals, so the step is the amount times 4, rounded down: 0.99 gives
// 3.96 and shows step 3, and only 1 reaches step 4. Amounts outside the range, such as 1.7 and
// -0.3, are stored as 1 and 0.
INSTANTIATE_TEST_SUITE_P(Amounts, SpriteFillTest,
                         ::testing::Values(FillCase{"Empty", 0, 0, 0}, FillCase{"JustShortOfAQuarter", 0.249f, 0.249f, 0},
                                           FillCase{"AQuarter", 0.25f, 0.25f, 1}, FillCase{"ThreeQuartersInFloat", 0.75f, 0.75f, 3},
                                           FillCase{"AlmostFull", 0.99f, 0.99f, 3}, FillCase{"Full", 1, 1, 4},
                                           FillCase{"AboveFullIsFull", 1.7f, 1, 4}, FillCase{"BelowEmptyIsEmpty", -0.3f, 0, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

class SpriteFillBasicsTest : public GfxTest {};

// Both 0.3 and 0.45 fall in step 1 (1.2 and 1.8 before rounding down), so the second call must not
// touch the renderer. At 0.5 the step becomes 2 and the other picture is replaced.
TEST_F(SpriteFillBasicsTest, LeavesThePictureAloneWhileTheStepHolds) {
  Object& o = Make("Meter");
  auto& renderer = o.AddComponent<SpriteRenderer>();
  auto& fill = o.AddComponent<SpriteFill>();
  fill.frames = FiveSteps();
  fill.SetFillAmount(0.3f);
  // Something else put a picture on the renderer; a change within the same step keeps it.
  auto other = std::make_shared<Sprite>();
  renderer.sprite = other;
  fill.SetFillAmount(0.45f);
  EXPECT_EQ(renderer.sprite, other);
  fill.SetFillAmount(0.5f);
  EXPECT_EQ(renderer.sprite, (*fill.frames)[2]);
}

// The amount is kept even when there is nothing to show it with. The shown step is then -1, which
// differs from 0, the empty picture; with frames but no renderer it stays -1 even for a full
// meter.
TEST_F(SpriteFillBasicsTest, WithoutFramesOrARendererOnlyKeepsTheAmount) {
  Object& bare = Make("NoFrames");
  auto& renderer = bare.AddComponent<SpriteRenderer>();
  auto& noFrames = bare.AddComponent<SpriteFill>();
  noFrames.SetFillAmount(0.6f);
  EXPECT_FLOAT_EQ(noFrames.fillAmount(), 0.6f);
  EXPECT_EQ(noFrames.shownStep(), -1);
  EXPECT_EQ(renderer.sprite, nullptr);

  auto& noRenderer = Make("NoRenderer").AddComponent<SpriteFill>();
  noRenderer.frames = FiveSteps();
  noRenderer.SetFillAmount(1);
  EXPECT_FLOAT_EQ(noRenderer.fillAmount(), 1);
  EXPECT_EQ(noRenderer.shownStep(), -1);
}

}  // namespace
}  // namespace eng::test
