// The character carousel: scale and focus, snapping, next and previous, entering and leaving.
#include <gtest/gtest.h>

#include "game/menu/MenuHarness.h"
#include "menu/ScrollRectExtensions.h"
#include "platform/gfx/Animator.h"
#include "platform/ui/Button.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "profile/PrefKeys.h"

namespace {

using menu_test::MenuHarness;

// The harness belongs to the fixture, so each test begins with a newly started menu and no scroll
// position, focus or equipped skin carries over from another test.
class CarouselTest : public testing::Test {
 protected:
  void SetUp() override { menu.Start(); }

  MenuManager& m() { return menu.menu(); }
  // The index is the entry's place among the content's children, not its skinID. A test below
  // changes one skinID and still finds the entry by its place.
  eng::Object& Entry(int i) { return *menu.content().GetChild(i); }
  // Read in screen pixels, so it reflects scrolling as well as layout. In these tests 960 is the
  // middle of the row and neighbours lie 300 apart.
  float CentreX(int i) { return Entry(i).GetComponent<eng::RectTransform>()->ScreenCenter().x; }
  eng::RectTransform& ContentBox() { return *menu.content().GetComponent<eng::RectTransform>(); }
  // Centres entry i, then shifts the row by dx pixels, and runs the scale pass.
  void Place(int i, float dx) {
    // Going to the entry first makes dx an offset from the exact centre, whatever the row's
    // position was before. Moving anchoredPosition rescales nothing by itself, so the scale pass
    // has to come last.
    m().CarouselGoTo(&Entry(i));
    ContentBox().anchoredPosition.x += dx;
    m().CharacterCarousel();
  }
  bool TitleShown(int i) { return Entry(i).GetComponent<CharacterShopEntity>()->title->object().activeSelf(); }

  MenuHarness menu;
};

// The scale follows (6.5 - distance / 100) / 7, held between 0.3 and 0.9. Only x and y shrink; z
// stays 1.
TEST_F(CarouselTest, TheMiddleEntryIsLargestAndTheScaleFallsOffWithDistance) {
  Place(8, 0);
  EXPECT_NEAR(CentreX(8), 960, 0.01);
  // On the centre line the formula gives 6.5 / 7; the scale is held at 0.9.
  EXPECT_FLOAT_EQ(Entry(8).localScale.x, 0.9f);
  EXPECT_FLOAT_EQ(Entry(8).localScale.y, 0.9f);
  EXPECT_FLOAT_EQ(Entry(8).localScale.z, 1);
  EXPECT_NEAR(CentreX(9) - 960, 300, 0.01);
  // At 300 pixels the formula gives (6.5 - 3) / 7 = 0.5. Entry 10, at 600, would get about 0.07
  // and is held at 0.3.
  EXPECT_FLOAT_EQ(Entry(9).localScale.x, 0.5f);
  EXPECT_FLOAT_EQ(Entry(7).localScale.x, 0.5f);
  EXPECT_FLOAT_EQ(Entry(10).localScale.x, 0.3f);
  EXPECT_FLOAT_EQ(Entry(0).localScale.x, 0.3f);
  EXPECT_EQ(m().largestChar.get(), &Entry(8));
  EXPECT_TRUE(TitleShown(8));
  EXPECT_FALSE(TitleShown(7));
  EXPECT_FALSE(TitleShown(9));

  // Entry 7 at 440 pixels left is at the floor already; entry 8 at 140 is between.
  Place(8, -140);
  EXPECT_NEAR(CentreX(7) - 960, -440, 0.01);
  EXPECT_FLOAT_EQ(Entry(7).localScale.x, 0.3f);
  // Entry 8 is 140 pixels left and entry 9 is 300 - 140 = 160 right, so they get about 0.729 and
  // 0.7. The nearer one keeps the focus although both are well off the centre.
  EXPECT_NEAR(Entry(8).localScale.x, (6.5f - 1.4f) / 7, 1e-5);
  EXPECT_NEAR(Entry(9).localScale.x, (6.5f - 1.6f) / 7, 1e-5);
  EXPECT_EQ(m().largestChar.get(), &Entry(8));
}

// One tie between entries 4 and 5: which entry had the focus before, and which must have it after
// the scale pass.
struct TieCase {
  const char* name;
  int focusedBefore;
  int focusedAfter;
};

// GoogleTest finds this by the parameter's type and prints the case's name in a failure; without
// it the struct would appear as raw bytes.
void PrintTo(const TieCase& c, std::ostream* os) { *os << c.name; }

class CarouselTieTest : public CarouselTest, public testing::WithParamInterface<TieCase> {};

TEST_P(CarouselTieTest, OnEqualScalesTheEntryFocusedBeforeKeepsTheFocus) {
  // Sets the earlier focus through a real scale pass. The second Place then relies on CarouselGoTo
  // leaving largestChar alone: had it focused entry 4, the case that starts from 5 would end on 4.
  Place(GetParam().focusedBefore, 0);
  ASSERT_EQ(m().largestChar.get(), &Entry(GetParam().focusedBefore));
  // Entries 4 and 5 exactly 150 pixels either side of the middle.
  Place(4, -150);
  // Both sides come to (6.5 - 1.5) / 7, about 0.714, so only the tie rule can decide. Without this
  // check a small layout shift could turn the test into a plain comparison of sizes.
  ASSERT_FLOAT_EQ(Entry(4).localScale.x, Entry(5).localScale.x);
  EXPECT_EQ(m().largestChar.get(), &Entry(GetParam().focusedAfter));
  EXPECT_TRUE(TitleShown(GetParam().focusedAfter));
  EXPECT_FALSE(TitleShown(GetParam().focusedAfter == 4 ? 5 : 4));
}

// The last function names each test after its case. GoogleTest needs those names to be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Carousel, CarouselTieTest,
                         testing::Values(TieCase{"TheRightOneWasFocused", 5, 5}, TieCase{"TheLeftOneWasFocused", 4, 4},
                                         // Neither was: the first in child order wins.
                                         TieCase{"AFarOneWasFocused", 12, 4}),
                         [](const testing::TestParamInfo<TieCase>& test) { return std::string(test.param.name); });

struct NextCase {
  const char* name;
  int from;
  int direction;
  int expected;  // the entry centred afterwards
};

void PrintTo(const NextCase& c, std::ostream* os) { *os << c.name; }

class CarouselNextTest : public CarouselTest, public testing::WithParamInterface<NextCase> {};

TEST_P(CarouselNextTest, MovesOneEntryAndNeverPastEitherEnd) {
  const NextCase& c = GetParam();
  // The arrows are tried with the carousel entered, as the player uses them. Place then gives the
  // focus to the starting entry, from which CarouselNext counts.
  m().EnterCarousel(true);
  Place(c.from, 0);
  m().CarouselNext(c.direction);
  EXPECT_NEAR(CentreX(c.expected), 960, 0.01);
  EXPECT_FLOAT_EQ(Entry(c.expected).localScale.x, 0.9f);
  // The position and scale are right as soon as CarouselNext returns, but largestChar is checked
  // only after a frame, when the menu has run its own scale pass.
  menu.game.StepFrames(1);
  EXPECT_EQ(m().largestChar.get(), &Entry(c.expected));
}

// The row holds entries 0 to 16, so a step of -1 from 0 or +1 from 16 must leave the same entry
// centred.
INSTANTIATE_TEST_SUITE_P(Carousel, CarouselNextTest,
                         testing::Values(NextCase{"Next", 3, +1, 4}, NextCase{"Previous", 3, -1, 2},
                                         NextCase{"PreviousAtTheFirst", 0, -1, 0},
                                         NextCase{"NextAtTheLast", 16, +1, 16}),
                         [](const testing::TestParamInfo<NextCase>& test) { return std::string(test.param.name); });

// Uses a plain TEST because the fixture's SetUp would start the menu in the usual way and give
// largestChar a value. Both calls must accept a null focus and leave the row where it is.
TEST(CarouselWithoutFocusTest, NextAndGoToLargestDoNothingBeforeTheFirstScalePass) {
  MenuHarness menu;
  // Built but not stepped: no scale pass has run yet.
  menu.game.Start(0);
  MenuManager& m = menu.menu();
  ASSERT_EQ(m.largestChar.get(), nullptr);
  auto& box = *menu.content().GetComponent<eng::RectTransform>();
  const eng::Vec2 before = box.anchoredPosition;
  m.CarouselNext(+1);
  m.CarouselGoToLargest();
  EXPECT_EQ(box.anchoredPosition, before);
}

TEST_F(CarouselTest, GoingToTheEquippedEntryShrinksOnlyTheEntriesBeforeIt) {
  menu.skins().EquipSkin(6);
  // Gives every entry a scale the menu would not leave on the whole row, so the checks below can
  // tell touched entries from untouched ones.
  for (int i = 0; i < menu.content().childCount(); ++i) Entry(i).localScale = {1, 1, 1};
  m().CarouselGoToEquipped();
  // This shrink sets all three axes to 0.3, unlike the scale pass, which keeps z at 1. The walk
  // ends at the equipped entry, so entries 7 onwards keep their 1.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Entry(i).localScale, (eng::Vec3{0.3f, 0.3f, 0.3f})) << i;
  EXPECT_NEAR(CentreX(6), 960, 0.01);
  EXPECT_FLOAT_EQ(Entry(6).localScale.x, 0.9f);
  EXPECT_TRUE(Entry(6).GetComponent<CharacterShopEntity>()->animator->GetBool("visible"));
  for (int i = 7; i < menu.content().childCount(); ++i) EXPECT_EQ(Entry(i).localScale, (eng::Vec3{1, 1, 1})) << i;
}

TEST_F(CarouselTest, AnEquippedIdWithoutAnEntryShrinksEveryEntryAndScrollsNowhere) {
  // A carousel that does not offer the worn skin.
  menu.skins().EquipSkin(6);
  // Skin 6 stays equipped but no entry carries that id any more, so the search runs to the end of
  // the row, shrinking each entry it passes and finding none to scroll to.
  Entry(6).GetComponent<CharacterShopEntity>()->skinID = 99;
  const eng::Vec2 before = ContentBox().anchoredPosition;
  m().CarouselGoToEquipped();
  EXPECT_EQ(ContentBox().anchoredPosition, before);
  for (int i = 0; i < menu.content().childCount(); ++i) EXPECT_FLOAT_EQ(Entry(i).localScale.x, 0.3f) << i;
}

TEST_F(CarouselTest, EnteringFadesEveryEntryInAndLeavingKeepsOnlyTheEquippedOne) {
  menu.skins().EquipSkin(3);
  // The scroll rect sits three levels above an entry; a change to the hierarchy between them
  // breaks this lookup.
  eng::ScrollRect& scroll = *Entry(0).parent()->parent()->parent()->GetComponent<eng::ScrollRect>();
  EXPECT_FALSE(scroll.enabled());
  EXPECT_FALSE(m().scrollbar->interactable);

  m().EnterCarousel(true);
  EXPECT_TRUE(m().carouselActive);
  EXPECT_TRUE(scroll.enabled());
  EXPECT_TRUE(m().scrollbar->interactable);
  for (int i = 0; i < menu.content().childCount(); ++i) {
    EXPECT_TRUE(Entry(i).GetComponent<CharacterShopEntity>()->animator->GetBool("visible")) << i;
    EXPECT_TRUE(Entry(i).GetChild(2)->activeSelf()) << i;
  }
  EXPECT_NEAR(CentreX(3), 960, 0.01);

  // Moves the focus to entry 4 before leaving, so the checks below prove that leaving returns to
  // the equipped entry 3 and does not just stay where the player was.
  m().CarouselNext(+1);
  menu.game.StepFrames(1);
  m().EnterCarousel(false);
  EXPECT_FALSE(m().carouselActive);
  EXPECT_FALSE(scroll.enabled());
  for (int i = 0; i < menu.content().childCount(); ++i) {
    EXPECT_EQ(Entry(i).GetComponent<CharacterShopEntity>()->animator->GetBool("visible"), i == 3) << i;
    EXPECT_FALSE(Entry(i).GetChild(2)->activeSelf()) << i;
  }
  // Outside the shop the menu shows the player's character in the equipped skin.
  EXPECT_NEAR(CentreX(3), 960, 0.01);
  EXPECT_FLOAT_EQ(Entry(3).localScale.x, 0.9f);
}

// With entries 300 pixels apart, a drag of 750 would leave entries 2 and 3 level. The 760 used
// here tips the balance to entry 3, so the snap has one clear target.
TEST_F(CarouselTest, ADragThatEndsBetweenEntriesSnapsToTheLargest) {
  menu.Press("Shop");
  menu.game.StepFrames(30);
  ASSERT_TRUE(m().carouselActive);
  ASSERT_NEAR(CentreX(0), 960, 0.01);
  // Two and a half entries to the left: entry 2 ends 150 pixels off, entry 3 a little closer.
  menu.game.Drag({1200, 500}, {1200 - 760, 500}, 20);
  menu.game.StepFrames(2);
  EXPECT_EQ(m().largestChar.get(), &Entry(3));
  EXPECT_NEAR(CentreX(3), 960, 0.01);
  EXPECT_FLOAT_EQ(Entry(3).localScale.x, 0.9f);
}

TEST_F(CarouselTest, TheSnapPositionBringsAChildToTheViewportsPivot) {
  eng::ScrollRect& scroll = *Entry(0).parent()->parent()->parent()->GetComponent<eng::ScrollRect>();
  // Both ends and one entry between them, so an error that grows with the distance along the row
  // would show.
  for (int i : {0, 5, 16}) {
    auto& child = *Entry(i).GetComponent<eng::RectTransform>();
    const eng::Vec2 snap = ScrollRectExtensions::GetSnapToPositionToBringChildIntoView(scroll, child);
    EXPECT_EQ(snap.y, 0);
    ScrollRectExtensions::SetLocalPosition(ContentBox(), snap);
    EXPECT_NEAR(CentreX(i), 960, 0.01) << i;
    // Reading the position back shows that the setter and the getter use the same coordinates, the
    // ones the snap position is given in.
    EXPECT_NEAR(ScrollRectExtensions::LocalPosition(ContentBox()).x, snap.x, 0.01);
  }
}

}  // namespace

namespace {

// The arrows lead nowhere at the ends of the row, and say so by being greyed.
TEST_F(CarouselTest, ThePreviousAndNextArrowsAreDisabledAtTheEnds) {
  struct Case {
    int entry;
    bool previous, next;
  };
  // Taken from the row itself, so the last case stays at the end if skins are added.
  const int last = menu.content().childCount() - 1;
  for (const Case& c : {Case{0, false, true}, Case{5, true, true}, Case{last, true, false}}) {
    Place(c.entry, 0);
    // The arrows are brought up to date by the menu's frame, not by the scale pass that Place
    // runs.
    menu.game.StepFrames(1);
    EXPECT_EQ(m().previousButton->interactable, c.previous) << c.entry;
    EXPECT_EQ(m().nextButton->interactable, c.next) << c.entry;
  }
}

}  // namespace
