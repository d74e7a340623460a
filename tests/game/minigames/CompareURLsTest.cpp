/*
 * Plays the door-choosing round frame by frame through a real scene and checks what each choice
 * sets off: animation triggers, room colours, the door sound, the result in the log, achievements
 * and the loss reason. Each test builds its own MiniGameRun, starts a round, finds the genuine
 * side from the drawn plates, then taps or calls ClickRoom and steps frames up to the moment an
 * effect is due. Two time scales matter: delays after a choice count 60 frames to the second,
 * while the round clock advances 0.01 s per frame.
 */
#include "minigames/compare_urls/CompareURLs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "MiniGameRun.h"
#include "minigames/compare_urls/CompareURLsScene.h"
#include "platform/gfx/Animator.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "services/AudioPlayer.h"
#include "services/GPGSIds.h"

namespace minigame_test {
namespace {

// The tests tell results apart by counting these texts in the run's log, so they must agree with
// what the game logs.
constexpr const char* kWon = "You won the minigame!";
constexpr const char* kFailed = "You failed the minigame!";
constexpr const char* kTimeIsUp = "Time is up!";
constexpr int kWalkThroughFrames = 180;  // 3 s
constexpr int kDoorSoundFrames = 18;     // 0.3 s
const eng::Color kRed{232.0f / 255, 22.0f / 255, 53.0f / 255, 1};
const eng::Color kUntinted{};

// Clock time as whole hundredths of a second. Rounding keeps the count exact when the float sits a
// hair low: 0.98999 s gives 99, where truncation would give 98.
long ClockSteps(MiniGameRun& run) { return std::lround(run.manager()->timeUsed * 100); }

// Side 0 is the left door and 1 the right, as in the plates' order. Without the door or a main
// camera the answer is the point (-1, -1), so the caller's own expectations report the trouble
// instead of a null dereference.
eng::Vec2 DoorOnScreen(MiniGameRun& run, int side) {
  eng::Object* door = run.game.Find(side == 0 ? "/door-left" : "/door-right");
  const eng::Camera* camera = eng::Camera::main(run.game.world());
  if (!door || !camera) return {-1, -1};
  return camera->WorldToScreenPoint(door->position()).xy();
}

// Plates live on the canvas, so their place comes from the RectTransform and not through the
// camera as for the doors.
eng::Vec2 PlateOnScreen(CompareURLs& game, int side) {
  const eng::Button* plate = game.buttons[static_cast<size_t>(side)].get();
  return plate ? plate->object().GetComponent<eng::RectTransform>()->ScreenCenter() : eng::Vec2{-1, -1};
}

// A finger down and up again; a door is chosen in the first of the two frames stepped.
void TapAt(MiniGameRun& run, eng::Vec2 at) {
  // Both halves are stepped, so the finger is up again before the next tap. Tests that count
  // frames must allow two for each tap: the frame of the choice and one after it.
  run.game.TouchDown(at);
  run.game.StepFrames(1);
  run.game.TouchUp(at);
  run.game.StepFrames(1);
}

// Reads only plate 0 and gets side 1 by elimination. The draw differs per round, so tests ask
// again for each new round, and 1 minus this is the look-alike's side.
int GenuineSide(const CompareURLs& game) { return game.PlateAddress(0) == game.rightAnswer ? 0 : 1; }

// Counts how often the trigger was set, so a repeated walk shows up as 2. A missing animator gives
// -1, which fails checks for 0 as well as for 1; returning 0 would let a "nothing happened" check
// pass on a broken scene.
int Triggers(const eng::Ref<eng::Animator>& animator, const char* name) {
  return animator ? animator->TriggerCount(name) : -1;
}

// As with Triggers, -1 keeps a missing player from passing as silence.
int DoorSounds(MiniGameRun& run) {
  auto* audio = run.game.world().FindComponent<AudioPlayer>("/AudioPlayer");
  return audio ? run.game.sounds().Count(audio->doorOpen) : -1;
}

// Counts the calls that reached the client, one per step earned. The saved total under
// "achievement_locksmith" is a separate number and is checked on its own.
int LocksmithSteps(MiniGameRun& run) {
  return run.client.Count("IncrementAchievement", std::string(GPGSIds::achievement_the_locksmith));
}
int Goldfingers(MiniGameRun& run) { return run.client.Count("ReportProgress", std::string(GPGSIds::achievement_goldfinger)); }

// ---- choosing a door ------------------------------------------------------------------------------

struct ChoiceCase {
  const char* name;
  bool genuine;   // the door with the genuine address
  bool practice;  // practice mode (level 3, 2 s) or a run (level 0, 7 s)
};

class CompareURLsChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

// Follows one choice along a frame count that starts at 0 in the frame of the choice: the door
// sound at 18, the other door tapped in 19 and 20, still no result at 179, the result at 180. Any
// step added in between must be taken off the long wait further down.
TEST_P(CompareURLsChoiceTest, TheResultComesThreeSecondsAfterTheChoiceWithTheClockStopped) {
  const ChoiceCase& c = GetParam();
  MiniGameRun run("CompareURLs", BuildCompareURLsScene);
  CompareURLs* game = c.practice ? run.StartPracticeAtLevel<CompareURLs>(3) : run.StartRun<CompareURLs>();
  ASSERT_NE(game, nullptr);
  const int side = c.genuine ? GenuineSide(*game) : 1 - GenuineSide(*game);
  const char* walk = side == 0 ? CompareURLs::kLeft : CompareURLs::kRight;
  const char* otherWalk = side == 0 ? CompareURLs::kRight : CompareURLs::kLeft;

  // Choose with half a second left: the clock must not run out during the walk-through.
  const long choiceAt = std::lround(game->timeLimit * 100) - 50;
  // The moment depends on the level: with a 2 s limit the choice falls at step 150, with 7 s at
  // step 650. StepUntil has to give 0 or more here; a negative answer means the moment was not
  // reached within 800 frames.
  ASSERT_GE(run.StepUntil([&] { return ClockSteps(run) == choiceAt; }, 800), 0);
  run.game.TouchDown(DoorOnScreen(run, side));
  run.game.StepFrames(1);  // the frame of the choice
  EXPECT_TRUE(game->playerInput);
  EXPECT_EQ(Triggers(game->animator, walk), 1);
  EXPECT_EQ(Triggers(game->animator, CompareURLs::kGenuine), c.genuine ? 1 : 0);
  EXPECT_EQ(Triggers(game->enemyAnimator, CompareURLs::kActive), c.genuine ? 0 : 1);
  // Both rooms take the colour, whichever side was chosen.
  const eng::Color rooms = c.genuine ? kUntinted : kRed;
  EXPECT_EQ(game->room1->color, rooms);
  EXPECT_EQ(game->room2->color, rooms);

  // Frames are counted from the choice on.
  run.game.TouchUp(DoorOnScreen(run, side));
  // The touch-up is handled within these 17 frames, so it needs no frame of its own in the count.
  run.game.StepFrames(kDoorSoundFrames - 1);
  EXPECT_EQ(DoorSounds(run), 0);
  run.game.StepFrames(1);
  EXPECT_EQ(DoorSounds(run), 1);

  // The other door no longer listens.
  TapAt(run, DoorOnScreen(run, 1 - side));
  EXPECT_EQ(Triggers(game->animator, otherWalk), 0);

  // 180 - 18 - 2 - 1 = 159 more frames bring the count from 20 to 179, the last frame before the
  // result.
  run.game.StepFrames(kWalkThroughFrames - kDoorSoundFrames - 2 - 1);
  EXPECT_EQ(run.LogCount(kWon) + run.LogCount(kFailed), 0);
  // Only 50 clock steps were left at the choice, so a running clock would have ended the round
  // long before frame 179.
  EXPECT_EQ(ClockSteps(run), choiceAt);
  EXPECT_EQ(run.LogCount(kTimeIsUp), 0);
  run.game.StepFrames(1);  // 3 s after the choice
  EXPECT_EQ(run.LogCount(kWon), c.genuine ? 1 : 0);
  EXPECT_EQ(run.LogCount(kFailed), c.genuine ? 0 : 1);
  EXPECT_EQ(run.game.Find("/Player"), nullptr);
  EXPECT_EQ(game->lossReason(), c.genuine ? "" : CompareURLs::kLookAlike);
  if (!c.genuine) {
    EXPECT_EQ(game->teaching().Reason(game->lossReason()), "That address was a look-alike");
  }

  EXPECT_EQ(run.game.prefs().GetInt("achievement_locksmith", 0), c.genuine ? 1 : 0);
  EXPECT_EQ(LocksmithSteps(run), c.genuine ? 1 : 0);
  // Sixty frames are more than the 50 clock steps left, so a clock that started again after the
  // result would run out here and show up as a time-up or a second result.
  run.game.StepFrames(60);
  EXPECT_EQ(run.LogCount(kTimeIsUp), 0);
  EXPECT_EQ(run.LogCount(kWon) + run.LogCount(kFailed), 1);
}

INSTANTIATE_TEST_SUITE_P(Choices, CompareURLsChoiceTest,
                         ::testing::Values(ChoiceCase{"GenuineDoorWinsInPractice", true, true},
                                           ChoiceCase{"GenuineDoorWinsInARun", true, false},
                                           ChoiceCase{"LookAlikeDoorFailsInPractice", false, true},
                                           ChoiceCase{"LookAlikeDoorFailsInARun", false, false}),
                         [](const auto& test) { return std::string(test.param.name); });

// Starts from a saved total of 4 to show that a win adds to it instead of setting it: the total
// goes to 5 and 6 while the client receives 1 and 2 calls. The log is kept across rounds, which is
// why the wins are compared with the play number.
TEST(CompareURLsTest, EveryWinCountsOneMoreLocksmithStep) {
  MiniGameRun run("CompareURLs", BuildCompareURLsScene);
  run.game.prefs().SetInt("achievement_locksmith", 4);
  CompareURLs* game = run.StartPractice<CompareURLs>();
  for (int play = 1; play <= 2; ++play) {
    ASSERT_NE(game, nullptr);
    TapAt(run, DoorOnScreen(run, GenuineSide(*game)));
    ASSERT_GE(run.StepUntil([&] { return run.LogCount(kWon) == play; }, kWalkThroughFrames + 5), 0);
    EXPECT_EQ(run.game.prefs().GetInt("achievement_locksmith", 0), 4 + play);
    EXPECT_EQ(LocksmithSteps(run), play);
    // The tester's shortcut after the result earns nothing more.
    run.game.PressKey("up");
    EXPECT_EQ(LocksmithSteps(run), play);

    // The next round has its own controller, so the raw pointer must be fetched anew. The Ref
    // turns false once the old controller is destroyed; waiting for that, and for the manager to
    // hold the new one, keeps the loop from tapping in a round that is going away or not yet
    // running.
    const eng::Ref<CompareURLs> previous(game);
    run.manager()->PracticePlayAgain();
    ASSERT_GE(run.StepUntil([&] {
      CompareURLs* next = run.miniGame<CompareURLs>();
      return !previous && next && run.manager()->currentMiniGame.get() == next;
    }, 120), 0);
    game = run.miniGame<CompareURLs>();
  }
}

// ---- goldfinger ------------------------------------------------------------------------------------

struct GoldfingerCase {
  long clockSteps;  // counted when the door is chosen
  int unlocks;
};

class CompareURLsGoldfingerTest : public ::testing::TestWithParam<GoldfingerCase> {};

// The limit is exclusive: a choice at step 99 unlocks, one at step 100 no longer does. What counts
// is the clock at the choice, not at the result three seconds later. The locksmith step is earned
// at any speed.
TEST_P(CompareURLsGoldfingerTest, OnlyAChoiceWithinTheFirstSecondOfClockTimeUnlocksIt) {
  const GoldfingerCase& c = GetParam();
  MiniGameRun run("CompareURLs", BuildCompareURLsScene);
  CompareURLs* game = run.StartPractice<CompareURLs>();
  ASSERT_NE(game, nullptr);
  ASSERT_GE(run.StepUntil([&] { return ClockSteps(run) == c.clockSteps; }, 200), 0);
  TapAt(run, DoorOnScreen(run, GenuineSide(*game)));
  ASSERT_TRUE(game->playerInput);
  // Unchanged after the tap's two frames, so the choice was made at exactly the step the case
  // names.
  EXPECT_EQ(ClockSteps(run), c.clockSteps);
  ASSERT_GE(run.StepUntil([&] { return run.LogCount(kWon) == 1; }, kWalkThroughFrames), 0);
  EXPECT_EQ(Goldfingers(run), c.unlocks);
  EXPECT_EQ(LocksmithSteps(run), 1);
}

INSTANTIATE_TEST_SUITE_P(ClockTimes, CompareURLsGoldfingerTest,
                         ::testing::Values(GoldfingerCase{99, 1}, GoldfingerCase{100, 0}, GoldfingerCase{150, 0}),
                         [](const auto& test) { return "After" + std::to_string(test.param.clockSteps) + "ClockSteps"; });

// The choice comes in the first frame after the start, well inside the goldfinger second, so speed
// cannot be what withholds the achievements.
TEST(CompareURLsTest, ALookAlikeChosenFastUnlocksNothing) {
  MiniGameRun run("CompareURLs", BuildCompareURLsScene);
  CompareURLs* game = run.StartPractice<CompareURLs>();
  ASSERT_NE(game, nullptr);
  TapAt(run, DoorOnScreen(run, 1 - GenuineSide(*game)));
  ASSERT_GE(run.StepUntil([&] { return run.LogCount(kFailed) == 1; }, kWalkThroughFrames), 0);
  EXPECT_EQ(Goldfingers(run), 0);
  EXPECT_EQ(LocksmithSteps(run), 0);
}

// ---- running out of time ---------------------------------------------------------------------------

TEST(CompareURLsTest, TimeUpFailsAtOnceWithoutAnyDoorOpening) {
  MiniGameRun run("CompareURLs", BuildCompareURLsScene);
  CompareURLs* game = run.StartPractice<CompareURLs>();
  ASSERT_NE(game, nullptr);
  // At one clock step per frame the longest limit in the level table, 7 s, takes 700 frames; 720
  // leaves a little room.
  ASSERT_GE(run.StepUntil([&] { return run.LogCount(kTimeIsUp) == 1; }, 720), 0);
  EXPECT_EQ(run.LogCount(kFailed), 1);
  EXPECT_EQ(run.game.Find("/Player"), nullptr);
  EXPECT_EQ(game->lossReason(), "timeUp");

  // A door tapped under the results screen stays shut.
  TapAt(run, DoorOnScreen(run, 0));
  // Calls the choice directly for the other door, so the refusal is shown to hold in ClickRoom
  // itself and not only in the handling of touches.
  game->ClickRoom(1);
  // Waits 240 frames, longer than the 180 of a walk-through, so a choice wrongly accepted would
  // have had time to produce its sound and a second result.
  run.game.StepFrames(kWalkThroughFrames + 60);
  EXPECT_FALSE(game->playerInput);
  for (const char* name : {CompareURLs::kLeft, CompareURLs::kRight, CompareURLs::kGenuine}) {
    EXPECT_EQ(Triggers(game->animator, name), 0) << name;
  }
  EXPECT_EQ(Triggers(game->enemyAnimator, CompareURLs::kActive), 0);
  EXPECT_EQ(game->room1->color, kUntinted);
  EXPECT_EQ(game->room2->color, kUntinted);
  EXPECT_EQ(DoorSounds(run), 0);
  EXPECT_EQ(LocksmithSteps(run), 0);
  EXPECT_EQ(run.LogCount(kWon) + run.LogCount(kFailed), 1);
}

// ---- where a tap lands -----------------------------------------------------------------------------

struct TapCase {
  const char* name;
  // A function and not a fixed point, because doors and plates can be located only once the scene
  // of the running test exists.
  std::function<eng::Vec2(MiniGameRun&, CompareURLs&)> where;
  int door;  // -1: no door
};

class CompareURLsTapTest : public ::testing::TestWithParam<TapCase> {};

TEST_P(CompareURLsTapTest, OnlyADoorOrItsPlateChoosesThatDoor) {
  const TapCase& c = GetParam();
  MiniGameRun run("CompareURLs", BuildCompareURLsScene);
  CompareURLs* game = run.StartPractice<CompareURLs>();
  ASSERT_NE(game, nullptr);
  const long before = ClockSteps(run);
  TapAt(run, c.where(run, *game));
  EXPECT_EQ(game->playerInput, c.door >= 0);
  EXPECT_EQ(Triggers(game->animator, CompareURLs::kLeft), c.door == 0 ? 1 : 0);
  EXPECT_EQ(Triggers(game->animator, CompareURLs::kRight), c.door == 1 ? 1 : 0);
  // The rest is for misses only; after a hit the clock is stopped and the choice is spent.
  if (c.door >= 0) return;

  // A tap beside the doors leaves the clock running and the choice open.
  run.game.StepFrames(10);
  // Two frames of the tap and ten more make 12 clock steps, so more than 10 have passed unless the
  // tap held the clock up.
  EXPECT_GT(ClockSteps(run), before + 10);
  TapAt(run, DoorOnScreen(run, 1));
  EXPECT_EQ(Triggers(game->animator, CompareURLs::kRight), 1);
}

// The misses lie close around the targets: between the doors, 250 to the left of the left door's
// centre, 330 below the right door's centre, and level with the plates but between them. Moving or
// resizing doors in the scene can turn one of these points into a hit.
INSTANTIATE_TEST_SUITE_P(
    Taps, CompareURLsTapTest,
    ::testing::Values(
        TapCase{"LeftDoor", [](MiniGameRun& run, CompareURLs&) { return DoorOnScreen(run, 0); }, 0},
        TapCase{"RightDoor", [](MiniGameRun& run, CompareURLs&) { return DoorOnScreen(run, 1); }, 1},
        TapCase{"LeftPlate", [](MiniGameRun&, CompareURLs& game) { return PlateOnScreen(game, 0); }, 0},
        TapCase{"RightPlate", [](MiniGameRun&, CompareURLs& game) { return PlateOnScreen(game, 1); }, 1},
        TapCase{"WallBetweenTheDoors", [](MiniGameRun&, CompareURLs&) { return eng::Vec2{960, 620}; }, -1},
        TapCase{"TheCharacter", [](MiniGameRun&, CompareURLs&) { return eng::Vec2{960, 200}; }, -1},
        TapCase{"WallOutsideTheLeftDoor",
                [](MiniGameRun& run, CompareURLs&) { return DoorOnScreen(run, 0) - eng::Vec2{250, 0}; }, -1},
        TapCase{"FloorBelowTheRightDoor",
                [](MiniGameRun& run, CompareURLs&) { return DoorOnScreen(run, 1) - eng::Vec2{0, 330}; }, -1},
        TapCase{"BetweenThePlates",
                [](MiniGameRun&, CompareURLs& game) { return eng::Vec2{960, PlateOnScreen(game, 0).y}; }, -1}),
    [](const auto& test) { return std::string(test.param.name); });

// ---- a touch that lifts over a door ---------------------------------------------------------------

// A touch chooses when it ends, so what its press did not choose its lift does: a finger or a mouse
// that went down beside the doors, or before the round took input, and lifts over a door.
struct LiftCase {
  const char* name;
  // Has to step its own frames, so that the press is handled before the test checks that nothing
  // was chosen. The lift only queues its event; the test steps that frame.
  std::function<void(MiniGameRun&, eng::Vec2 door)> press;  // everything before the lift, stepped
  std::function<void(MiniGameRun&, eng::Vec2 door)> lift;
};

constexpr eng::Vec2 kWall{960, 620};  // between the doors

// Found by GoogleTest through the type's namespace; without it a failure would print the raw bytes
// of the case, since std::function has no readable form.
void PrintTo(const LiftCase& c, std::ostream* out) { *out << c.name; }

class CompareURLsLiftTest : public ::testing::TestWithParam<LiftCase> {};

TEST_P(CompareURLsLiftTest, ALiftOverADoorChoosesItWhenThePressChoseNothing) {
  const LiftCase& c = GetParam();
  MiniGameRun run("CompareURLs", BuildCompareURLsScene);
  CompareURLs* game = run.StartPractice<CompareURLs>();
  ASSERT_NE(game, nullptr);
  const int side = GenuineSide(*game);
  c.press(run, DoorOnScreen(run, side));
  // Without this check a choice made by the press would pass as one made by the lift.
  ASSERT_FALSE(game->playerInput) << "the press chose already";
  c.lift(run, DoorOnScreen(run, side));
  run.game.StepFrames(1);
  EXPECT_TRUE(game->playerInput);
  EXPECT_EQ(Triggers(game->animator, side == 0 ? CompareURLs::kLeft : CompareURLs::kRight), 1);
  // The choice fell in the frame just stepped, so the win is due 180 frames from here, which is
  // the whole budget.
  ASSERT_GE(run.StepUntil([&] { return run.LogCount(kWon) == 1; }, kWalkThroughFrames), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Lifts, CompareURLsLiftTest,
    ::testing::Values(
        LiftCase{"FingerSlidFromTheWall",
                 [](MiniGameRun& run, eng::Vec2 door) {
                   // The press gets a frame of its own over the wall before the finger moves;
                   // otherwise press and move would arrive together and the case would no longer
                   // show a press that missed.
                   run.game.TouchDown(kWall);
                   run.game.StepFrames(1);
                   run.game.TouchMove(door);
                   run.game.StepFrames(1);
                 },
                 [](MiniGameRun& run, eng::Vec2 door) { run.game.TouchUp(door); }},
        LiftCase{"MouseDraggedFromTheWall",
                 [](MiniGameRun& run, eng::Vec2 door) {
                   run.game.world().input().PushMouseButton(true, kWall);
                   run.game.StepFrames(1);
                   run.game.world().input().PushMouseMove(door);
                   run.game.StepFrames(1);
                 },
                 [](MiniGameRun& run, eng::Vec2 door) { run.game.world().input().PushMouseButton(false, door); }},
        LiftCase{"FingerHeldOnTheDoorThroughThePause",
                 [](MiniGameRun& run, eng::Vec2 door) {
                   // The frame between touch and resume matters: it lets the press be handled
                   // while the round takes no input. The finger is still down on the door after
                   // the resume, and that alone must not choose.
                   run.manager()->PauseGame(true);
                   run.game.TouchDown(door);
                   run.game.StepFrames(1);
                   run.manager()->PauseGame(false);
                   run.game.StepFrames(1);
                 },
                 [](MiniGameRun& run, eng::Vec2 door) { run.game.TouchUp(door); }}),
    [](const auto& test) { return std::string(test.param.name); });

// ---- a second choice -------------------------------------------------------------------------------

struct SecondChoiceCase {
  const char* name;
  bool firstGenuine;
  bool sameDoor;  // the second choice is the first door again
};

void PrintTo(const SecondChoiceCase& c, std::ostream* out) { *out << c.name; }

class CompareURLsSecondChoiceTest : public ::testing::TestWithParam<SecondChoiceCase> {};

TEST_P(CompareURLsSecondChoiceTest, OnlyTheFirstChoiceWalksLightsTheRoomsAndDecides) {
  const SecondChoiceCase& c = GetParam();
  MiniGameRun run("CompareURLs", BuildCompareURLsScene);
  CompareURLs* game = run.StartPractice<CompareURLs>();
  ASSERT_NE(game, nullptr);
  const int first = c.firstGenuine ? GenuineSide(*game) : 1 - GenuineSide(*game);
  const int second = c.sameDoor ? first : 1 - first;
  TapAt(run, DoorOnScreen(run, first));
  ASSERT_TRUE(game->playerInput);
  TapAt(run, DoorOnScreen(run, second));
  // Counted from the first choice, the second tap lands in frame 2 and this call comes after frame
  // 3. The 19 frames that follow reach frame 22, past the sound of the first choice at 18 and past
  // where a sound from the second tap would fall, at 20. One door sound therefore means the later
  // choices were ignored.
  game->ClickRoom(second);  // and straight to the choice, past the taps
  run.game.StepFrames(kDoorSoundFrames + 1);

  EXPECT_EQ(Triggers(game->animator, first == 0 ? CompareURLs::kLeft : CompareURLs::kRight), 1);
  EXPECT_EQ(Triggers(game->animator, first == 0 ? CompareURLs::kRight : CompareURLs::kLeft), 0);
  EXPECT_EQ(Triggers(game->animator, CompareURLs::kGenuine), c.firstGenuine ? 1 : 0);
  EXPECT_EQ(Triggers(game->enemyAnimator, CompareURLs::kActive), c.firstGenuine ? 0 : 1);
  EXPECT_EQ(game->room1->color, c.firstGenuine ? kUntinted : kRed);
  EXPECT_EQ(DoorSounds(run), 1);

  ASSERT_GE(run.StepUntil([&] { return run.LogCount(kWon) + run.LogCount(kFailed) > 0; }, kWalkThroughFrames), 0);
  // Runs on for 240 frames after the first result, so that a second walk-through, had one begun,
  // would have delivered its own result by now.
  run.game.StepFrames(kWalkThroughFrames + 60);
  EXPECT_EQ(run.LogCount(kWon), c.firstGenuine ? 1 : 0);
  EXPECT_EQ(run.LogCount(kFailed), c.firstGenuine ? 0 : 1);
  EXPECT_EQ(game->lossReason(), c.firstGenuine ? "" : CompareURLs::kLookAlike);
  EXPECT_EQ(LocksmithSteps(run), c.firstGenuine ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Choices, CompareURLsSecondChoiceTest,
                         ::testing::Values(SecondChoiceCase{"GenuineThenLookAlike", true, false},
                                           SecondChoiceCase{"LookAlikeThenGenuine", false, false},
                                           SecondChoiceCase{"GenuineTwice", true, true}),
                         [](const auto& test) { return std::string(test.param.name); });

// ---- the pause -------------------------------------------------------------------------------------

TEST(CompareURLsTest, NothingIsChosenWhilePausedAndADueResultWaitsForTheResume) {
  MiniGameRun run("CompareURLs", BuildCompareURLsScene);
  CompareURLs* game = run.StartPractice<CompareURLs>();
  ASSERT_NE(game, nullptr);
  run.manager()->PauseGame(true);
  TapAt(run, DoorOnScreen(run, 0));
  EXPECT_FALSE(game->playerInput);
  run.manager()->PauseGame(false);
  // One frame for the round to take input again before the next tap.
  run.game.StepFrames(1);

  TapAt(run, DoorOnScreen(run, GenuineSide(*game)));
  ASSERT_TRUE(game->playerInput);
  run.game.StepFrames(60);
  run.manager()->PauseGame(true);
  // The pause begins 61 frames after the choice and lasts 360, so the result falls due in the
  // middle of it.
  run.game.StepFrames(kWalkThroughFrames * 2);
  EXPECT_EQ(run.LogCount(kWon), 0);
  run.manager()->PauseGame(false);
  // One frame is enough because the three seconds ran on during the pause and only the result was
  // held back. A countdown frozen by the pause would still need 119 frames here.
  run.game.StepFrames(1);
  EXPECT_EQ(run.LogCount(kWon), 1);
}

// ---- the draw --------------------------------------------------------------------------------------

TEST(CompareURLsTest, ThePlatesShowOnePairOfOneRowAndTheGenuineAddressIsLeftAboutHalfTheTime) {
  // The fixed seed makes the 200 draws the same in each run, so the statistical checks below
  // cannot fail now and then by chance.
  MiniGameRun run("CompareURLs", BuildCompareURLsScene, {.seed = 2024});
  constexpr int kPlays = 200;
  int genuineLeft = 0;
  std::set<std::pair<std::string, std::string>> pairs;
  CompareURLs* game = run.StartPractice<CompareURLs>();
  for (int play = 0; play < kPlays; ++play) {
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->links.size(), 5u);
    const int genuine = GenuineSide(*game);
    const std::string lookAlike = game->PlateAddress(1 - genuine);
    genuineLeft += genuine == 0 ? 1 : 0;
    bool sameRow = false;
    for (const auto& row : game->links) {
      // The first column of a row is the genuine address and the others are its look-alikes. If no
      // row starts with the right answer, sameRow stays false and the play is reported.
      if (row[0] != game->rightAnswer) continue;
      for (size_t column = 1; column < row.size(); ++column) sameRow = sameRow || row[column] == lookAlike;
    }
    EXPECT_TRUE(sameRow) << game->rightAnswer << " with " << lookAlike;
    pairs.emplace(game->rightAnswer, lookAlike);

    const eng::Ref<CompareURLs> previous(game);
    run.manager()->PracticePlayAgain();
    ASSERT_GE(run.StepUntil([&] {
      CompareURLs* next = run.miniGame<CompareURLs>();
      return !previous && next && run.manager()->currentMiniGame.get() == next;
    }, 120), 0);
    game = run.miniGame<CompareURLs>();
  }
  // 200 fair coin flips land within 30 of 100 all but once in ten thousand times.
  EXPECT_NEAR(genuineLeft, kPlays / 2, 30);
  // If the 20 pairs are equally likely, one given pair stays out of 200 draws with a chance of
  // 0.95 to the power of 200, about 0.0035 percent, so 200 plays are ample to see them all.
  EXPECT_EQ(pairs.size(), 20u);  // every look-alike of every row comes up
}

// ---- the skin --------------------------------------------------------------------------------------

struct HandCase {
  const char* name;
  bool wallet;
  int skin;
  float lowered;  // units, from the skin's door-game fix
};

class CompareURLsHandTest : public ::testing::TestWithParam<HandCase> {};

TEST_P(CompareURLsHandTest, TheHandsMoveByTheSkinsDoorGameFix) {
  const HandCase& c = GetParam();
  auto handHeights = [](MiniGameRun& run) {
    CompareURLs* game = run.StartPractice<CompareURLs>();
    // NaN is near no number, so a missing round or hand fails the comparisons below instead of
    // crashing or passing.
    if (!game || !game->leftHand || !game->rightHand) return std::pair<float, float>{NAN, NAN};
    return std::pair{game->leftHand->object().localPosition.y, game->rightHand->object().localPosition.y};
  };
  // The run without a wallet gives the heights the scene itself sets, so the test needs no fixed
  // coordinates and survives a change of the hands' place in the scene.
  MiniGameRun plain("CompareURLs", BuildCompareURLsScene, {.wallet = false});
  MiniGameRun dressed("CompareURLs", BuildCompareURLsScene, {.wallet = c.wallet, .activeSkin = c.skin});
  const auto [leftBefore, rightBefore] = handHeights(plain);
  const auto [left, right] = handHeights(dressed);
  EXPECT_NEAR(left, leftBefore - c.lowered, 1e-4);
  EXPECT_NEAR(right, rightBefore - c.lowered, 1e-4);
}

// A positive value moves the hands down and a negative one up: -0.34 expects them 0.34 units above
// the plain run. The last case keeps skin 4, which lowers by 0.6 with a wallet, and expects no
// movement without one.
INSTANTIATE_TEST_SUITE_P(Skins, CompareURLsHandTest,
                         ::testing::Values(HandCase{"DefaultSkinStays", true, 0, 0},
                                           HandCase{"FixOf60Lowers", true, 4, 0.6f},
                                           HandCase{"NegativeFixRaises", true, 1, -0.34f},
                                           HandCase{"WithoutWalletNothingMoves", false, 4, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace minigame_test
