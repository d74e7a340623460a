// The keyboard focus: where Tab and the arrows go, that a pop-up keeps it, that the pointer hides
// the ring, that Enter presses, and the switch's scan; and a round's ChoiceCursor.
#include <map>
#include <string>
#include <vector>

#include "platform/ui/ChoiceCursor.h"
#include "platform/ui/FocusGeometry.h"
#include "platform/ui/FocusNavigator.h"
#include "UiFixture.h"

namespace eng::test {
namespace {

// ---- geometry ------------------------------------------------------------------------------------

// A 3x3 grid, 300 pixels apart, numbered in reading order (0 top left, 8 bottom right), and 9 a
// little above the middle row, half way between 4 and 5.
std::vector<Rect> Grid() {
  std::vector<Rect> boxes;
  for (int row = 0; row < 3; ++row) {
    // The y axis points up, so the top row has the largest y: 800, then 500, then 200. Box 4 lies
    // at 600, 500.
    for (int col = 0; col < 3; ++col) boxes.push_back({300.0f + col * 300, 800.0f - row * 300, 100, 100});
  }
  boxes.push_back({750, 560, 100, 100});
  return boxes;
}

// Both from and expected are indexes into Grid(); -1 stands for no start or no target.
struct DirectionCase {
  const char* name;
  int from;
  Vec2 direction;
  int expected;
};

class NearestInDirectionTest : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(NearestInDirectionTest, PicksTheNearestThatWay) {
  const DirectionCase& c = GetParam();
  EXPECT_EQ(focus::NearestInDirection(Grid(), c.from, c.direction), c.expected);
}

// From 1 straight down, 4 is 300 away, while 9 is 150 across and 240 down, about 283 away; 4 must
// win because it lies straight ahead. From 4 to the right, 9 is 150 across and 60 up, and beats 5
// at 300.
INSTANTIATE_TEST_SUITE_P(
    Arrows, NearestInDirectionTest,
    ::testing::Values(DirectionCase{"UpFromTheMiddle", 4, {0, 1}, 1}, DirectionCase{"DownFromTheMiddle", 4, {0, -1}, 7},
                      DirectionCase{"LeftFromTheMiddle", 4, {-1, 0}, 3},
                      DirectionCase{"StraightAheadBeatsANearerDiagonal", 1, {0, -1}, 4},
                      DirectionCase{"RightFromTheMiddleTakesTheNearOne", 4, {1, 0}, 9},
                      DirectionCase{"NothingFurtherLeft", 3, {-1, 0}, -1}, DirectionCase{"NothingAboveTheTopRow", 1, {0, 1}, -1},
                      DirectionCase{"NoStartNoTarget", -1, {1, 0}, -1}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ReadingOrderTest, RowsFromTheTopEachLeftToRight) {
  // Out of order on purpose; the second box sits 40 pixels lower than the first but in its row.
  const std::vector<Rect> boxes = {{900, 800, 100, 100}, {300, 760, 100, 100}, {600, 400, 100, 100}, {100, 400, 100, 100},
                                   {500, 100, 100, 100}};
  // Boxes 1 and 0 share the top row in spite of the 40 pixels, so the one at x 300 precedes the
  // one at 900. Then come 3 and 2 in the middle row, and 4 last.
  EXPECT_EQ(focus::ReadingOrder(boxes), (std::vector<int>{1, 0, 3, 2, 4}));
  EXPECT_TRUE(focus::ReadingOrder({}).empty());
}

// ---- the navigator -------------------------------------------------------------------------------

class FocusTest : public UiTest {
 protected:
  FocusNavigator& keys() { return FocusNavigator::For(world()); }
  std::string Focused() {
    const Object* o = keys().focused();
    return keys().ringShown() && o ? o->name() : "<none>";
  }
  std::string After(const std::string& key) {
    game.PressKey(key);
    return Focused();
  }
  // Shift has to be held across the tab press and let go after it, or later keys in the test would
  // count as shifted.
  void ShiftTab() {
    game.KeyDown("shift");
    game.PressKey("tab");
    game.KeyUp("shift");
    game.StepFrames(1);
  }
  // Two rows: A B C on top, D E below.
  void Menu() {
    Object& canvas = MakeCanvas("Menu");
    for (const auto& [name, at] : std::vector<std::pair<std::string, Vec2>>{
             {"A", {200, 800}}, {"B", {800, 800}}, {"C", {1400, 800}}, {"D", {200, 300}}, {"E", {800, 300}}}) {
      MakeButton(canvas, name, {at.x, at.y, 200, 120}, &clicks[name]);
    }
  }
  // Each button keeps a pointer to its counter. A std::map leaves its entries in place as others
  // are added, so the pointers stay valid when a test adds more buttons.
  std::map<std::string, int> clicks;
};

TEST_F(FocusTest, TabWalksInReadingOrderAndWrapsShiftTabGoesBack) {
  Menu();
  EXPECT_EQ(Focused(), "<none>");
  std::vector<std::string> walked;
  // Six presses for five controls: the sixth shows the wrap from E back to A.
  for (int i = 0; i < 6; ++i) walked.push_back(After("tab"));
  EXPECT_EQ(walked, (std::vector<std::string>{"A", "B", "C", "D", "E", "A"}));
  // From A, the first control, going back wraps to the last one.
  ShiftTab();
  EXPECT_EQ(Focused(), "E");
}

// The keys are pressed in order after an opening Tab has put focus on A.
struct ArrowCase {
  const char* name;
  std::vector<std::string> keys;
  std::string expected;
};

class FocusArrowTest : public FocusTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(FocusArrowTest, AnArrowGoesToTheNearestControlThatWay) {
  Menu();
  game.PressKey("tab");  // A
  for (const std::string& key : GetParam().keys) game.PressKey(key);
  EXPECT_EQ(Focused(), GetParam().expected);
}

// Unlike Tab, an arrow with nothing that way stays where it is and doesn't wrap. The controller's
// pad must move focus just as the arrow keys do.
INSTANTIATE_TEST_SUITE_P(Arrows, FocusArrowTest,
                         ::testing::Values(ArrowCase{"Right", {"right"}, "B"}, ArrowCase{"RightRight", {"right", "right"}, "C"},
                                           ArrowCase{"Down", {"down"}, "D"}, ArrowCase{"DownRight", {"down", "right"}, "E"},
                                           ArrowCase{"UpFromBelow", {"down", "right", "up"}, "B"},
                                           ArrowCase{"NothingLeftStays", {"left"}, "A"},
                                           ArrowCase{"ControllerPadDown", {"pad down"}, "D"},
                                           ArrowCase{"ControllerPadUp", {"pad down", "pad up"}, "A"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(FocusTest, TheFirstKeyShowsTheRingAndEnterOrSpacePressesTheFocusedControl) {
  Menu();
  game.PressKey("return");
  EXPECT_EQ(Focused(), "A");
  EXPECT_EQ(clicks["A"], 0) << "the first press only shows where focus is";
  // The ring is visible by now, so this press counts; together with the space on B it makes one
  // click each.
  game.PressKey("return");
  game.PressKey("right");
  game.PressKey("space");
  EXPECT_EQ(clicks["A"], 1);
  EXPECT_EQ(clicks["B"], 1);
}

TEST_F(FocusTest, FocusStaysInsideAnOpenPopUp) {
  Menu();
  Object& popup = MakeCanvas("Popup", 10);
  // Lies over all of the menu's buttons, as the dimmed background of a pop-up does.
  MakeBox(popup, "Backdrop", {0, 0, 1920, 1080});
  MakeButton(popup, "Yes", {600, 500, 200, 120}, &clicks["Yes"]);
  MakeButton(popup, "No", {1000, 500, 200, 120}, &clicks["No"]);
  std::vector<std::string> walked;
  for (int i = 0; i < 3; ++i) walked.push_back(After("tab"));
  // The menu behind has buttons above, below and to the left of Yes, so an arrow that looked past
  // the pop-up would leave it. Focus must stay on Yes all three times.
  for (const char* arrow : {"up", "down", "left"}) walked.push_back(After(arrow));
  EXPECT_EQ(walked, (std::vector<std::string>{"Yes", "No", "Yes", "Yes", "Yes", "Yes"}));
  game.PressKey("return");
  EXPECT_EQ(clicks["Yes"], 1);
  // Closed, the menu's controls are reachable again.
  popup.SetActive(false);
  EXPECT_EQ(After("tab"), "A");
}

TEST_F(FocusTest, APointerPressHidesTheRingAndTheNextKeyBringsItBack) {
  Menu();
  game.PressKey("tab");
  game.PressKey("tab");
  ASSERT_EQ(Focused(), "B");
  game.Tap({1700, 100});  // on nothing
  // Hiding the ring must not lose the place: the return further down finds B again, not the first
  // control.
  EXPECT_FALSE(keys().ringShown());
  EXPECT_EQ(clicks["B"], 0);
  game.PressKey("return");  // shows the ring again, on the same control, presses nothing
  EXPECT_EQ(Focused(), "B");
  EXPECT_EQ(clicks["B"], 0);
}

TEST_F(FocusTest, TheScanStepsAtItsPaceAndAPressActsOnTheControlShown) {
  Menu();
  keys().SetSwitchScan(true, 0.5);
  // The scan shows its first control by itself, with no key pressed.
  game.StepFrames(1);
  ASSERT_EQ(Focused(), "A");
  int frames = 0;
  // The limit of 120 frames ends the loop if the scan never moves on; the frame count check then
  // fails.
  for (; Focused() == "A" && frames < 120; ++frames) game.StepFrames(1);
  EXPECT_EQ(Focused(), "B");
  EXPECT_EQ(frames, 30) << "half a second at 60 frames a second";
  // Pressed in the very frame the next step is due: the press goes to the control shown.
  game.StepFrames(29);
  ASSERT_EQ(Focused(), "B");
  // 29 of B's 30 frames have passed, so the next frame both handles this press and is due to step
  // to C. If the step came first, C would be clicked.
  game.KeyDown("space");
  game.StepFrames(1);
  game.KeyUp("space");
  game.StepFrames(1);
  EXPECT_EQ(clicks["B"], 1);
  EXPECT_EQ(clicks["C"], 0);
  // The step is kept within its bounds.
  keys().SetSwitchScan(true, 0.01);
  // Requests outside the range are accepted but brought to the nearest limit: 0.01 to the fastest
  // step, 60 to the slowest.
  EXPECT_EQ(keys().scanStepSeconds(), FocusNavigator::kFastestScanStepSeconds);
  keys().SetSwitchScan(true, 60);
  EXPECT_EQ(keys().scanStepSeconds(), FocusNavigator::kSlowestScanStepSeconds);
}

// ---- a round's choices ---------------------------------------------------------------------------

// Three choices in a row, each counting its presses, handed to the cursor in each frame's Update as
// a round does.
struct Offer {
  int tag;  // the choice's id: kTags[tag]
  Rect box;
};
// The address of an entry is the choice's id. Being static, it stays the same from frame to frame
// although the choices are built anew, and the value behind it lets At() turn an id back into a
// tag.
constexpr int kTags[3] = {0, 1, 2};

class Round : public Component {
 public:
  void Update() override {
    std::vector<Choice> choices;
    // The tag is copied into the lambda because the loop variable is gone by the time a press
    // calls it.
    for (const Offer& o : offers) choices.push_back({&kTags[o.tag], o.box, [this, t = o.tag] { ++pressed[static_cast<size_t>(t)]; }});
    // Passed on in each frame, so a test can change the order, steps or offers between frames and
    // the next Update picks them up.
    cursor.order = order;
    cursor.Update(world(), std::move(choices), steps);
  }
  // Returns the tag of the choice the cursor is on, or -1 when there is none.
  int At() const {
    const Choice* c = cursor.current();
    return c ? *static_cast<const int*>(c->id) : -1;
  }
  std::vector<Offer> offers = {{0, {200, 500, 100, 100}}, {1, {800, 500, 100, 100}}, {2, {1400, 500, 100, 100}}};
  // Counted by tag and not by position, so the counts still belong to the right choice after an
  // offer is removed.
  std::vector<int> pressed = std::vector<int>(3, 0);
  CursorSteps steps = CursorSteps::LeftRight;
  CursorOrder order = CursorOrder::Reading;
  ChoiceCursor cursor;
};

class ChoiceCursorTest : public FocusTest {
 protected:
  // One frame runs Update, so the cursor already knows the choices when a test presses its first
  // key.
  ChoiceCursorTest() : round(world().CreateObject("Round").AddComponent<Round>()) { game.StepFrames(1); }
  Round& round;
};

// Here at is the tag expected under the cursor at the end, and pressed the expected press count of
// each tag.
struct CursorCase {
  const char* name;
  CursorSteps steps;
  std::vector<std::string> keys;
  int at;
  std::vector<int> pressed;
};

class ChoiceCursorKeysTest : public ChoiceCursorTest, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(ChoiceCursorKeysTest, StepsAndPressesWithTheRoundsKeysOnly) {
  const CursorCase& c = GetParam();
  round.steps = c.steps;
  for (const std::string& key : c.keys) game.PressKey(key);
  EXPECT_EQ(round.At(), c.at);
  EXPECT_EQ(round.pressed, c.pressed);
}

// A stepping key moves on from choice 0 even when the ring was hidden, so two rights end on 2 and
// one left wraps to 2. An action key spends its first press on showing the ring. With TabOrSpace,
// tab goes to 1, space to 2, and return presses 2.
INSTANTIATE_TEST_SUITE_P(
    Keys, ChoiceCursorKeysTest,
    ::testing::Values(
        CursorCase{"RightSteps", CursorSteps::LeftRight, {"right", "right"}, 2, {0, 0, 0}},
        CursorCase{"LeftWrapsRound", CursorSteps::LeftRight, {"left"}, 2, {0, 0, 0}},
        CursorCase{"UpAndDownNeverMoveIt", CursorSteps::LeftRight, {"right", "up", "down", "pad up"}, 1, {0, 0, 0}},
        CursorCase{"TheFirstPressOnlyShowsTheRing", CursorSteps::LeftRight, {"space"}, 0, {0, 0, 0}},
        CursorCase{"SpaceAndEnterPress", CursorSteps::LeftRight, {"right", "space", "return"}, 1, {0, 2, 0}},
        CursorCase{"LeftAndRightAreTheRoundsOwn", CursorSteps::Tab, {"right", "left"}, 0, {0, 0, 0}},
        CursorCase{"TabSteps", CursorSteps::Tab, {"tab", "tab"}, 2, {0, 0, 0}},
        CursorCase{"SpaceStepsEnterPresses", CursorSteps::TabOrSpace, {"tab", "space", "return"}, 2, {0, 0, 1}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ChoiceCursorTest, AGivenOrderScanShowsEachChoiceOnceASweepEvenAsTheyComeAndGo) {
  round.order = CursorOrder::Given;
  // A quarter of a second is 15 frames at 60 a second, so the five choices fit well within the
  // 200-frame limit.
  keys().SetSwitchScan(true, 0.25);
  std::vector<int> shown;
  for (int frame = 0; frame < 200 && shown.size() < 5; ++frame) {
    // By frame 20 the scan has moved on to 1. Removing 0 shifts the others down a place, so the
    // sweep has to remember ids: by position it could skip or repeat a choice.
    if (frame == 20) round.offers.erase(round.offers.begin());  // the first leaves mid-sweep
    game.StepFrames(1);
    // Notes a choice when it differs from the last one noted, so the frames it stays on show count
    // once.
    if (shown.empty() || shown.back() != round.At()) shown.push_back(round.At());
  }
  // 0 and 1 shown, 0 goes; 2 comes next (1 was shown), then a new sweep: 1, 2.
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 1, 2}));
  // Scanning alone must not press anything, however often a choice was shown.
  EXPECT_EQ(round.pressed, (std::vector<int>{0, 0, 0}));
  // One key presses the choice shown.
  game.PressKey("return");
  EXPECT_EQ(round.pressed[static_cast<size_t>(round.At())], 1);
}

}  // namespace
}  // namespace eng::test
