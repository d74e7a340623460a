/*
 * A row of three cells of different widths is laid out by a HorizontalLayoutGroup, and the tests
 * check where the cells end up on screen. Layout runs when Canvas::ForceUpdateCanvases is called
 * and again in each frame, so a changed setting shows only after one of the two.
 */
#include "platform/ui/HorizontalLayoutGroup.h"
#include "UiFixture.h"

namespace eng::test {
namespace {

class LayoutTest : public UiTest {
 protected:
  LayoutTest() {
    // On screen the row spans x 100..1100 and y 100..300, with y growing upwards.
    row = &MakeBox(MakeCanvas("Canvas"), "Row", {100, 100, 1000, 200});
    group = &row->AddComponent<HorizontalLayoutGroup>();
    group->spacing = 20;
    // The order is left, right, top, bottom, which leaves x 110..1070 and y 115..295 for the
    // cells.
    group->padding = {10, 30, 5, 15};
    // From the left edge the cells start at 100 + 10 = 110, then 110 + 100 + 20 = 230, then 230 +
    // 200 + 20 = 450.
    for (float width : {100.0f, 200.0f, 150.0f}) {
      cells.push_back(MakeBox(*row, "Cell" + std::to_string(cells.size()), {0, 0, width, 80})
                          .GetComponent<RectTransform>());
    }
  }
  std::vector<float> Lefts() const {
    std::vector<float> x;
    for (auto* c : cells) x.push_back(c->ScreenRect().x);
    return x;
  }

  Object* row = nullptr;
  HorizontalLayoutGroup* group = nullptr;
  std::vector<RectTransform*> cells;
};

TEST_F(LayoutTest, ChildrenSitSideBySideWithSpacingInsidePadding) {
  group->childAlignment = TextAlign::TopLeft;
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(Lefts(), (std::vector<float>{110, 230, 450}));
  for (auto* c : cells) {
    EXPECT_EQ(c->ScreenRect().yMax(), 295) << "top aligned under the top padding";
    EXPECT_EQ(c->ScreenRect().height, 80);
  }
}

TEST_F(LayoutTest, HiddenChildrenLeaveNoGap) {
  cells[1]->object().SetActive(false);
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(cells[0]->ScreenRect().x, 110);
  // The third cell takes the hidden one's place: neither its width nor a second spacing is left
  // over.
  EXPECT_EQ(cells[2]->ScreenRect().x, 230);
}

TEST_F(LayoutTest, FitContentSizesTheRowToItsChildren) {
  group->fitContent = true;
  Canvas::ForceUpdateCanvases();
  // 10 + 100 + 20 + 200 + 20 + 150 + 30
  EXPECT_EQ(row->GetComponent<RectTransform>()->rect().width, 530);
  EXPECT_EQ(Lefts(), (std::vector<float>{110, 230, 450}));
}

TEST_F(LayoutTest, ChildControlWidthSharesTheInnerWidth) {
  group->childControlWidth = true;
  Canvas::ForceUpdateCanvases();
  // (1000 - 10 - 30 - 2 * 20) / 3 = 306.67 each
  for (auto* c : cells) EXPECT_NEAR(c->rect().width, 920.0f / 3, 1e-3);
  // Three widths of 306.67 and two gaps of 20 fill the inner 960 exactly, so the last cell ends at
  // the right padding.
  EXPECT_NEAR(cells[2]->ScreenRect().xMax(), 1100 - 30, 1e-3);
}

TEST_F(LayoutTest, AlignmentPlacesARowThatDoesNotFill) {
  // The cells and gaps take 490 of the inner 960, so the alignment decides where the spare 470
  // goes.
  group->childAlignment = TextAlign::Right;
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(cells[2]->ScreenRect().xMax(), 1100 - 30);
  // Vertically centred between the paddings: the middle of 115..295.
  EXPECT_EQ(cells[0]->ScreenRect().center().y, 205);
}

TEST_F(LayoutTest, LayoutAlsoRunsEachFrameWithoutBeingAsked) {
  game.StepFrames(1);
  EXPECT_EQ(Lefts(), (std::vector<float>{110, 230, 450}));
  cells[0]->sizeDelta.x = 300;
  game.StepFrames(1);
  // The wider first cell pushes the second along: 110 + 300 + 20 = 430.
  EXPECT_EQ(cells[1]->ScreenRect().x, 430);
}

}  // namespace
}  // namespace eng::test
