#include "minigames/prevent_spread/PreventSpread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PreventSpreadFixture.h"
#include "minigames/prevent_spread/PreventSpreadPerson.h"
#include "platform/gfx/Animator.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/EdgeCollider2D.h"
#include "platform/gfx/LineRenderer.h"
#include "platform/gfx/SpriteFill.h"
#include "platform/ui/Canvas.h"
#include "services/AudioPlayer.h"
#include "services/GPGSIds.h"

namespace minigame_test {
namespace {

// Some tests expect this line zero times, and they would pass unnoticed if the game's wording
// changed.
constexpr const char* kTimeIsUp = "Time is up!";
// The identifier the game reports under (the settings may give it another than its name).
const std::string kAvenger(GPGSIds::achievement_the_avenger);
constexpr int kLosingFrames = 120;  // 2 s
// Expected at the listed levels and at an illegal one alike; the clock tests also count back from
// it.
constexpr float kSceneTimeLimit = 5.0f;

// Needs ring and text together, so a half-hidden hint counts as not shown. A check for "no hint"
// therefore does not prove that both parts are off.
bool HintShown(const PreventSpreadPerson& person) {
  return person.tutorialRing->activeSelf() && person.tutorialText->activeSelf();
}

// Counts click triggers since the person appeared, not since the last call.
int Clicks(const PreventSpreadPerson& person) {
  return person.object().GetComponent<eng::Animator>()->TriggerCount(PreventSpreadPerson::kClickTrigger);
}

// Compares addresses without reading the person, so it can be asked about someone who was just
// removed.
bool Listed(const PreventSpread& game, const PreventSpreadPerson* person) {
  return std::any_of(game.persons.begin(), game.persons.end(), [&](const auto& ref) { return ref.get() == person; });
}

// ---- hints -------------------------------------------------------------------------------------------

TEST_F(PreventSpreadTest, RemovingABadGuyHidesTheBadGuysHintsAndAGoodGuyTheGoodGuys) {
  PreventSpread* game = Start(0);
  ASSERT_NE(game, nullptr);
  StepToFirstSpread(*game);
  // Both groups show hints at this point, so the checks after each removal can tell which group
  // lost them.
  for (PreventSpreadPerson* person : People(*game, false)) EXPECT_TRUE(HintShown(*person));

  TapOn(*game, *People(*game, true).front());  // just passed the story on: one tap drains it
  EXPECT_EQ(game->badGuysKilled, 1);
  for (PreventSpreadPerson* person : People(*game, true)) EXPECT_FALSE(HintShown(*person));
  for (PreventSpreadPerson* person : People(*game, false)) EXPECT_TRUE(HintShown(*person));

  // A bad guy arriving later comes without a hint too.
  const int roots = game->spawnedRoots;
  // A higher root count means a new bad guy came by the timer, as spreading adds good guys only.
  ASSERT_GE(run.StepUntil([&] { return game->spawnedRoots > roots; }, 200), 0);
  for (PreventSpreadPerson* person : People(*game, true)) EXPECT_FALSE(HintShown(*person));

  // The reference turns empty when the object is destroyed, which a raw pointer could not show.
  const eng::Ref<PreventSpreadPerson> good(People(*game, false).back());
  TapOn(*game, *good);
  EXPECT_FALSE(good);
  // Makes sure someone is left, or the loop below would pass without checking anything.
  ASSERT_FALSE(People(*game, false).empty());
  for (PreventSpreadPerson* person : People(*game, false)) EXPECT_FALSE(HintShown(*person));
}

// ---- taps --------------------------------------------------------------------------------------------

struct TapCase {
  const char* name;
  bool mouse;  // a mouse press instead of a finger: the mouse acts as a finger too
  int framesBefore;
  bool removed;
};

class PreventSpreadTapTest : public PreventSpreadTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(PreventSpreadTapTest, ATapDrainsTwiceAndAFreshRingEmpties) {
  const TapCase& c = GetParam();
  PreventSpread* game = Start(3);
  ASSERT_NE(game, nullptr);
  run.game.StepFrames(c.framesBefore);
  PreventSpreadPerson* person = People(*game, true).front();
  PlaceAlone(*game, *person);
  const eng::Ref<PreventSpreadPerson> kept(person);
  const float before = person->progress;
  const int score = run.manager()->playerScore;
  const int punches = Heard(audio().punch), removals = Heard(audio().badGuyDie);

  const eng::Vec2 at = ScreenOf(*person);
  if (c.mouse) {
    run.game.input().PushMouseButton(true, at);
  } else {
    run.game.TouchDown(at);
  }
  run.game.StepFrames(1);

  // The touch and the pointer press it also is: two clicks in the one frame, one punch heard (two
  // started together would only be one twice as loud).
  EXPECT_EQ(Heard(audio().punch), punches + 1);
  EXPECT_EQ(Listed(*game, person), !c.removed);
  run.game.StepFrames(1);
  EXPECT_EQ(static_cast<bool>(kept), !c.removed);  // a removed person's object is gone at the frame's end
  if (kept) {
    EXPECT_EQ(Clicks(*kept), 2);
  }
  EXPECT_EQ(Heard(audio().badGuyDie), removals + (c.removed ? 1 : 0));
  EXPECT_EQ(run.manager()->playerScore, score + (c.removed ? PreventSpread::kPointsPerRemoval : 0));
  EXPECT_EQ(game->badGuysKilled, c.removed ? 1 : 0);
  if (kept) {
    EXPECT_NEAR(kept->progress, before - 0.2f + 2 * kept->speed, 1e-5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Taps, PreventSpreadTapTest,
                         ::testing::Values(TapCase{"FingerOnAFreshRing", false, 0, true},
                                           TapCase{"MouseOnAFreshRing", true, 0, true},
                                           TapCase{"FingerOnAFullerRing", false, 60, false}),
                         [](const auto& test) { return std::string(test.param.name); });

// ---- end conditions ----------------------------------------------------------------------------------

struct CrowdCase {
  const char* name;
  size_t badGuys, goodGuys;
  bool loses;
  const char* reason;
};

class PreventSpreadCrowdTest : public PreventSpreadTest, public ::testing::WithParamInterface<CrowdCase> {};

// Both limits are exclusive: exactly thirty people or ten good guys still play on. The cases sit
// on either side of each limit.
TEST_P(PreventSpreadCrowdTest, MoreThanThirtyPeopleOrTenGoodGuysStartTheLossInThatFrame) {
  const CrowdCase& c = GetParam();
  PreventSpread* game = Start(0);
  ASSERT_NE(game, nullptr);
  Populate(*game, c.badGuys, c.goodGuys);
  // Taken after filling the screen, because the bad guys added there count as roots too.
  const int roots = game->spawnedRoots;

  run.game.StepFrames(1);
  EXPECT_EQ(game->allowInput, !c.loses);
  EXPECT_EQ(game->goodGuysFound, static_cast<int>(c.goodGuys));
  // The pour starts in the frame the loss is seen.
  EXPECT_EQ(game->spawnedRoots, roots + (c.loses ? 1 : 0));
  EXPECT_EQ(game->enemySpawnTotal, c.loses ? 70 : 16);
  EXPECT_EQ(game->overrunBanner->object().activeSelf(), c.loses);

  // The cases that do not lose run for the same time and must still log no failure.
  run.game.StepFrames(kLosingFrames);
  EXPECT_EQ(run.LogCount(kFailed), c.loses ? 1 : 0);
  if (c.loses) {
    EXPECT_EQ(game->lossReason(), c.reason);
  }
}

// 20 + 10 is 30 and passes, and 21 + 10 is 31 and loses by the total. 19 + 11 is 30 again, so only
// the good guys' limit can cause that loss. The last two cases test this limit far below the
// total.
INSTANTIATE_TEST_SUITE_P(
    Crowds, PreventSpreadCrowdTest,
    ::testing::Values(CrowdCase{"ThirtyPeopleTenGoodGuys", 20, 10, false, ""},
                      CrowdCase{"ThirtyOnePeople", 21, 10, true, PreventSpread::kCrowdTooBig},
                      CrowdCase{"ElevenGoodGuysInThirty", 19, 11, true, PreventSpread::kTooManyHeard},
                      CrowdCase{"ElevenGoodGuysInAFew", 3, 11, true, PreventSpread::kTooManyHeard},
                      CrowdCase{"TenGoodGuysInAFew", 3, 10, false, ""}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(PreventSpreadTest, TapsDuringTheLosingSequenceDoNothingAndTheFailureFollowsTwoSecondsLater) {
  PreventSpread* game = Start(0);
  ASSERT_NE(game, nullptr);
  // The hints must be there first, or their absence later would prove nothing.
  ASSERT_TRUE(HintShown(*People(*game, true).front()));
  Populate(*game, 21, 10);
  run.game.StepFrames(1);
  ASSERT_FALSE(game->allowInput);
  const float clock = run.manager()->timeUsed;
  // No "Tap!" while taps do nothing, on those there and on those pouring in.
  auto anyHint = [&] {
    return std::any_of(game->persons.begin(), game->persons.end(), [](const auto& p) { return p && HintShown(*p); });
  };
  EXPECT_FALSE(anyHint());

  PreventSpreadPerson* person = People(*game, true).front();
  const float before = person->progress;
  const int punches = Heard(audio().punch);
  // Takes two frames, which the frame count further down allows for.
  TapOn(*game, *person);
  EXPECT_EQ(Clicks(*person), 0);
  EXPECT_EQ(Heard(audio().punch), punches);
  // Only the taps are shut off; the rings go on filling during the losing sequence.
  EXPECT_GT(person->progress, before);

  // With the two frames of the tap this makes 120 since the loss was seen, and no failure may be
  // logged yet. The next frame must bring it.
  run.game.StepFrames(kLosingFrames - 3);
  EXPECT_FALSE(anyHint());
  EXPECT_EQ(run.LogCount(kFailed), 0);
  run.game.StepFrames(1);
  EXPECT_EQ(run.LogCount(kFailed), 1);
  EXPECT_EQ(run.LogCount(kWon), 0);
  // Bad guys poured in meanwhile, and the clock stood still.
  EXPECT_GT(game->spawnedRoots, 21 + 20);
  EXPECT_FLOAT_EQ(run.manager()->timeUsed, clock);
}

TEST_F(PreventSpreadTest, ALossSeenJustBeforeTheClockRunsOutStaysALoss) {
  PreventSpread* game = Start(0);
  ASSERT_NE(game, nullptr);
  // Less than the 2 s of the losing sequence left on the clock.
  StepToClock(*game, kSceneTimeLimit - 0.5f);
  // The crowd goes over the limit with half a second left, about 30 frames, while the losing
  // sequence needs 120. If the clock kept running, time would be up first, and that counts as a
  // win.
  Populate(*game, 21, 10);
  run.game.StepFrames(kLosingFrames + 1);
  EXPECT_EQ(run.LogCount(kTimeIsUp), 0);
  EXPECT_EQ(run.LogCount(kFailed), 1);
  EXPECT_EQ(run.LogCount(kWon), 0);
}

TEST_F(PreventSpreadTest, ClearingTheScreenAfterOnlyOneBadGuyDoesNotWinButAfterTwoItDoes) {
  PreventSpread* game = Start(9);  // an illegal level plays with the start values: one bad guy
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->persons.size(), 1u);
  TapOn(*game, *People(*game, true).front());
  // Gives a wrongly early win time to appear. With one bad guy beaten, an empty screen must keep
  // the round open.
  run.game.StepFrames(10);
  EXPECT_TRUE(game->persons.empty());
  EXPECT_EQ(run.LogCount(kWon), 0);
  EXPECT_TRUE(game->allowInput);

  // The second bad guy comes by the timer, so the test waits for it instead of spawning one.
  ASSERT_GE(run.StepUntil([&] { return !game->persons.empty(); }, 120), 0);
  EXPECT_EQ(game->spawnedRoots, 2);
  TapOn(*game, *People(*game, true).front());
  // No extra step is needed: the win is logged within the two frames of the tap.
  EXPECT_EQ(run.LogCount(kWon), 1);

  // The avenger hears of both removals, once, even when a shortcut reports again.
  run.game.PressKey("up");
  const auto& calls = run.client.calls();
  // Looks at the operation and the identifier together, so reports for other achievements do not
  // count.
  const auto steps = std::count_if(calls.begin(), calls.end(), [&](const auto& call) {
    return call.operation == "IncrementAchievement" && call.id == kAvenger;
  });
  EXPECT_EQ(steps, 1);
  const auto report = std::find_if(calls.begin(), calls.end(), [&](const auto& call) { return call.id == kAvenger; });
  // The report is read through this iterator next, so a missing one has to stop the test here.
  ASSERT_NE(report, calls.end());
  EXPECT_EQ(report->amount, 2);
}

TEST_F(PreventSpreadTest, RunningOutOfTimeWinsOnACrowdedScreen) {
  PreventSpread* game = Start(0);
  ASSERT_NE(game, nullptr);
  StepToClock(*game, kSceneTimeLimit - 0.05f);
  // Filled only now, about three frames before the end. Earlier, a timed arrival could push the
  // crowd past thirty and turn the round into a loss.
  Populate(*game, 20, 10);  // as full as the screen may be
  ASSERT_GE(run.StepUntil([&] { return run.LogCount(kTimeIsUp) == 1; }, 20), 0);
  EXPECT_EQ(run.LogCount(kWon), 1);
  EXPECT_GE(game->persons.size(), 30u);

  // The crowd was at its limit when time ran out. Five more seconds show that the win is not
  // followed by a failure.
  run.game.StepFrames(300);
  EXPECT_EQ(run.LogCount(kFailed), 0);
  EXPECT_FALSE(game->allowInput);
  EXPECT_EQ(run.client.Count("IncrementAchievement", kAvenger), 1);
}

// ---- the crowd ---------------------------------------------------------------------------------------

TEST_F(PreventSpreadTest, AnOrphanedGoodGuyKeepsSpreadingWithItsLineShrunkToAPoint) {
  PreventSpread* game = Start(0);
  ASSERT_NE(game, nullptr);
  StepToFirstSpread(*game);
  PreventSpreadPerson* mother = People(*game, true).front();
  // Held as references because the mother's removal and many frames follow; each use can check
  // that the child still exists.
  std::vector<eng::Ref<PreventSpreadPerson>> children;
  for (PreventSpreadPerson* good : People(*game, false)) {
    if (good->linkedParent.get() == mother) children.emplace_back(good);
  }
  ASSERT_EQ(children.size(), 2u);
  // The lines must have length beforehand, or the shrinking below could not be seen.
  for (const auto& child : children) EXPECT_NE(child->line->GetPosition(1), child->line->GetPosition(0));

  // The mother has just passed the story on, so her ring is low enough for one tap to remove her.
  TapOn(*game, *mother);
  for (const auto& child : children) {
    ASSERT_TRUE(child);
    EXPECT_EQ(child->line->GetPosition(1), child->line->GetPosition(0));
    // Both ends lie on the child itself, not where the mother stood.
    EXPECT_EQ(child->line->GetPosition(0), child->object().position());
  }

  // Each orphan's ring fills on and passes the story to one more good guy.
  const PreventSpreadPerson* orphan = children.front().get();
  const float progress = orphan->progress;
  run.game.StepFrames(10);
  EXPECT_GT(orphan->progress, progress);
  // Waits for someone whose parent is the orphan; other people spreading meanwhile do not satisfy
  // it.
  ASSERT_GE(run.StepUntil(
                [&] {
                  return std::any_of(game->persons.begin(), game->persons.end(),
                                     [&](const auto& p) { return p && p->linkedParent.get() == orphan; });
                },
                300),
            0);
  // The drawn ring must match the progress value after the spread as well.
  EXPECT_FLOAT_EQ(orphan->fill->fillAmount(), orphan->progress);
}

TEST_F(PreventSpreadTest, WallsStandAtTheScreenEdgesAndEveryoneStaysInsideThem) {
  PreventSpread* game = Start(3);
  ASSERT_NE(game, nullptr);
  eng::World& world = run.game.world();
  // The order of the ends matters, since the first collider point is compared with the first end.
  // The left edge runs upwards, the right one downwards.
  struct Wall {
    const char* name;
    eng::Vec2 from, to;
  };
  for (const Wall& wall : {Wall{"/upperEdge", {-9.6f, 5.4f}, {9.6f, 5.4f}}, Wall{"/lowerEdge", {-9.6f, -5.4f}, {9.6f, -5.4f}},
                           Wall{"/leftEdge", {-9.6f, -5.4f}, {-9.6f, 5.4f}}, Wall{"/rightEdge", {9.6f, 5.4f}, {9.6f, -5.4f}}}) {
    auto* edge = world.FindComponent<eng::EdgeCollider2D>(wall.name);
    ASSERT_NE(edge, nullptr) << wall.name;
    const auto points = edge->WorldPoints();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[0].x, wall.from.x, 1e-4f) << wall.name;
    EXPECT_NEAR(points[0].y, wall.from.y, 1e-4f) << wall.name;
    EXPECT_NEAR(points[1].x, wall.to.x, 1e-4f) << wall.name;
    EXPECT_NEAR(points[1].y, wall.to.y, 1e-4f) << wall.name;
  }

  // A bad guy pressed against the left wall passes the story on: its new people stay inside too.
  PreventSpreadPerson* mother = People(*game, true).front();
  // The lower left corner of the allowed area, so new people placed to the left or below would end
  // up outside it.
  mother->object().localPosition = {-9.6f + game->edgeMargin, -5.4f + game->edgeMargin, 0};
  // Four spreads of two add 8 to the 9 at the start, making 17. The frames after that must bring
  // the crowd above 20.
  for (int i = 0; i < 4; ++i) game->Spread(*mother);
  run.game.StepFrames(150);
  ASSERT_GT(game->persons.size(), 20u);
  for (const auto& person : game->persons) {
    const eng::Vec3 at = person->object().position();
    EXPECT_GE(at.x, -9.6f + game->edgeMargin - 1e-4f);
    EXPECT_LE(at.x, 9.6f - game->edgeMargin + 1e-4f);
    EXPECT_GE(at.y, -5.4f + game->edgeMargin - 1e-4f);
    // The upper limit uses the top band instead of the edge margin. The small tolerance absorbs
    // rounding.
    EXPECT_LE(at.y, 5.4f - game->topBand + 1e-4f);
  }
}

// Checks arrivals, rings and taps under the pause, then that a single frame after it sets the
// rings going again.
TEST_F(PreventSpreadTest, NothingMovesWhileTheRunIsPaused) {
  PreventSpread* game = Start(0);
  ASSERT_NE(game, nullptr);
  PreventSpreadPerson* person = People(*game, true).front();
  person->object().localPosition = {-7, -4, 0};  // clear of the pause screen's panel
  run.manager()->PauseGame(true);
  // Read after the pause begins, so any change from here on happened while paused.
  const float progress = person->progress;
  const size_t people = game->persons.size();
  run.game.StepFrames(150);  // the first timed spawn falls in here
  run.game.TouchDown(ScreenOf(*person));
  run.game.StepFrames(2);
  EXPECT_EQ(game->persons.size(), people);
  EXPECT_FLOAT_EQ(person->progress, progress);
  EXPECT_EQ(Clicks(*person), 0);

  run.manager()->PauseGame(false);
  run.game.StepFrames(1);
  EXPECT_GT(person->progress, progress);
}

TEST_F(PreventSpreadTest, TheHintLabelsGoBehindThePauseScreenWithTheScene) {
  PreventSpread* game = Start(0);
  ASSERT_NE(game, nullptr);
  // Collects the orders afresh on each call. Comparing whole lists also checks that there are
  // still three bad guys.
  auto orders = [&] {
    std::vector<int> out;
    for (PreventSpreadPerson* person : People(*game, true)) {
      out.push_back(person->tutorialText->GetComponent<eng::Canvas>()->sortingOrder);
    }
    return out;
  };
  run.game.StepFrames(2);
  EXPECT_EQ(orders(), std::vector<int>(3, 0));
  run.manager()->PauseGame(true);
  run.game.StepFrames(1);
  // A canvas with a lower order is drawn earlier, so -1 puts the labels behind those at 0.
  EXPECT_EQ(orders(), std::vector<int>(3, -1));
}

TEST_F(PreventSpreadTest, UnderALeftOverResultTheCrowdStopsGrowing) {
  PreventSpread* game = Start(3);  // no hints to draw
  ASSERT_NE(game, nullptr);
  // Nobody taps here, so the crowd outgrows its limit by itself and the round is lost within 600
  // frames.
  ASSERT_GE(run.StepUntil([&] { return run.LogCount(kFailed) == 1; }, 600), 0);
  // Practice results stay until the player moves on; the rings go on filling meanwhile.
  run.game.StepFrames(40 * 60);
  EXPECT_GE(game->persons.size(), static_cast<size_t>(PreventSpread::kCrowdLimitAfterResult));
  // A bad guy adds two people at once, so a crowd one short of the limit can end up one past it.
  EXPECT_LE(game->persons.size(), static_cast<size_t>(PreventSpread::kCrowdLimitAfterResult + 1));
}

// Making room stops at a few pushes a person only on a square packed past anything play reaches:
// in a round left alone at any level, its losing pour and the crowd under the result after it, no
// person is cut short, so everyone stands where parting every overlap would put them.
class PreventSpreadRoomTest : public PreventSpreadTest, public ::testing::WithParamInterface<int> {};

TEST_P(PreventSpreadRoomTest, ARoundLeftAloneNeverMeetsTheCapOnPushes) {
  PreventSpread* game = Start(GetParam());
  ASSERT_NE(game, nullptr);
  ASSERT_GE(run.StepUntil([&] { return run.LogCount(kFailed) == 1; }, 1200), 0);
  EXPECT_GE(game->persons.size(), size_t{60}) << "the loss came with a crowd";
  EXPECT_EQ(game->roomCutShort, 0) << "at the loss";
  run.game.StepFrames(20 * 60);
  EXPECT_GE(game->persons.size(), static_cast<size_t>(PreventSpread::kCrowdLimitAfterResult));
  EXPECT_EQ(game->roomCutShort, 0) << "under the result";
}

INSTANTIATE_TEST_SUITE_P(Levels, PreventSpreadRoomTest, ::testing::Values(0, 1, 2, 3));

}  // namespace
}  // namespace minigame_test
