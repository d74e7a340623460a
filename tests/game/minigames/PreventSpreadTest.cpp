#include "minigames/prevent_spread/PreventSpread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "MiniGameRun.h"
#include "minigames/prevent_spread/PreventSpreadPerson.h"
#include "minigames/prevent_spread/PreventSpreadScene.h"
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

constexpr const char* kWon = "You won the minigame!";
constexpr const char* kFailed = "You failed the minigame!";
constexpr const char* kTimeIsUp = "Time is up!";
// The identifier the game reports under (the settings may give it another than its name).
const std::string kAvenger(GPGSIds::achievement_the_avenger);
constexpr int kLosingFrames = 120;  // 2 s
constexpr float kSceneTimeLimit = 5.0f;

std::vector<PreventSpreadPerson*> People(const PreventSpread& game, bool badGuys) {
  std::vector<PreventSpreadPerson*> found;
  for (const auto& ref : game.persons) {
    if (ref && ref->isBadGuy == badGuys) found.push_back(ref.get());
  }
  return found;
}

bool HintShown(const PreventSpreadPerson& person) {
  return person.tutorialRing->activeSelf() && person.tutorialText->activeSelf();
}

int Clicks(const PreventSpreadPerson& person) {
  return person.object().GetComponent<eng::Animator>()->TriggerCount(PreventSpreadPerson::kClickTrigger);
}

bool Listed(const PreventSpread& game, const PreventSpreadPerson* person) {
  return std::any_of(game.persons.begin(), game.persons.end(), [&](const auto& ref) { return ref.get() == person; });
}

class PreventSpreadTest : public ::testing::Test {
 protected:
  MiniGameRun run{"PreventSpread", BuildPreventSpreadScene};

  PreventSpread* Start(int level) { return run.StartPracticeAtLevel<PreventSpread>(level); }

  AudioPlayer& audio() { return *run.game.world().FindComponent<AudioPlayer>("/AudioPlayer"); }
  int Heard(const eng::AudioClip& clip) { return run.game.sounds().Count(clip); }

  eng::Vec2 ScreenOf(const PreventSpreadPerson& person) {
    return eng::Camera::main(run.game.world())->WorldToScreenPoint(person.object().position()).xy();
  }

  // Moves the person to the first free spot of the square (nobody else within reach of a finger),
  // so a tap there can only mean this person.
  void PlaceAlone(PreventSpread& game, PreventSpreadPerson& person) {
    for (float y = -4.0f; y <= 2.5f; y += 1.0f) {
      for (float x = -8.0f; x <= 8.0f; x += 1.0f) {
        const bool free = std::none_of(game.persons.begin(), game.persons.end(), [&](const auto& other) {
          return other && other.get() != &person && (other->object().position().xy() - eng::Vec2{x, y}).Length() < 1.8f;
        });
        if (free) {
          person.object().localPosition = {x, y, person.object().localPosition.z};
          return;
        }
      }
    }
    FAIL() << "no free spot on the square";
  }

  // A finger down on the person in the next frame (which that frame handles), up in the one after.
  void TapOn(PreventSpread& game, PreventSpreadPerson& person) {
    PlaceAlone(game, person);
    const eng::Vec2 at = ScreenOf(person);
    run.game.TouchDown(at);
    run.game.StepFrames(1);
    run.game.TouchUp(at);
    run.game.StepFrames(1);
  }

  // Adds people through the controller's own operations until the screen holds this many of each.
  void Populate(PreventSpread& game, size_t badGuys, size_t goodGuys) {
    while (People(game, true).size() < badGuys) game.SpawnEnemyNoLimit();
    while (People(game, false).size() < goodGuys) {
      const auto good = People(game, false);
      const bool two = goodGuys - good.size() >= 2 || good.empty();
      game.Spread(two ? *People(game, true).front() : *good.front());
    }
    ASSERT_EQ(People(game, true).size(), badGuys);
    ASSERT_EQ(People(game, false).size(), goodGuys);
  }

  // Steps until the clock has this much used, nobody passing the story on meanwhile (left alone the
  // square would crowd and the round be lost before the end of the clock).
  void StepToClock(PreventSpread& game, float used) {
    ASSERT_GE(run.StepUntil(
                  [&] {
                    for (const auto& person : game.persons) {
                      if (person) person->progress = PreventSpreadPerson::kStartProgress;
                    }
                    return run.manager()->timeUsed >= used;
                  },
                  600),
              0);
  }

  // Steps until the first bad guys have passed the story on (about 190 frames in).
  void StepToFirstSpread(PreventSpread& game) {
    ASSERT_GE(run.StepUntil([&] { return !People(game, false).empty(); }, 400), 0);
  }
};

// ---- hints -------------------------------------------------------------------------------------------

TEST_F(PreventSpreadTest, RemovingABadGuyHidesTheBadGuysHintsAndAGoodGuyTheGoodGuys) {
  PreventSpread* game = Start(0);
  ASSERT_NE(game, nullptr);
  StepToFirstSpread(*game);
  for (PreventSpreadPerson* person : People(*game, false)) EXPECT_TRUE(HintShown(*person));

  TapOn(*game, *People(*game, true).front());  // just passed the story on: one tap drains it
  EXPECT_EQ(game->badGuysKilled, 1);
  for (PreventSpreadPerson* person : People(*game, true)) EXPECT_FALSE(HintShown(*person));
  for (PreventSpreadPerson* person : People(*game, false)) EXPECT_TRUE(HintShown(*person));

  // A bad guy arriving later comes without a hint too.
  const int roots = game->spawnedRoots;
  ASSERT_GE(run.StepUntil([&] { return game->spawnedRoots > roots; }, 200), 0);
  for (PreventSpreadPerson* person : People(*game, true)) EXPECT_FALSE(HintShown(*person));

  const eng::Ref<PreventSpreadPerson> good(People(*game, false).back());
  TapOn(*game, *good);
  EXPECT_FALSE(good);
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

  // The touch and the pointer press it also is: two clicks in the one frame.
  EXPECT_EQ(Heard(audio().punch), punches + 2);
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

TEST_P(PreventSpreadCrowdTest, MoreThanThirtyPeopleOrTenGoodGuysStartTheLossInThatFrame) {
  const CrowdCase& c = GetParam();
  PreventSpread* game = Start(0);
  ASSERT_NE(game, nullptr);
  Populate(*game, c.badGuys, c.goodGuys);
  const int roots = game->spawnedRoots;

  run.game.StepFrames(1);
  EXPECT_EQ(game->allowInput, !c.loses);
  EXPECT_EQ(game->goodGuysFound, static_cast<int>(c.goodGuys));
  // The pour starts in the frame the loss is seen.
  EXPECT_EQ(game->spawnedRoots, roots + (c.loses ? 1 : 0));
  EXPECT_EQ(game->enemySpawnTotal, c.loses ? 70 : 16);
  EXPECT_EQ(game->overrunBanner->object().activeSelf(), c.loses);

  run.game.StepFrames(kLosingFrames);
  EXPECT_EQ(run.LogCount(kFailed), c.loses ? 1 : 0);
  if (c.loses) {
    EXPECT_EQ(game->lossReason(), c.reason);
  }
}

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
  TapOn(*game, *person);
  EXPECT_EQ(Clicks(*person), 0);
  EXPECT_EQ(Heard(audio().punch), punches);
  EXPECT_GT(person->progress, before);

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
  run.game.StepFrames(10);
  EXPECT_TRUE(game->persons.empty());
  EXPECT_EQ(run.LogCount(kWon), 0);
  EXPECT_TRUE(game->allowInput);

  ASSERT_GE(run.StepUntil([&] { return !game->persons.empty(); }, 120), 0);
  EXPECT_EQ(game->spawnedRoots, 2);
  TapOn(*game, *People(*game, true).front());
  EXPECT_EQ(run.LogCount(kWon), 1);

  // The avenger hears of both removals, once, even when a shortcut reports again.
  run.game.PressKey("up");
  const auto& calls = run.client.calls();
  const auto steps = std::count_if(calls.begin(), calls.end(), [&](const auto& call) {
    return call.operation == "IncrementAchievement" && call.id == kAvenger;
  });
  EXPECT_EQ(steps, 1);
  const auto report = std::find_if(calls.begin(), calls.end(), [&](const auto& call) { return call.id == kAvenger; });
  ASSERT_NE(report, calls.end());
  EXPECT_EQ(report->amount, 2);
}

TEST_F(PreventSpreadTest, RunningOutOfTimeWinsOnACrowdedScreen) {
  PreventSpread* game = Start(0);
  ASSERT_NE(game, nullptr);
  StepToClock(*game, kSceneTimeLimit - 0.05f);
  Populate(*game, 20, 10);  // as full as the screen may be
  ASSERT_GE(run.StepUntil([&] { return run.LogCount(kTimeIsUp) == 1; }, 20), 0);
  EXPECT_EQ(run.LogCount(kWon), 1);
  EXPECT_GE(game->persons.size(), 30u);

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
  std::vector<eng::Ref<PreventSpreadPerson>> children;
  for (PreventSpreadPerson* good : People(*game, false)) {
    if (good->linkedParent.get() == mother) children.emplace_back(good);
  }
  ASSERT_EQ(children.size(), 2u);
  for (const auto& child : children) EXPECT_NE(child->line->GetPosition(1), child->line->GetPosition(0));

  TapOn(*game, *mother);
  for (const auto& child : children) {
    ASSERT_TRUE(child);
    EXPECT_EQ(child->line->GetPosition(1), child->line->GetPosition(0));
    EXPECT_EQ(child->line->GetPosition(0), child->object().position());
  }

  // Each orphan's ring fills on and passes the story to one more good guy.
  const PreventSpreadPerson* orphan = children.front().get();
  const float progress = orphan->progress;
  run.game.StepFrames(10);
  EXPECT_GT(orphan->progress, progress);
  ASSERT_GE(run.StepUntil(
                [&] {
                  return std::any_of(game->persons.begin(), game->persons.end(),
                                     [&](const auto& p) { return p && p->linkedParent.get() == orphan; });
                },
                300),
            0);
  EXPECT_FLOAT_EQ(orphan->fill->fillAmount(), orphan->progress);
}

TEST_F(PreventSpreadTest, WallsStandAtTheScreenEdgesAndEveryoneStaysInsideThem) {
  PreventSpread* game = Start(3);
  ASSERT_NE(game, nullptr);
  eng::World& world = run.game.world();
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
  mother->object().localPosition = {-9.6f + game->edgeMargin, -5.4f + game->edgeMargin, 0};
  for (int i = 0; i < 4; ++i) game->Spread(*mother);
  run.game.StepFrames(150);
  ASSERT_GT(game->persons.size(), 20u);
  for (const auto& person : game->persons) {
    const eng::Vec3 at = person->object().position();
    EXPECT_GE(at.x, -9.6f + game->edgeMargin - 1e-4f);
    EXPECT_LE(at.x, 9.6f - game->edgeMargin + 1e-4f);
    EXPECT_GE(at.y, -5.4f + game->edgeMargin - 1e-4f);
    EXPECT_LE(at.y, 5.4f - game->topBand + 1e-4f);
  }
}

TEST_F(PreventSpreadTest, NothingMovesWhileTheRunIsPaused) {
  PreventSpread* game = Start(0);
  ASSERT_NE(game, nullptr);
  PreventSpreadPerson* person = People(*game, true).front();
  person->object().localPosition = {-7, -4, 0};  // clear of the pause screen's panel
  run.manager()->PauseGame(true);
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
  EXPECT_EQ(orders(), std::vector<int>(3, -1));
}

TEST_F(PreventSpreadTest, UnderALeftOverResultTheCrowdStopsGrowing) {
  PreventSpread* game = Start(3);  // no hints to draw
  ASSERT_NE(game, nullptr);
  ASSERT_GE(run.StepUntil([&] { return run.LogCount(kFailed) == 1; }, 600), 0);
  // Practice results stay until the player moves on; the rings go on filling meanwhile.
  run.game.StepFrames(40 * 60);
  EXPECT_GE(game->persons.size(), static_cast<size_t>(PreventSpread::kCrowdLimitAfterResult));
  EXPECT_LE(game->persons.size(), static_cast<size_t>(PreventSpread::kCrowdLimitAfterResult + 1));
}

// ---- the spawns, as they happen ------------------------------------------------------------------

// Steps frame by frame with the clock stopped and nobody passing the story on, and notes each frame
// (counted from the one after Init) in which bad guys arrived, with how many came.
std::vector<std::pair<int, int>> ArrivalsOver(MiniGameRun& run, PreventSpread& game, int frames) {
  run.manager()->StopTimeTick();
  std::vector<std::pair<int, int>> arrivals;
  int roots = game.spawnedRoots;
  for (int frame = 1; frame <= frames; ++frame) {
    for (const auto& person : game.persons) {
      if (person) person->progress = PreventSpreadPerson::kStartProgress;
    }
    run.game.StepFrames(1);
    if (game.spawnedRoots != roots) arrivals.emplace_back(frame, game.spawnedRoots - roots);
    roots = game.spawnedRoots;
  }
  return arrivals;
}

struct SpawnRateCase {
  const char* name;
  int level;
  int perSpawn;      // bad guys per timed spawn
  int periodFrames;  // between timed spawns, the first after one period
};

class PreventSpreadSpawnRateTest : public PreventSpreadTest, public ::testing::WithParamInterface<SpawnRateCase> {};

TEST_P(PreventSpreadSpawnRateTest, TheTimedSpawnBringsTheLevelsBadGuysEveryPeriod) {
  const SpawnRateCase& c = GetParam();
  PreventSpread* game = Start(c.level);
  ASSERT_NE(game, nullptr);
  game->enemySpawnTotal = 1000;  // no cap in the way
  // Six seconds: before the first uncapped spawn, and too few to crowd the square at any level.
  constexpr int kFrames = 6 * 60;
  std::vector<std::pair<int, int>> expected;
  for (int frame = c.periodFrames; frame <= kFrames; frame += c.periodFrames) expected.emplace_back(frame, c.perSpawn);
  EXPECT_EQ(ArrivalsOver(run, *game, kFrames), expected);
}

INSTANTIATE_TEST_SUITE_P(Levels, PreventSpreadSpawnRateTest,
                         ::testing::Values(SpawnRateCase{"Level0", 0, 1, 120}, SpawnRateCase{"Level1", 1, 2, 90},
                                           SpawnRateCase{"Level2", 2, 3, 90}, SpawnRateCase{"Level3", 3, 3, 60},
                                           SpawnRateCase{"IllegalLevel", 7, 1, 90}),
                         [](const auto& test) { return std::string(test.param.name); });

struct SpawnCapCase {
  const char* name;
  int total;  // enemySpawnTotal, as the scene leaves it or sets it
  std::vector<std::pair<int, int>> arrivals;
};

class PreventSpreadSpawnCapTest : public PreventSpreadTest, public ::testing::WithParamInterface<SpawnCapCase> {};

// Level 3 starts with 9 bad guys and brings 3 a second; the timed spawn stops once more than the
// total have come, while the uncapped one brings one more every 8 s.
TEST_P(PreventSpreadSpawnCapTest, TheTimedSpawnStopsPastTheTotalAndTheUncappedOneGoesOnEveryEightSeconds) {
  const SpawnCapCase& c = GetParam();
  PreventSpread* game = Start(3);
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->spawnedRoots, 9);
  game->enemySpawnTotal = c.total;
  EXPECT_EQ(ArrivalsOver(run, *game, 16 * 60), c.arrivals);
  EXPECT_EQ(run.LogCount(kFailed) + run.LogCount(kWon), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Totals, PreventSpreadSpawnCapTest,
    ::testing::Values(SpawnCapCase{"TheScenesSixteen", 16, {{60, 3}, {120, 3}, {180, 2}, {480, 1}, {960, 1}}},
                      SpawnCapCase{"Twelve", 12, {{60, 3}, {120, 1}, {480, 1}, {960, 1}}},
                      SpawnCapCase{"AlreadyPassed", 5, {{480, 1}, {960, 1}}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(PreventSpreadTest, APassedOnStoryLandsWithinHalfAUnitOfItsTellerAtSevenTenthsTheSize) {
  PreventSpread* game = Start(0);
  ASSERT_NE(game, nullptr);
  PreventSpreadPerson* mother = People(*game, true).front();
  mother->object().localPosition = {0, -1, 0};  // far from every wall: no offset is cut short
  const size_t before = game->persons.size();
  const int roots = game->spawnedRoots;
  for (int i = 0; i < 200; ++i) game->Spread(*mother);

  ASSERT_EQ(game->persons.size(), before + 400) << "a bad guy tells two";
  EXPECT_EQ(game->spawnedRoots, roots);
  eng::Vec3 lowest{1, 1, 1}, highest{-1, -1, -1};
  for (size_t i = before; i < game->persons.size(); ++i) {
    const PreventSpreadPerson& good = *game->persons[i];
    EXPECT_FALSE(good.isBadGuy);
    EXPECT_EQ(good.linkedParent.get(), mother);
    const eng::Vec3 scale = good.object().localScale;
    EXPECT_FLOAT_EQ(scale.x, 0.7f);
    EXPECT_FLOAT_EQ(scale.y, 0.7f);
    EXPECT_FLOAT_EQ(scale.z, 0.7f);
    const eng::Vec3 offset = good.object().position() - mother->object().position();
    for (int axis = 0; axis < 3; ++axis) {
      const float value = axis == 0 ? offset.x : axis == 1 ? offset.y : offset.z;
      EXPECT_LE(std::abs(value), 0.5f + 1e-5f) << "axis " << axis;
      float& low = axis == 0 ? lowest.x : axis == 1 ? lowest.y : lowest.z;
      float& high = axis == 0 ? highest.x : axis == 1 ? highest.y : highest.z;
      low = std::min(low, value);
      high = std::max(high, value);
    }
    if (HasFailure()) break;  // one person's faults say enough
  }
  // Both signs on every axis, out to nearly the full half unit.
  for (float low : {lowest.x, lowest.y, lowest.z}) EXPECT_LT(low, -0.45f);
  for (float high : {highest.x, highest.y, highest.z}) EXPECT_GT(high, 0.45f);
}

TEST_F(PreventSpreadTest, BadGuysArriveAnywhereOnTheScreenButItsTopFifth) {
  PreventSpread* game = Start(0);
  ASSERT_NE(game, nullptr);
  // The walls keep people a little lower still; opened, they show where bad guys are placed.
  game->edgeMargin = 0;
  game->topBand = 0;
  const eng::Camera* camera = eng::Camera::main(run.game.world());
  ASSERT_NE(camera, nullptr);
  const size_t before = game->persons.size();
  for (int i = 0; i < 400; ++i) game->SpawnEnemyNoLimit();
  ASSERT_EQ(game->persons.size(), before + 400);

  eng::Vec2 lowest{1, 1}, highest{0, 0};
  for (size_t i = before; i < game->persons.size(); ++i) {
    const eng::Vec3 at = camera->WorldToViewportPoint(game->persons[i]->object().position());
    EXPECT_LE(at.y, 0.8f + 1e-5f);
    EXPECT_GE(at.y, -1e-5f);
    if (HasFailure()) break;
    lowest = {std::min(lowest.x, at.x), std::min(lowest.y, at.y)};
    highest = {std::max(highest.x, at.x), std::max(highest.y, at.y)};
  }
  EXPECT_LT(lowest.x, 0.02f);
  EXPECT_GT(highest.x, 0.98f);
  EXPECT_LT(lowest.y, 0.02f);
  EXPECT_GT(highest.y, 0.78f) << "up to the top fifth, not short of it";
}

}  // namespace
}  // namespace minigame_test
