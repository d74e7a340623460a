/*
 * Checks how RectTransform turns anchors, pivot, offset and size into a screen rectangle, with y
 * growing upward. A table of cases places one child inside an unscaled parent, then separate tests
 * cover the canvas root, scaling, resizing and a box with no parent. No frame is stepped between
 * setting a box and reading it, so the rectangle has to be right on demand.
 */
#include "UiFixture.h"

namespace eng::test {
namespace {

struct BoxCase {
  const char* name;
  // Anchors are fractions of the parent. sizeDelta is added to the span between them, so with
  // equal anchors it is the whole size.
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect expected;  // screen rectangle inside a parent at screen (100, 200), 800x400
};

class RectTransformLayoutTest : public UiTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(RectTransformLayoutTest, ScreenRectFollowsAnchorsPivotAndParent) {
  Object& parent = MakeBox(MakeCanvas("Canvas"), "Parent", {100, 200, 800, 400});
  Object& child = world().CreateObject("Child", &parent);
  const BoxCase& c = GetParam();
  auto& box = child.AddComponent<RectTransform>().Set(c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition, c.sizeDelta);
  EXPECT_EQ(box.ScreenRect(), c.expected);
  EXPECT_EQ(box.rect().size(), c.expected.size());
}

// StretchedInset, worked through: the anchors span 800x400, so the size is 800-40 by 400-100, or
// 760x300. The pivot sits at the parent's centre plus the offset, (510, 400), and half the size
// back from there gives the corner (130, 250).
INSTANTIATE_TEST_SUITE_P(
    Cases, RectTransformLayoutTest,
    ::testing::Values(
        BoxCase{"CentredPoint", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {400, 350, 200, 100}},
        BoxCase{"CentredWithOffset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, -20}, {200, 100}, {450, 330, 200, 100}},
        BoxCase{"TopRightCorner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {790, 540, 100, 50}},
        BoxCase{"BottomLeftPivot", {0, 0}, {0, 0}, {0, 0}, {30, 40}, {10, 10}, {130, 240, 10, 10}},
        BoxCase{"Stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 200, 800, 400}},
        BoxCase{"StretchedInset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {10, 0}, {-40, -100}, {130, 250, 760, 300}},
        BoxCase{"LeftHalf", {0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {0, 0}, {100, 200, 400, 400}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(UiTest, CanvasRootFillsTheDesignScreenWhateverItsOwnBoxSays) {
  Object& canvas = MakeCanvas("Canvas");
  // This box would be 300x300 off the centre. The canvas ignores it, and so does the stretched
  // child below.
  canvas.AddComponent<RectTransform>().Centered({300, 300}, {10, 10});
  EXPECT_EQ(canvas.GetComponent<RectTransform>()->ScreenRect(), (Rect{0, 0, 1920, 1080}));
  Object& child = world().CreateObject("Child", &canvas);
  EXPECT_EQ(child.AddComponent<RectTransform>().Stretch().ScreenRect(), (Rect{0, 0, 1920, 1080}));
}

TEST_F(UiTest, ScaleAppliesAboutThePivotAndCarriesToChildren) {
  Object& panel = world().CreateObject("Panel", &MakeCanvas("Canvas"));
  panel.AddComponent<RectTransform>().Centered({0, 0}, {400, 200});  // screen 760..1160 x 440..640
  // Scaling about the centred pivot keeps (960, 540) fixed: 400x200 becomes 800x100, so the left
  // edge moves from 760 to 560.
  panel.localScale = {2, 0.5f, 1};
  EXPECT_EQ(panel.GetComponent<RectTransform>()->ScreenRect(), (Rect{560, 490, 800, 100}));

  Object& corner = world().CreateObject("Corner", &panel);
  auto& box = corner.AddComponent<RectTransform>().Set({1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 40});
  // 10 px in from the top right of the panel, in the panel's pixels: 20 px across, 5 px down on screen.
  EXPECT_EQ(box.ScreenRect(), (Rect{1240, 565, 100, 20}));
  EXPECT_EQ(box.ParentScreenScale(), (Vec2{2, 0.5f}));
}

TEST_F(UiTest, SetSizeGivesTheAskedSizeUnderAnyAnchors) {
  Object& parent = MakeBox(MakeCanvas("Canvas"), "Parent", {0, 0, 1000, 500});
  Object& child = world().CreateObject("Child", &parent);
  auto& box = child.AddComponent<RectTransform>().Set({0.2f, 0}, {0.6f, 1}, {0.5f, 0.5f}, {}, {});
  // The anchors alone span 400x500 here, so reaching 300x120 takes a sizeDelta of (-100, -380),
  // not the asked size itself.
  box.SetSize({300, 120});
  EXPECT_EQ(box.rect().size(), (Vec2{300, 120}));
}

TEST_F(UiTest, BoxWithoutAUiParentIsLaidOutOnTheScreen) {
  Object& loose = world().CreateObject("Loose");
  // The 1920x1080 screen stands in for the parent: 960-50 and 540-50 give the corner.
  EXPECT_EQ(loose.AddComponent<RectTransform>().Centered({0, 0}, {100, 100}).ScreenRect(), (Rect{910, 490, 100, 100}));
}

}  // namespace
}  // namespace eng::test
