/*
 * Drives a horizontal ScrollRect with simulated touches and checks where its content ends up. The
 * fixture nests content in a viewport in the scroll view and puts a button on the content, so
 * drags and clicks compete for the same touch. Inertia is off unless a test turns it on, which
 * lets the drag tests expect exact positions. Later tests cover gliding, normalized positions and
 * content whose width comes from a layout group.
 */
#include <cmath>

#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "UiFixture.h"

namespace eng::test {
namespace {

// A 1000 px wide view over 3000 px of content: the content may move from x 0 to x -2000.
class ScrollRectTest : public UiTest {
 protected:
  ScrollRectTest() {
    Object& root = MakeBox(MakeCanvas("Canvas"), "Scroll", {460, 300, 1000, 300});
    scroll = &root.AddComponent<ScrollRect>();
    Object& viewport = MakeBox(root, "Viewport", {0, 0, 1000, 300});
    // Content gets no image of its own, unlike the viewport behind it.
    content = &MakeBox(viewport, "Content", {0, 0, 3000, 300}, false);
    scroll->viewport = &viewport;
    scroll->content = content;
    scroll->inertia = false;
    button = &MakeButton(*content, "Card", {100, 50, 200, 200}, &clicks);  // screen 560..760
  }
  float ContentX() const { return content->GetComponent<RectTransform>()->anchoredPosition.x; }

  ScrollRect* scroll = nullptr;
  Object* content = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

struct ScrollCase {
  const char* name;
  float startX;
  float dragBy;
  float expectedX;
};

class ScrollDragTest : public ScrollRectTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollDragTest, DragMovesContentWithTheFingerWithinItsBounds) {
  // The start position is written directly, so each case begins without an earlier drag.
  content->GetComponent<RectTransform>()->anchoredPosition.x = GetParam().startX;
  game.Drag({1200, 450}, {1200 + GetParam().dragBy, 450}, 10);
  EXPECT_FLOAT_EQ(ContentX(), GetParam().expectedX);
  EXPECT_FALSE(scroll->isDragging());
}

// The bounds clamp the sum of start and drag: -100+600 would be 500 and stops at 0, and -1900-700
// would be -2600 and stops at -2000.
INSTANTIATE_TEST_SUITE_P(Drags, ScrollDragTest,
                         ::testing::Values(ScrollCase{"Left", 0, -300, -300},
                                           ScrollCase{"BackRight", -800, 250, -550},
                                           ScrollCase{"PastTheStart", -100, 600, 0},
                                           ScrollCase{"PastTheEnd", -1900, -700, -2000}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ScrollRectTest, DraggingOverAButtonScrollsAndCancelsTheClick) {
  game.TouchDown({600, 450});
  // The press needs a frame to reach the button. Seeing it pressed first proves that the drag
  // cancels a real press.
  game.StepFrames(1);
  EXPECT_TRUE(button->isPressed());
  game.Drag({600, 450}, {400, 450}, 8);
  EXPECT_EQ(clicks, 0);
  EXPECT_FLOAT_EQ(ContentX(), -200);

  // x 500 lay outside the card before the scroll, so this click also shows that hit testing
  // follows the moved content.
  game.Tap({500, 450});  // the card now sits at screen 360..560
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(ContentX(), -200);
}

TEST_F(ScrollRectTest, DisabledScrollViewDoesNotMove) {
  scroll->SetEnabled(false);
  game.Drag({1200, 450}, {700, 450}, 10);
  EXPECT_EQ(ContentX(), 0);
}

TEST_F(ScrollRectTest, InertiaGlidesOnSlowsDownAndStopsInsideTheBounds) {
  scroll->inertia = true;
  game.Drag({1400, 450}, {1000, 450}, 5);
  const float released = ContentX();
  // Speed is read before any further frame, while the glide has yet to slow.
  const float speed = std::abs(scroll->velocity.x);
  ASSERT_GT(speed, 0);
  game.StepFrames(10);
  const float gliding = ContentX();
  EXPECT_LT(gliding, released);  // still moving left
  EXPECT_LT(std::abs(scroll->velocity.x), speed);
  game.StepSeconds(5);
  // The speed must reach exactly zero, not just decay towards it, or the content would keep
  // creeping.
  EXPECT_EQ(scroll->velocity.x, 0);
  EXPECT_GE(ContentX(), -2000);
  const float rest = ContentX();
  game.StepFrames(5);
  EXPECT_EQ(ContentX(), rest);
}

TEST_F(ScrollRectTest, NormalizedPositionRunsFromStartToEnd) {
  std::vector<Vec2> seen;
  scroll->onValueChanged.push_back([&](Vec2 p) { seen.push_back(p); });
  EXPECT_FLOAT_EQ(scroll->normalizedPosition().x, 0);
  // The travel is 3000-1000 = 2000 px, so 0.5 means x -1000. Each set reports once, and reading
  // reports nothing.
  scroll->SetNormalizedPosition({0.5f, 0});
  EXPECT_FLOAT_EQ(ContentX(), -1000);
  scroll->SetNormalizedPosition({1, 0});
  EXPECT_FLOAT_EQ(ContentX(), -2000);
  EXPECT_FLOAT_EQ(scroll->normalizedPosition().x, 1);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FLOAT_EQ(seen[0].x, 0.5f);
}

TEST_F(ScrollRectTest, ContentSizedByALayoutGroupScrollsOverAllItsChildren) {
  // A fitted row of 10 cards, 280 wide with 20 between, and 10 px each side: 3000 px in all.
  Object& row = *content;
  // With no width of its own, the row can only get its 3000 px from the fitting.
  row.GetComponent<RectTransform>()->sizeDelta.x = 0;
  auto& layout = row.AddComponent<HorizontalLayoutGroup>();
  layout.spacing = 20;
  layout.padding.left = layout.padding.right = 10;
  layout.fitContent = true;
  // The fixture's button would count as an eleventh child and widen the row. The button pointer
  // must not be used after this.
  world().Destroy(&button->object());
  game.StepFrames(1);
  for (int i = 0; i < 10; ++i) MakeBox(row, "Card" + std::to_string(i), {0, 0, 280, 200});
  // The finger travels 2400 px, past the 2000 available, so the exact stop at -2000 proves the
  // fitted width.
  game.Drag({1400, 450}, {-1000, 450}, 20);
  EXPECT_FLOAT_EQ(ContentX(), -2000);
}

}  // namespace
}  // namespace eng::test
