/*
 * Checks that an animator stores parameters, starts clips from them and moves its targets by the
 * right amount as game time passes. Each test registers or plays a clip on an animator in an empty
 * scene, advances the headless game by frames or seconds, then reads the target object. The frame
 * counts assume 60 frames a second, so 30 frames are 0.5 s. A track with a null target acts on the
 * animator's own object. Setting a parameter can start a clip at once, but the clip advances only
 * when the game is stepped.
 */
#include "platform/gfx/Animator.h"
#include "platform/gfx/CanvasGroup.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "GfxFixture.h"

namespace eng::test {
namespace {

class AnimatorTest : public GfxTest {
 protected:
  // The base class is constructed first, so the scene exists by the time Make is called here. The
  // reference stays usable as long as the object lives in that scene.
  AnimatorTest() : animator(Make("Character").AddComponent<Animator>()) {}
  Object& self() { return animator.object(); }

  Animator& animator;
};

TEST_F(AnimatorTest, ParametersReadBackWhatWasSetAndDefaultToOffAndZero) {
  EXPECT_FALSE(animator.GetBool("win"));
  EXPECT_EQ(animator.GetInteger("skin"), 0);
  animator.SetBool("win", true);
  animator.SetBool("showCoins", true);
  animator.SetBool("showCoins", false);
  animator.SetInteger("skin", 7);
  animator.SetInteger("skin", -2);
  EXPECT_TRUE(animator.GetBool("win"));
  EXPECT_FALSE(animator.GetBool("showCoins"));
  EXPECT_EQ(animator.GetInteger("skin"), -2);
}

// Two separate records are kept: a count of how often a trigger was set, which ResetTrigger leaves
// at 3, and a pending flag, which it clears. A trigger with a clip loses its pending flag as soon
// as the clip starts, without a frame being stepped, yet it still counts as triggered.
TEST_F(AnimatorTest, TriggersAreCountedAndStaySetUntilUsedOrReset) {
  EXPECT_FALSE(animator.WasTriggered("show"));
  for (int i = 0; i < 3; ++i) animator.SetTrigger("show");
  EXPECT_TRUE(animator.WasTriggered("show"));
  EXPECT_EQ(animator.TriggerCount("show"), 3);
  EXPECT_EQ(animator.TriggerCount("hide"), 0);
  EXPECT_TRUE(animator.IsTriggerSet("show"));
  animator.ResetTrigger("show");
  EXPECT_FALSE(animator.IsTriggerSet("show"));
  EXPECT_EQ(animator.TriggerCount("show"), 3);

  animator.OnTrigger("pop", AnimClip{{AnimTrack::Scale(nullptr, {0, 0, 1}, {1, 1, 1}, 0.2f)}});
  animator.SetTrigger("pop");
  EXPECT_FALSE(animator.IsTriggerSet("pop")) << "a clip played for it";
  EXPECT_TRUE(animator.WasTriggered("pop"));
}

struct EaseCase {
  const char* name;
  Ease ease;
  float halfway;  // share of the way covered at half the duration
};

class AnimatorEaseTest : public AnimatorTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(AnimatorEaseTest, MoveClipFollowsItsEaseAndReachesTheTargetAtItsDuration) {
  // The track lasts 30 frames, so the check after 15 is exactly halfway. With OutQuad the share is
  // 0.75, giving x 7.5 and y -3.
  animator.OnTrigger("go", AnimClip{{AnimTrack::Move(nullptr, {0, 0, 0}, {10, -4, 0}, 0.5f, GetParam().ease)}});
  animator.SetTrigger("go");
  EXPECT_EQ(self().localPosition, (Vec3{0, 0, 0}));
  game.StepFrames(15);
  EXPECT_NEAR(self().localPosition.x, 10 * GetParam().halfway, 1e-3);
  EXPECT_NEAR(self().localPosition.y, -4 * GetParam().halfway, 1e-3);
  game.StepFrames(15);
  // The end is compared exactly, so the last frame must land on the target itself, whatever
  // rounding the ease brings.
  EXPECT_EQ(self().localPosition, (Vec3{10, -4, 0}));
  EXPECT_FALSE(animator.isPlaying());
  self().localPosition = {1, 1, 0};  // once ended, the clip lets go
  game.StepFrames(2);
  EXPECT_EQ(self().localPosition, (Vec3{1, 1, 0}));
}

// The shares are each curve's value at 0.5: InQuad gives 0.5 * 0.5 = 0.25 and OutQuad mirrors it
// with 1 - 0.25 = 0.75. OutBack is above 1 because it swings past the target before returning, so
// a share must not be clamped to 1.
INSTANTIATE_TEST_SUITE_P(Eases, AnimatorEaseTest,
                         ::testing::Values(EaseCase{"Linear", Ease::Linear, 0.5f}, EaseCase{"OutQuad", Ease::OutQuad, 0.75f},
                                           EaseCase{"InQuad", Ease::InQuad, 0.25f},
                                           EaseCase{"InOutQuad", Ease::InOutQuad, 0.5f},
                                           EaseCase{"OutBack", Ease::OutBack, 1.0876975f},
                                           EaseCase{"OutBounce", Ease::OutBounce, 0.765625f}),
                         [](const auto& test) { return std::string(test.param.name); });

// Each value of the bool has its own clip, and a clip starts on a change to its value. The first
// SetBool matches the default of false, so it is no change.
TEST_F(AnimatorTest, BoolClipStartsOnlyWhenTheValueChangesToIt) {
  animator.OnBool("win", true, AnimClip{{AnimTrack::Move(nullptr, {0, 0, 0}, {6, 0, 0}, 0.5f)}});
  animator.OnBool("win", false, AnimClip{{AnimTrack::Move(nullptr, {0, 0, 0}, {-6, 0, 0}, 0.5f)}});
  animator.SetBool("win", false);  // already false: nothing starts
  EXPECT_FALSE(animator.isPlaying());
  animator.SetBool("win", true);
  game.StepFrames(15);
  // Had this call restarted the clip, x would be only partway to 6 after the next 15 frames.
  animator.SetBool("win", true);  // no change: the clip runs on, not from the start
  game.StepFrames(15);
  EXPECT_EQ(self().localPosition.x, 6);
  animator.SetBool("win", false);
  game.StepFrames(30);
  EXPECT_EQ(self().localPosition.x, -6);
}

TEST_F(AnimatorTest, IntegerClipPlaysForItsValue) {
  Object& badge = Make("Badge");
  auto& sprite = badge.AddComponent<SpriteRenderer>();
  const SpriteRef gold = Sprite::Load("sprites/ui/back.svg");
  animator.OnInteger("rank", 3, AnimClip{{AnimTrack::SpriteSwap(&badge, gold, 0.1f)}});
  animator.SetInteger("rank", 2);
  game.StepFrames(10);
  EXPECT_EQ(sprite.sprite, nullptr);
  // The swap is due 0.1 s after the value becomes 3, which is 6 frames: nothing may show after 5,
  // and the picture must be there after one more. The earlier value 2 has no clip, so it leaves
  // the sprite empty.
  animator.SetInteger("rank", 3);
  game.StepFrames(5);
  EXPECT_EQ(sprite.sprite, nullptr) << "before its delay";
  game.StepFrames(1);
  EXPECT_EQ(sprite.sprite, gold);
}

TEST_F(AnimatorTest, DelayedTrackHoldsItsStartValueUntilItsTime) {
  // The last two numbers differ in meaning: 0.5 s of movement, then the ease, then a 0.5 s delay
  // before it. After 20 frames (0.33 s) the delay still runs, after 45 (0.75 s) half the turn is
  // done, and after 60 it is complete.
  animator.Play(AnimClip{{AnimTrack::Rotate(nullptr, 0, 90, 0.5f, Ease::Linear, 0.5f)}});
  game.StepFrames(20);
  EXPECT_EQ(self().localRotation, 0);
  game.StepFrames(25);  // 0.25 s into the track
  EXPECT_NEAR(self().localRotation, 45, 1e-3);
  game.StepFrames(15);
  EXPECT_EQ(self().localRotation, 90);
}

// A CanvasGroup on the target takes the fade alone, and the image beside it keeps its own alpha of
// 1. Without a group, the Image and the SpriteRenderer on the object both receive the value.
TEST_F(AnimatorTest, FadeSetsTheGroupAlphaOrElseEveryGraphicsAlpha) {
  Object& panel = Make("Panel");
  auto& group = panel.AddComponent<CanvasGroup>();
  auto& panelImage = panel.AddComponent<Image>();
  Object& icon = Make("Icon");
  auto& iconImage = icon.AddComponent<Image>();
  auto& iconSprite = icon.AddComponent<SpriteRenderer>();
  animator.Play(AnimClip{{AnimTrack::Fade(&panel, 1, 0, 0.2f), AnimTrack::Fade(&icon, 0, 0.8f, 0.2f)}});
  game.StepSeconds(0.2);
  EXPECT_EQ(group.alpha, 0);
  EXPECT_EQ(panelImage.color.a, 1) << "the group fades it";
  EXPECT_FLOAT_EQ(iconImage.color.a, 0.8f);
  EXPECT_FLOAT_EQ(iconSprite.color.a, 0.8f);
}

TEST_F(AnimatorTest, ShowHappensOnceAtItsTimeSoGameCodeCanOverrideItLater) {
  Object& banner = Make("Banner");
  banner.SetActive(false);
  // The Move track keeps the clip running to frame 30. The banner is hidden again at frame 6 and
  // checked at frame 16, so a Show that was applied on each frame would bring it back and fail the
  // test.
  animator.Play(AnimClip{{AnimTrack::Show(&banner, true, 0.1f), AnimTrack::Move(nullptr, {}, {1, 0, 0}, 0.5f)}});
  game.StepFrames(6);
  EXPECT_TRUE(banner.activeSelf());
  banner.SetActive(false);
  game.StepFrames(10);
  EXPECT_FALSE(banner.activeSelf());
}

TEST_F(AnimatorTest, MoveOnAUiObjectAnimatesItsAnchoredPosition) {
  Object& panel = Make("Panel");
  auto& box = panel.AddComponent<RectTransform>();
  animator.Play(AnimClip{{AnimTrack::Move(&panel, {0, -1080, 0}, {0, 0, 0}, 0.3f, Ease::OutQuad)}});
  // No frame has been stepped yet, so Play itself must apply the start value. Otherwise the panel
  // would be seen at its old place for a moment.
  EXPECT_EQ(box.anchoredPosition, (Vec2{0, -1080}));
  game.StepSeconds(0.3);
  EXPECT_EQ(box.anchoredPosition, (Vec2{0, 0}));
  EXPECT_EQ(panel.localPosition, (Vec3{}));
}

TEST_F(AnimatorTest, LoopingClipRepeatsUntilAClipOnTheSameTargetReplacesIt) {
  // The second value makes the clip loop. After 45 frames (0.75 s) it is 0.25 s into its second
  // 0.5 s round, which is halfway up.
  AnimClip bob{{AnimTrack::Move(nullptr, {0, 0, 0}, {0, 1, 0}, 0.5f)}, true};
  animator.Play(bob);
  game.StepFrames(45);  // a quarter into the second round
  EXPECT_NEAR(self().localPosition.y, 0.5f, 1e-3);
  game.StepFrames(60);
  EXPECT_TRUE(animator.isPlaying());

  // Replacement goes by target, not by property: a Scale clip ends the Move loop because both act
  // on the animator's own object. The new clip lasts 6 frames, so after 30 nothing is left
  // playing.
  animator.Play(AnimClip{{AnimTrack::Scale(nullptr, {1, 1, 1}, {2, 2, 1}, 0.1f)}});
  const float y = self().localPosition.y;
  game.StepFrames(30);
  EXPECT_EQ(self().localPosition.y, y) << "the loop was replaced";
  EXPECT_FALSE(animator.isPlaying());
}

// The second Play must not stop the first, since the two clips share no target.
TEST_F(AnimatorTest, ClipsOnOtherTargetsPlayTogether) {
  Object& left = Make("Left");
  Object& right = Make("Right");
  animator.Play(AnimClip{{AnimTrack::Move(&left, {}, {-1, 0, 0}, 0.2f)}});
  animator.Play(AnimClip{{AnimTrack::Move(&right, {}, {1, 0, 0}, 0.2f)}});
  game.StepSeconds(0.2);
  EXPECT_EQ(left.localPosition.x, -1);
  EXPECT_EQ(right.localPosition.x, 1);
}

TEST_F(AnimatorTest, DestroyedTargetIsSkipped) {
  Object& gone = Make("Gone");
  // Both tracks belong to one clip, so losing the target of the first must not end the clip or
  // hold back the second.
  animator.Play(AnimClip{{AnimTrack::Move(&gone, {}, {1, 0, 0}, 0.5f), AnimTrack::Move(nullptr, {}, {2, 0, 0}, 0.5f)}});
  world().Destroy(&gone);
  game.StepSeconds(0.5);
  EXPECT_EQ(self().localPosition.x, 2);
}

}  // namespace
}  // namespace eng::test
