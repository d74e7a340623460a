#include <functional>

#include "platform/gfx/CanvasGroup.h"
#include "platform/ui/PointerDownTrigger.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "UiFixture.h"

namespace eng::test {
namespace {

// The area spans 100..300 on both axes, so kInside is well within it.
constexpr Rect kArea{100, 100, 200, 200};
constexpr Vec2 kInside{150, 150};

TEST_F(UiTest, HigherSortingOrderCanvasIsHitFirstWhateverTheCreationOrder) {
  // The canvas with the higher order is created first. If creation order decided, "Low" would win.
  Object& high = MakeCanvas("HighCanvas", 5);
  MakeBox(high, "High", kArea);
  Object& low = MakeCanvas("LowCanvas", 0);
  MakeBox(low, "Low", kArea);
  EXPECT_EQ(HitName(kInside), "High");

  // Changing the order later counts too: -1 is now below the other canvas's 0.
  high.GetComponent<Canvas>()->sortingOrder = -1;
  EXPECT_EQ(HitName(kInside), "Low");
}

TEST_F(UiTest, CanvasesWithEqualOrderLetTheLaterCreatedWin) {
  MakeBox(MakeCanvas("First", 2), "FirstBox", kArea);
  MakeBox(MakeCanvas("Second", 2), "SecondBox", kArea);
  EXPECT_EQ(HitName(kInside), "SecondBox");
}

TEST_F(UiTest, WithinACanvasTheLastDrawnIsHitFirst) {
  Object& canvas = MakeCanvas("Canvas");
  // Child boxes are placed relative to their parent. This one starts at (0, 0), so kArea means the
  // same place on screen for its children.
  Object& parent = MakeBox(canvas, "Parent", {0, 0, 600, 600});
  MakeBox(parent, "EarlierSibling", kArea);
  Object& later = MakeBox(parent, "LaterSibling", kArea);
  MakeBox(later, "Grandchild", {20, 20, 40, 40});  // screen 120..160

  EXPECT_EQ(HitName({130, 130}), "Grandchild");
  // This point is in both siblings but beyond the grandchild, which ends at 160, so the sibling
  // drawn last wins.
  EXPECT_EQ(HitName({200, 200}), "LaterSibling");
  EXPECT_EQ(HitName({500, 500}), "Parent");
  EXPECT_EQ(HitName({700, 700}), "<none>");
  EXPECT_FALSE(events().IsPointerOverUI({700, 700}));
  EXPECT_TRUE(events().IsPointerOverUI({500, 500}));

  // Index 0 makes it the first to be drawn, and so it ends up beneath its sibling.
  later.SetSiblingIndex(0);
  EXPECT_EQ(HitName({200, 200}), "EarlierSibling");
}

// A button over a plain image; each case spoils the button so the touch must fall through to the image.
struct FallThroughCase {
  const char* name;
  // Receives the canvas and the button's object and changes one thing about them.
  std::function<void(Object& canvas, Object& top)> spoil;
  const char* expected;
};

class UiFallThroughTest : public UiTest, public ::testing::WithParamInterface<FallThroughCase> {};

TEST_P(UiFallThroughTest, HitTestSkipsWhatCannotTakeTheTouch) {
  Object& canvas = MakeCanvas("Canvas");
  MakeBox(canvas, "Bottom", kArea);
  // Same rectangle as "Bottom" but created after it, so it lies on top until a case spoils it.
  Object& top = MakeButton(canvas, "Top", kArea).object();
  GetParam().spoil(canvas, top);
  EXPECT_EQ(HitName(kInside), GetParam().expected);
}

// "Untouched" shows that the button wins when nothing is wrong, which gives the "Bottom" results
// their meaning. The last two cases act on the canvas and take the plain image out as well, so
// nothing is left to hit.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiFallThroughTest,
    ::testing::Values(
        FallThroughCase{"Untouched", [](Object&, Object&) {}, "Top"},
        FallThroughCase{"Hidden", [](Object&, Object& top) { top.SetActive(false); }, "Bottom"},
        FallThroughCase{"NotInteractable", [](Object&, Object& top) { top.GetComponent<Button>()->interactable = false; },
                        "Bottom"},
        FallThroughCase{"ButtonDisabled", [](Object&, Object& top) { top.GetComponent<Button>()->SetEnabled(false); },
                        "Bottom"},
        FallThroughCase{"NoRaycastTarget", [](Object&, Object& top) { top.GetComponent<Image>()->raycastTarget = false; },
                        "Bottom"},
        FallThroughCase{"ImageDisabled", [](Object&, Object& top) { top.GetComponent<Image>()->SetEnabled(false); },
                        "Bottom"},
        FallThroughCase{"GroupAlphaZero", [](Object&, Object& top) { top.AddComponent<CanvasGroup>().alpha = 0; },
                        "Bottom"},
        FallThroughCase{"GroupNotBlocking",
                        [](Object&, Object& top) { top.AddComponent<CanvasGroup>().blocksRaycasts = false; }, "Bottom"},
        FallThroughCase{"GroupNotInteractable",
                        [](Object&, Object& top) { top.AddComponent<CanvasGroup>().interactable = false; }, "Bottom"},
        FallThroughCase{"LabelOnTopIsNoTarget",
                        [](Object& canvas, Object&) {
                          Object& label = canvas.world().CreateObject("Label", &canvas);
                          // The label covers all of kArea and is drawn over the button, so kInside
                          // is on it as well. The touch must still reach the button.
                          label.AddComponent<RectTransform>().Set({0, 0}, {0, 0}, {0, 0}, {kArea.x, kArea.y},
                                                                  kArea.size());
                          label.AddComponent<Text>().text = "Play";
                        },
                        "Top"},
        FallThroughCase{"CanvasHidden", [](Object& canvas, Object&) { canvas.SetActive(false); }, "<none>"},
        FallThroughCase{"WholeCanvasFaded", [](Object& canvas, Object&) { canvas.AddComponent<CanvasGroup>().alpha = 0; },
                        "<none>"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(UiTest, ChildOfANonInteractableButtonDoesNotTakeTheTouchEither) {
  Object& canvas = MakeCanvas("Canvas");
  MakeBox(canvas, "Bottom", kArea);
  Button& button = MakeButton(canvas, "Top", kArea);
  // The icon fills the whole button, so every point on the button is on the icon first.
  MakeBox(button.object(), "Icon", {0, 0, 200, 200});
  EXPECT_EQ(HitName(kInside), "Icon");
  // The icon itself is unchanged. It drops out because the button above it in the tree is not
  // interactable, so the hit test must look at parents too.
  button.interactable = false;
  EXPECT_EQ(HitName(kInside), "Bottom");
}

TEST_F(UiTest, ScrollViewContentOutsideItsViewportCannotBeTouched) {
  Object& canvas = MakeCanvas("Canvas");
  Object& view = MakeBox(canvas, "View", {100, 100, 400, 200});
  Object& content = MakeBox(view, "Content", {0, 0, 1200, 200}, false);
  MakeBox(content, "Inside", {0, 0, 200, 200});
  MakeBox(content, "Outside", {800, 0, 200, 200});  // screen x 900..1100, past the view's right edge
  view.AddComponent<ScrollRect>().content = &content;
  EXPECT_EQ(HitName({150, 150}), "Inside");
  // The point is inside "Outside", which spans x 900..1100, but the view ends at 100 + 400 = 500
  // and cuts it off.
  EXPECT_EQ(HitName({950, 150}), "<none>");
}

TEST_F(UiTest, PointerDownTriggerHearsThePressAndItsEndWherever) {
  Object& canvas = MakeCanvas("Canvas");
  Object& pad = MakeBox(canvas, "Pad", kArea);
  MakeBox(pad, "Decal", {10, 10, 50, 50});
  std::vector<std::string> heard;
  // The decal covers 110..160 on screen and has no trigger, so a press on it has to be passed up
  // to the pad.
  auto& trigger = pad.AddComponent<PointerDownTrigger>();
  trigger.onPointerDown.push_back([&] { heard.push_back("down"); });
  trigger.onPointerUp.push_back([&] { heard.push_back("up"); });

  game.TouchDown({120, 120});  // on the decal: the trigger above it hears it
  game.StepFrames(1);
  EXPECT_EQ(heard, std::vector<std::string>{"down"});
  game.TouchMove({900, 900});
  game.StepFrames(1);
  // The finger is far outside the pad by now. The end still goes to the trigger that heard the
  // press, so a held control cannot get stuck.
  game.TouchUp({900, 900});
  game.StepFrames(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"down", "up"}));

  game.Tap({900, 900});  // a press elsewhere reaches nobody
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(UiTest, EventSystemIsOneKeptObjectPerWorldAndSurvivesSceneLoads) {
  MakeCanvas("A");
  MakeCanvas("B");
  EventSystem* first = &events();
  int holders = 0;
  // Two canvases exist by now and both need an event system, so a second one made for "B" would be
  // counted here.
  for (const auto& root : world().keptRoots()) holders += root->name() == "EventSystem" ? 1 : 0;
  EXPECT_EQ(holders, 1);
  world().LoadScene(0);
  game.StepFrames(1);
  // The same address after the load shows that the object was kept, not made again.
  EXPECT_EQ(&events(), first);
}

}  // namespace
}  // namespace eng::test
