/*
 * Checks a whole-number slider from 0 to 10 by touch and by direct calls. The fixture builds a
 * track with a fill and a handle, and a listener collects each reported value in seen. Tests
 * compare that list with the slider's value and with where the handle or fill lies on screen, so
 * value, notification and picture must agree.
 */
#include <cmath>
#include <vector>

#include "platform/ui/Slider.h"
#include "UiFixture.h"

namespace eng::test {
namespace {

// The track runs over screen x 460..1460 at y 500..540: one unit of a 0..10 range is 100 pixels.
constexpr float kTrackLeft = 460, kTrackWidth = 1000, kTrackY = 520;

class SliderTest : public UiTest {
 protected:
  SliderTest() {
    Object& root = MakeBox(MakeCanvas("Canvas"), "Slider", {kTrackLeft, 500, kTrackWidth, 40});
    slider = &root.AddComponent<Slider>();
    Object& fillArea = MakeBox(root, "FillArea", {0, 0, kTrackWidth, 40}, false);
    Object& fill = MakeBox(fillArea, "Fill", {0, 0, 0, 0});
    // The fill starts with no width and takes its height from the anchors, so the slider has to
    // supply whatever width it shows.
    fill.GetComponent<RectTransform>()->Set({0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {});
    Object& handleArea = MakeBox(root, "HandleArea", {0, 0, kTrackWidth, 40}, false);
    handle = &MakeBox(handleArea, "Handle", {0, 0, 0, 0});
    // The handle is 40 px wide at all values and as tall as its area.
    handle->GetComponent<RectTransform>()->Set({0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {40, 0});
    slider->fillRect = &fill;
    slider->handleRect = handle;
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    slider->onValueChanged.push_back([this](float v) { seen.push_back(v); });
  }
  Vec2 HandleCentre() const { return handle->GetComponent<RectTransform>()->ScreenCenter(); }
  // Maps a value to its screen point: 8.2 gives 460+820 = 1280.
  static Vec2 AtValue(float v) { return {kTrackLeft + kTrackWidth * v / 10, kTrackY}; }

  Slider* slider = nullptr;
  Object* handle = nullptr;
  std::vector<float> seen;
};

struct DragCase {
  const char* name;
  float startValue;
  float dragToX;  // screen x where the finger lifts
  float expected;
};

class SliderDragTest : public SliderTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(SliderDragTest, DraggingTheHandleLandsOnWholeNumbersInRange) {
  // Setting the start quietly keeps it out of seen, which must hold only what the drag reports.
  // The handle is read next with no frame between, so it must already have moved.
  slider->SetValueWithoutNotify(GetParam().startValue);
  const Vec2 grab = HandleCentre() + Vec2{8, 0};  // off-centre: the handle keeps its grip
  // The finger starts and ends 8 px right of the handle's centre, so the centre itself is carried
  // to dragToX.
  game.Drag(grab, {GetParam().dragToX + 8, kTrackY}, 12);

  EXPECT_EQ(slider->value(), GetParam().expected);
  ASSERT_FALSE(seen.empty());
  for (float v : seen) {
    EXPECT_EQ(v, std::round(v));
    EXPECT_GE(v, 0);
    EXPECT_LE(v, 10);
  }
  // The handle snaps with the value: a drag to 5.3 leaves it at x 960, not 990.
  EXPECT_FLOAT_EQ(HandleCentre().x, AtValue(GetParam().expected).x);
}

// Offsets of 530 and 570 are 5.3 and 5.7 units, on either side of the rounding point. The last two
// cases run far off the track and clamp.
INSTANTIATE_TEST_SUITE_P(Drags, SliderDragTest,
                         ::testing::Values(DragCase{"RoundsDown", 0, kTrackLeft + 530, 5},
                                           DragCase{"RoundsUp", 0, kTrackLeft + 570, 6},
                                           DragCase{"PastTheEnd", 3, kTrackLeft + 5000, 10},
                                           DragCase{"PastTheStart", 7, 0, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(SliderTest, PressingTheTrackJumpsTheValueThere) {
  game.Tap(AtValue(8.2f));
  EXPECT_EQ(slider->value(), 8);
  // Press and release together report the new value once.
  EXPECT_EQ(seen, std::vector<float>{8});
  EXPECT_FLOAT_EQ(slider->fillRect->GetComponent<RectTransform>()->ScreenRect().width, 800);
}

TEST_F(SliderTest, NonInteractableSliderIgnoresTouches) {
  slider->interactable = false;
  // The same drag on an interactable slider would reach 6.
  game.Drag(HandleCentre(), AtValue(6), 6);
  EXPECT_EQ(slider->value(), 0);
  EXPECT_TRUE(seen.empty());
}

TEST_F(SliderTest, SetValueClampsRoundsAndNotifiesOnlyOnChange) {
  slider->SetValue(4.6f);
  slider->SetValue(5.2f);  // still 5
  slider->SetValue(-3);
  slider->SetValue(99);
  // 4.6 rounds to 5, so 5.2 changes nothing and is not reported. -3 and 99 clamp to 0 and 10.
  EXPECT_EQ(seen, (std::vector<float>{5, 0, 10}));
  slider->wholeNumbers = false;
  slider->SetValue(2.5f);
  EXPECT_EQ(slider->value(), 2.5f);
}

TEST_F(SliderTest, NonFiniteValueIsRefusedWithALogLine) {
  slider->SetValue(3);
  // NaN compares false with both limits, so range checks alone would let it through. The old value
  // has to survive.
  slider->SetValue(std::nanf(""));
  EXPECT_EQ(slider->value(), 3);
  EXPECT_TRUE(game.log().Contains("cannot take the value"));
}

}  // namespace
}  // namespace eng::test
