#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "MiniGameRun.h"
#include "minigames/read_beyond/NewspaperPage.h"
#include "minigames/read_beyond/PageText.h"
#include "minigames/read_beyond/ReadBeyond.h"
#include "minigames/read_beyond/ReadBeyondScene.h"
#include "names/GameNames.h"
#include "platform/gfx/Animator.h"
#include "platform/gfx/Collider.h"
#include "platform/gfx/SmoothDamp.h"
#include "platform/gfx/SpriteRenderer.h"
#include "run/Teaching.h"

namespace minigame_test {
namespace {

// On the right-hand page, which the closed paper lies on (screen pixels, origin bottom left).
constexpr eng::Vec2 kOnPaper{1212, 420};
// On the table left of the paper, where no page lies until the paper is opened.
constexpr eng::Vec2 kOnTable{260, 540};
// Drags are added to the point of the touch: from kOnPaper, kLeft ends at x 1012 and kUp at y 670.
constexpr eng::Vec2 kLeft{-200, 0};
constexpr eng::Vec2 kUp{0, 250};
constexpr const char* kWon = "You won the minigame!";
constexpr const char* kFailed = "You failed the minigame!";
constexpr int kCover = 8;        // the cover is made last
constexpr int kWinPoints = 300;  // the run's, for any mini-game won

// Down, one move, up: the detector judges the whole drag when the finger lifts, in the third frame.
void Swipe(MiniGameRun& run, eng::Vec2 from, eng::Vec2 by) {
  run.game.TouchDown(from);
  run.game.StepFrames(1);
  run.game.TouchMove(from + by);
  run.game.StepFrames(1);
  // The lift takes effect in the step that follows, so dropping that last step would leave the
  // swipe unjudged.
  run.game.TouchUp(from + by);
  run.game.StepFrames(1);
}

void Turn(MiniGameRun& run) { Swipe(run, kOnPaper, kLeft); }
void Rip(MiniGameRun& run) { Swipe(run, kOnPaper, kUp); }

// 'T' turns the top page, 'R' rips it, each a real swipe on the paper.
void Play(MiniGameRun& run, const std::string& moves) {
  for (char move : moves) {
    // Any letter but 'T' counts as a rip, so a typing mistake in a move string is not reported.
    move == 'T' ? Turn(run) : Rip(run);
    // With the three frames of the swipe, a move takes five frames. Tests that need two moves
    // closer together call Turn or Rip directly.
    run.game.StepFrames(2);
  }
}

// Gives null for an empty reference as well as for an object without the component, so callers
// need one check only.
NewspaperPage* Parts(const eng::Ref<eng::Object>& page) { return page ? page->GetComponent<NewspaperPage>() : nullptr; }

// A page without parts or animator gives -1, which cannot be mistaken for an animator that was
// triggered zero times.
int PageTriggers(const eng::Ref<eng::Object>& page, const char* name) {
  NewspaperPage* parts = Parts(page);
  return parts && parts->animator ? parts->animator->TriggerCount(name) : -1;
}

// Exactly the pages made at these indices are false (0 lies at the bottom), each printed with a
// false picture so the paper reads the way it plays.
void MakeFalse(ReadBeyond& game, const std::vector<int>& indices) {
  // The dealt list is dropped first, so an empty index list makes a paper without false pages.
  // Call it after the round has started, because pagesRight is filled then.
  game.pagesToEliminate.clear();
  for (int i : indices) {
    const eng::Ref<eng::Object>& page = game.pagesRight[static_cast<size_t>(i)];
    game.pagesToEliminate.push_back(page);
    if (NewspaperPage* parts = Parts(page)) {
      // Picture and words are separate parts of a front, so both are replaced from the same entry
      // to stay in step.
      parts->front->sprite = game.fakeSprites.front().sprite;
      parts->frontText->Print(game.fakeSprites.front());
    }
  }
}

class ReadBeyondTest : public ::testing::Test {
 protected:
  // The run is a member, so each test in the fixture gets a fresh scene and log.
  MiniGameRun run{"ReadBeyond", BuildReadBeyondScene};
  int Score() { return run.manager()->playerScore; }
};

// ---- the paper as it is laid out ---------------------------------------------------------------

TEST_F(ReadBeyondTest, NinePagesLieOnTheTableWithTheCoverOnTopAndOnlyFalsePicturesOnFalsePages) {
  // Several papers, so false, neutral and ordinary fronts all turn up.
  int falseSeen = 0;
  for (uint32_t seed : {1u, 2u, 3u, 4u}) {
    MiniGameRun paper("ReadBeyond", BuildReadBeyondScene, {.seed = seed});
    ReadBeyond* game = paper.StartPractice<ReadBeyond>();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->pagesRight.size(), 9u);
    EXPECT_TRUE(game->pagesLeft.empty());
    for (size_t i = 0; i < game->pagesRight.size(); ++i) {
      const eng::Ref<eng::Object>& page = game->pagesRight[i];
      ASSERT_TRUE(page);
      EXPECT_EQ(page->parent(), game->table.get());
      // Depth falls with the index: page 0 lies at -0.1 and the cover, page 8, at -0.9. The end of
      // the list is therefore the top of the pile.
      EXPECT_FLOAT_EQ(page->localPosition.z, -0.1f - static_cast<float>(i) / 10) << "page " << i;
      NewspaperPage* parts = Parts(page);
      ASSERT_NE(parts, nullptr);
      bool fakeFront = false;
      for (const PagePicture& p : game->fakeSprites) fakeFront |= parts->front->sprite == p.sprite;
      // Comparing for equality catches both mistakes: a false picture on a page that counts as
      // sound, and a false page printed with another picture.
      EXPECT_EQ(fakeFront, game->IsFalse(*page)) << "seed " << seed << " page " << i;
      falseSeen += game->IsFalse(*page) ? 1 : 0;
      bool neutralBack = false;
      for (const PagePicture& p : game->neutralSprites) neutralBack |= parts->back->sprite == p.sprite;
      EXPECT_TRUE(neutralBack) << "every back is a neutral picture";
    }
    NewspaperPage* cover = Parts(game->pagesRight.back());
    EXPECT_EQ(cover->front->sprite, game->coverSprite.sprite);
    EXPECT_FALSE(game->IsFalse(*game->pagesRight.back()));
    // The top page's words can be read; those of the pages under it cannot show through.
    EXPECT_TRUE(cover->frontText->Readable());
    for (int i = 0; i < kCover; ++i)
      EXPECT_FALSE(Parts(game->pagesRight[static_cast<size_t>(i)])->frontText->Readable());
  }
  // Without a false page in any of the papers, the comparison above would pass without having
  // tested one.
  EXPECT_GT(falseSeen, 0);
}

// A scene that gives a single false and a single neutral picture: the draw that avoids the last
// index would never end.
TEST(ReadBeyondPicturesTest, OneFalseAndOneNeutralPictureStillLayOutAWholePaper) {
  // The lambda cuts the lists while the scene is built, before StartPractice deals from them. A
  // failing ASSERT in it returns from the lambda only, which is why the game is looked up and
  // checked again afterwards.
  MiniGameRun run("ReadBeyond", [](eng::World& world) {
    BuildReadBeyondScene(world);
    eng::Object* controller = world.FindRoot(names::kLocalManager);
    ReadBeyond* game = controller ? controller->GetComponent<ReadBeyond>() : nullptr;
    ASSERT_NE(game, nullptr);
    game->fakeSprites.resize(1);
    game->neutralSprites.resize(1);
  });
  ReadBeyond* game = run.StartPractice<ReadBeyond>();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->pagesRight.size(), 9u);
  // This paper drew both kinds for its fronts, so both redraws were met.
  int neutralFronts = 0;
  for (const eng::Ref<eng::Object>& page : game->pagesRight) {
    neutralFronts += Parts(page)->front->sprite == game->neutralSprites.front().sprite ? 1 : 0;
  }
  EXPECT_GT(neutralFronts, 0);
  EXPECT_FALSE(game->pagesToEliminate.empty());
  // The message must come once for the whole paper, not once for each page or each short list.
  EXPECT_EQ(run.LogCount("Read beyond the headline needs at least one ordinary, two false and two neutral pictures; "
                         "the paper is laid out with what there is"),
            1);
}

// ---- playing the paper through ------------------------------------------------------------------

struct PaperCase {
  // The name becomes part of the test's name, so it may hold only letters, digits and underscores
  // and must be unique in the suite.
  const char* name;
  std::vector<int> falsePages;  // creation indices; 8 is the cover
  const char* moves;            // T turns the top page, R rips it
  bool won;
  const char* reason;  // the loss reason's key; empty for a win
  // Ten for each false page ripped, kept even in a lost round. The bonus for winning is left out
  // here and added in the check.
  int points;          // added by the round itself
};

// The base is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ReadBeyondPaperTest : public ReadBeyondTest, public ::testing::WithParamInterface<PaperCase> {};

TEST_P(ReadBeyondPaperTest, EndsAsTheRulesSayWithOneResult) {
  const PaperCase& c = GetParam();
  ReadBeyond* game = run.StartPractice<ReadBeyond>();
  ASSERT_NE(game, nullptr);
  MakeFalse(*game, c.falsePages);

  const std::string moves = c.moves;
  for (size_t i = 0; i < moves.size(); ++i) {
    // Looking before each move catches a result that comes too early, for example a win while a
    // false page is still on the pile.
    EXPECT_EQ(run.LogCount(kWon) + run.LogCount(kFailed), 0) << "a result before move " << i;
    Play(run, moves.substr(i, 1));
  }
  // The result comes with the last move, not later.
  EXPECT_EQ(run.LogCount(c.won ? kWon : kFailed), 1);
  // The extra frames give a second or contradicting result time to appear before the counts are
  // checked again.
  run.game.StepFrames(120);
  EXPECT_EQ(run.LogCount(kWon), c.won ? 1 : 0);
  EXPECT_EQ(run.LogCount(kFailed), c.won ? 0 : 1);
  EXPECT_EQ(game->lossReason(), c.reason);
  EXPECT_TRUE(game->gameOver);
  EXPECT_TRUE(game->endOfpaper);
  // Three false pages ripped in a won round give 30 + 300 = 330; one ripped before a loss leaves
  // 10.
  EXPECT_EQ(Score(), c.points + (c.won ? kWinPoints : 0));
}

// Each move takes the top page away, so the first letter acts on page 8 and the ninth on page 0.
// With false pages 7, 4 and 0, TRTTRTTTR turns 8, rips 7, turns 6 and 5, rips 4, turns 3, 2 and 1
// and rips 0: three rips, 30 points and a win.
INSTANTIATE_TEST_SUITE_P(
    Papers, ReadBeyondPaperTest,
    ::testing::Values(
        PaperCase{"NoFalsePageIsWonByTurningAllNine", {}, "TTTTTTTTT", true, "", 0},
        PaperCase{"RippingTheCoverFails", {}, "R", false, ReadBeyond::kRippedSound, 0},
        PaperCase{"RippingASoundPageFails", {5}, "TTR", false, ReadBeyond::kRippedSound, 0},
        PaperCase{"RippingTheLastPageWhenSoundFailsWithNoWin", {}, "TTTTTTTTR", false, ReadBeyond::kRippedSound, 0},
        PaperCase{
            "RippingTheSoundLastPageAfterEveryFalseOneFails", {4}, "TTTTRTTR", false, ReadBeyond::kRippedSound, 10},
        PaperCase{"TurningAFalsePageFails", {7}, "TT", false, ReadBeyond::kTurnedFalse, 0},
        PaperCase{
            "TurningAFalsePageFailsWithTheOtherFalsePageRipped", {7, 6}, "TRT", false, ReadBeyond::kTurnedFalse, 10},
        PaperCase{"TurningAFalseLastPageFailsWithNoWin", {0}, "TTTTTTTTT", false, ReadBeyond::kTurnedFalse, 0},
        PaperCase{"RippingEveryFalsePageWins", {7, 4, 0}, "TRTTRTTTR", true, "", 30},
        PaperCase{"RippingAFalseLastPageWins", {1, 0}, "TTTTTTTRR", true, "", 20}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ReadBeyondTest, EachFalsePageRippedAddsTenAtOnceAndKeepsThemWhenTheRoundIsLost) {
  ReadBeyond* game = run.StartPractice<ReadBeyond>();
  ASSERT_NE(game, nullptr);
  MakeFalse(*game, {7, 6});
  Play(run, "T");
  // A copy of the reference is kept because the rip takes the page out of pagesRight. With the
  // cover turned, this is false page 7.
  const eng::Ref<eng::Object> first = game->pagesRight.back();
  // The swipe is spelled out instead of calling Rip, so that the score can be read while the
  // finger is still down.
  run.game.TouchDown(kOnPaper);
  run.game.StepFrames(1);
  run.game.TouchMove(kOnPaper + kUp);
  run.game.StepFrames(1);
  EXPECT_EQ(Score(), 0);
  run.game.TouchUp(kOnPaper + kUp);
  run.game.StepFrames(1);  // the frame of the rip
  EXPECT_EQ(Score(), 10);
  EXPECT_EQ(PageTriggers(first, ReadBeyond::kRip), 1);
  EXPECT_EQ(game->marks->TriggerCount(ReadBeyond::kMarkRight), 1);
  // A ripped page leaves the list of false pages, so the list shows what is still to be found.
  EXPECT_FALSE(game->IsFalse(*first));

  Play(run, "R");
  EXPECT_EQ(Score(), 20);
  // Pages 8, 7 and 6 are gone, so this rips page 5. The round is lost, and both the 20 points and
  // the two right marks stay as they were.
  Play(run, "R");  // a sound page
  EXPECT_EQ(run.LogCount(kFailed), 1);
  EXPECT_EQ(Score(), 20);
  EXPECT_EQ(game->marks->TriggerCount(ReadBeyond::kMarkRight), 2);
}

TEST_F(ReadBeyondTest, TurnedPagesPileUpOnTheLeftShowingTheirBacksAndTouchesNoLongerReachThem) {
  ReadBeyond* game = run.StartPractice<ReadBeyond>();
  ASSERT_NE(game, nullptr);
  MakeFalse(*game, {});
  Play(run, "TT");
  run.game.StepFrames(30);  // the turn clips
  ASSERT_EQ(game->pagesLeft.size(), 2u);
  EXPECT_EQ(game->pagesRight.size(), 7u);
  // n counts from 1, so the first turned page lies at -0.2 and the second at -0.3. The left pile
  // thus starts one step nearer than the right one, whose first page lies at -0.1.
  for (size_t n = 1; n <= game->pagesLeft.size(); ++n) {
    const eng::Ref<eng::Object>& page = game->pagesLeft[n - 1];
    EXPECT_FLOAT_EQ(page->localPosition.z, -0.1f - static_cast<float>(n) / 10);
    EXPECT_EQ(PageTriggers(page, ReadBeyond::kTurn), 1);
    // With no collider, a touch on the left pile cannot select a page that has already been read.
    EXPECT_FALSE(Parts(page)->collider) << "a turned page keeps no collider";
    EXPECT_FALSE(Parts(page)->frontText->Readable());
  }
  // The last page turned lies on top of the left pile: its back reads, the one under it does not.
  EXPECT_TRUE(Parts(game->pagesLeft[1])->backText->Readable());
  EXPECT_FALSE(Parts(game->pagesLeft[0])->backText->Readable());
  EXPECT_TRUE(Parts(game->pagesRight.back())->frontText->Readable());
}

// ---- picking -------------------------------------------------------------------------------------

struct PickCase {
  const char* name;
  bool touchPaperFirst;  // a tap on the paper before the swipe
  // The start of the swipe decides whether the swipe itself touches a page; on the table only an
  // earlier selection can make it count.
  eng::Vec2 swipeFrom;
  bool turns;
};

class ReadBeyondPickTest : public ReadBeyondTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(ReadBeyondPickTest, ALeftSwipeTurnsTheTopPageOnceAPageWasTouched) {
  const PickCase& c = GetParam();
  ReadBeyond* game = run.StartPractice<ReadBeyond>();
  ASSERT_NE(game, nullptr);
  MakeFalse(*game, {});
  const eng::Ref<eng::Object> cover = game->pagesRight.back();
  if (c.touchPaperFirst) {
    run.game.Tap(kOnPaper);
    // The tap must select the cover without turning it, because the swipe that follows is what the
    // case is about.
    EXPECT_EQ(game->selectedPage.get(), cover.get());
    run.game.StepFrames(10);
  }
  Swipe(run, c.swipeFrom, kLeft);
  EXPECT_EQ(PageTriggers(cover, ReadBeyond::kTurn), c.turns ? 1 : 0);
  EXPECT_EQ(game->pagesLeft.size(), c.turns ? 1u : 0u);
  EXPECT_EQ(game->pagesRight.size(), c.turns ? 8u : 9u);
  if (c.turns) {
    EXPECT_FALSE(game->selectedPage) << "a turn clears the selection";
  }
  // Written as i + 1 < size so that an empty pile could not make the unsigned bound wrap round.
  for (size_t i = 0; i + 1 < game->pagesRight.size(); ++i) {
    EXPECT_EQ(PageTriggers(game->pagesRight[i], ReadBeyond::kTurn), 0) << "only the top page turns";
  }
}

INSTANTIATE_TEST_SUITE_P(Picks, ReadBeyondPickTest,
                         ::testing::Values(PickCase{"SwipeThatBeginsOnThePaper", false, kOnPaper, true},
                                           PickCase{"TouchOnThePaperThenSwipeOnTheTable", true, kOnTable, true},
                                           PickCase{"SwipeOnTheTableWithNothingTouched", false, kOnTable, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ReadBeyondTest, WhilePausedSwipesDoNothingAndRippedPagesHoldInMidFlight) {
  ReadBeyond* game = run.StartPractice<ReadBeyond>();
  ASSERT_NE(game, nullptr);
  MakeFalse(*game, {7});
  // The cover is turned and false page 7 ripped, which leaves one page in flight and page 6 on
  // top.
  Play(run, "TR");
  ASSERT_EQ(game->rippedPages.size(), 1u);
  const eng::Ref<eng::Object> flying = game->rippedPages.front();
  run.game.Tap(kOnPaper);
  // The selection is needed to make the pause check mean something: without it, swipes on the
  // table would do nothing even while the game runs.
  ASSERT_TRUE(game->selectedPage);

  run.manager()->PauseGame(true);
  const eng::Vec3 held = flying->position();
  Swipe(run, kOnTable, kLeft);
  Swipe(run, kOnTable, kUp);
  run.game.StepFrames(30);
  // Exact equality is right here, since a paused flight must not take even a tiny smoothing step.
  EXPECT_EQ(flying->position(), held);
  EXPECT_EQ(game->pagesRight.size(), 7u);
  EXPECT_EQ(PageTriggers(game->pagesRight.back(), ReadBeyond::kRip), 0);

  run.manager()->PauseGame(false);
  run.game.StepFrames(1);
  EXPECT_GT(flying->position().y, held.y);
  Swipe(run, kOnTable, kLeft);  // the page touched before the pause is still selected
  // The cover and page 6 now lie on the left, which shows that the selection outlived both the
  // pause and the ignored swipes.
  EXPECT_EQ(game->pagesLeft.size(), 2u);
}

// ---- the flight of ripped pages -----------------------------------------------------------------

TEST_F(ReadBeyondTest, TwoPagesRippedOneAfterTheOtherFlyWithOneSharedVelocityAndVanishAtTheTarget) {
  ReadBeyond* game = run.StartPractice<ReadBeyond>();
  ASSERT_NE(game, nullptr);
  MakeFalse(*game, {7, 6});
  Play(run, "T");
  // Rip is called directly, without the pause Play adds, so the second page leaves while the first
  // is still in the air.
  Rip(run);
  Rip(run);
  ASSERT_EQ(game->rippedPages.size(), 2u);
  // The list is copied because pages drop out of rippedPages on arrival, and their final state is
  // checked after that.
  const std::vector<eng::Ref<eng::Object>> pages = game->rippedPages;
  const eng::Vec3 to = game->target->position();
  std::map<const eng::Object*, int> hiddenAtFrame;

  // Each frame, one smoothing step per page in order, all reading and writing the same velocity.
  for (int frame = 0; frame < 600 && !game->rippedPages.empty(); ++frame) {
    // The prediction works on a copy of the velocity and must be made before the step, while
    // position and velocity still hold the old values. SmoothDamp updates the copy by reference,
    // so the second page starts from what the first one left behind, and the order of the list
    // matters.
    eng::Vec3 velocity = game->velocity;
    std::map<const eng::Object*, eng::Vec3> expected;
    for (const eng::Ref<eng::Object>& page : game->rippedPages) {
      // A page within the slack of the target's height has arrived: it takes no more steps and
      // must not change the shared velocity.
      if (page->position().y >= to.y - ReadBeyond::kArrivedSlack) continue;
      expected[page.get()] =
          eng::SmoothDamp(page->position(), to, velocity, game->smoothTime, game->world().deltaTime());
    }
    run.game.StepFrames(1);
    for (const auto& [page, position] : expected) {
      EXPECT_NEAR(page->position().x, position.x, 1e-4f) << "frame " << frame;
      EXPECT_NEAR(page->position().y, position.y, 1e-4f) << "frame " << frame;
    }
    EXPECT_NEAR(game->velocity.x, velocity.x, 1e-4f) << "frame " << frame;
    EXPECT_NEAR(game->velocity.y, velocity.y, 1e-4f) << "frame " << frame;
    for (const eng::Ref<eng::Object>& page : pages) {
      // Only the first frame in which a page is seen hidden is stored, and the map's size later
      // proves that both were hidden within the frame limit.
      if (!page->activeSelf() && !hiddenAtFrame.contains(page.get())) hiddenAtFrame[page.get()] = frame;
    }
  }
  EXPECT_TRUE(game->rippedPages.empty());
  for (const eng::Ref<eng::Object>& page : pages) {
    EXPECT_FALSE(page->activeSelf());
    EXPECT_GE(page->position().y, to.y - ReadBeyond::kArrivedSlack)
        << "a page vanishes once it reaches the target's height";
  }
  EXPECT_EQ(hiddenAtFrame.size(), 2u);
}

// ---- the tutorial and the levels ----------------------------------------------------------------

TEST_F(ReadBeyondTest, TheTutorialFollowsEveryTurnAndLeavesAtTheFirstFalsePageRipped) {
  ReadBeyond* game = run.StartPractice<ReadBeyond>();
  ASSERT_NE(game, nullptr);
  // The cover and page 6 are sound, so the moves T, R, T turn 8, rip 7 and turn 6 without ending
  // the round.
  MakeFalse(*game, {7, 5});
  eng::Animator* tutorial = game->tutorialAnim.get();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_TRUE(tutorial->object().activeSelf());
  Play(run, "T");
  EXPECT_EQ(tutorial->TriggerCount(ReadBeyond::kTurn), 1);
  EXPECT_TRUE(tutorial->object().activeSelf()) << "turning is no reason to leave";
  Play(run, "R");
  EXPECT_FALSE(tutorial->object().activeSelf());
  Play(run, "T");
  // The count rises although the object is inactive, so hiding the tutorial must not cut it off
  // from the triggers.
  EXPECT_EQ(tutorial->TriggerCount(ReadBeyond::kTurn), 2) << "turns still reach the hidden tutorial";
  EXPECT_FALSE(tutorial->object().activeSelf());
}

// ---- words ---------------------------------------------------------------------------------------

TEST(ReadBeyondWordsTest, EveryLossReasonTheRoundNamesIsInTheTeachingFile) {
  // The capture must exist before the file is loaded. Any line at all fails the check at the end,
  // not only an error.
  eng::Log::Capture log;
  const Teaching teaching = Teaching::Load("ReadBeyond");
  for (const char* key : {ReadBeyond::kRippedSound, ReadBeyond::kTurnedFalse}) {
    EXPECT_FALSE(teaching.Reason(key).empty()) << key;
  }
  EXPECT_TRUE(log.lines().empty());
}

// ---- the clock ---------------------------------------------------------------------------------

struct ClockCase {
  const char* name;
  std::vector<int> falsePages;
  const char* moves;  // played before the clock runs out
};

class ReadBeyondClockTest : public ReadBeyondTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ReadBeyondClockTest, RunningOutOfTimeBeforeThePaperIsThroughFails) {
  const ClockCase& c = GetParam();
  ReadBeyond* game = run.StartPractice<ReadBeyond>();
  ASSERT_NE(game, nullptr);
  MakeFalse(*game, c.falsePages);
  Play(run, c.moves);
  ASSERT_EQ(run.LogCount(kWon) + run.LogCount(kFailed), 0) << "the moves alone end nothing";
  // The clock counts a hundredth of a second a frame.
  const int clockFrames = static_cast<int>(game->timeLimit * 100) + 60;
  ASSERT_GE(run.StepUntil([&] { return run.LogCount("Time is up!") == 1; }, clockFrames), 0);
  run.game.StepFrames(60);
  EXPECT_EQ(run.LogCount(kFailed), 1);
  EXPECT_EQ(run.LogCount(kWon), 0);
  EXPECT_EQ(game->lossReason(), Teaching::kTimeUp);
  EXPECT_TRUE(game->gameOver);
  EXPECT_EQ(Score(), 10 * static_cast<int>(c.falsePages.size() - game->pagesToEliminate.size()));
}

INSTANTIATE_TEST_SUITE_P(Clocks, ReadBeyondClockTest,
                         ::testing::Values(ClockCase{"NothingDoneOnASoundPaper", {}, ""},
                                           ClockCase{"HalfWayThroughASoundPaper", {}, "TTTT"},
                                           ClockCase{"AFalsePageStillInThePaper", {7, 2}, "TR"},
                                           ClockCase{"EveryFalsePageRippedButPagesLeft", {7}, "TR"}),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- how the fronts are drawn ------------------------------------------------------------------

enum class FrontKind { False, Neutral, Ordinary, Other };

struct Front {
  FrontKind kind = FrontKind::Other;
  int index = -1;  // in the scene's list of that kind
};

Front FrontOf(const ReadBeyond& game, const eng::Ref<eng::Object>& page) {
  const eng::SpriteRef& sprite = Parts(page)->front->sprite;
  for (const auto& [kind, list] : {std::pair{FrontKind::False, &game.fakeSprites},
                                   std::pair{FrontKind::Neutral, &game.neutralSprites},
                                   std::pair{FrontKind::Ordinary, &game.pageSprites}}) {
    for (size_t i = 0; i < list->size(); ++i) {
      if ((*list)[i].sprite == sprite) return {kind, static_cast<int>(i)};
    }
  }
  return {};
}

// A hundred papers: each page under the cover is false with 0.3, neutral with 0.42 and ordinary with
// 0.28; every picture of a kind turns up; and a false or neutral front never has the index of the
// false or neutral front before it in the paper (the first never index 0), whichever list each came
// from. Ordinary fronts and the backs leave that index alone.
TEST(ReadBeyondDrawTest, FrontsComeInTheirSharesAndNoFalseOrNeutralFrontRepeatsTheIndexBeforeIt) {
  constexpr int kPapers = 100;
  std::map<FrontKind, int> kinds;
  std::map<FrontKind, std::set<int>> seen;
  int repeats = 0, checked = 0;
  size_t falseCount = 0, neutralCount = 0, ordinaryCount = 0;
  for (uint32_t seed = 1; seed <= kPapers; ++seed) {
    MiniGameRun paper("ReadBeyond", BuildReadBeyondScene, {.seed = seed});
    ReadBeyond* game = paper.StartPractice<ReadBeyond>();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->pagesRight.size(), 9u);
    falseCount = game->fakeSprites.size();
    neutralCount = game->neutralSprites.size();
    ordinaryCount = game->pageSprites.size();
    int last = 0;
    for (int i = 0; i < kCover; ++i) {
      const Front front = FrontOf(*game, game->pagesRight[static_cast<size_t>(i)]);
      ASSERT_NE(front.kind, FrontKind::Other) << "seed " << seed << " page " << i;
      ++kinds[front.kind];
      seen[front.kind].insert(front.index);
      if (front.kind == FrontKind::Ordinary) continue;
      ++checked;
      repeats += front.index == last ? 1 : 0;
      last = front.index;
    }
  }
  constexpr double kFronts = kPapers * kCover;
  EXPECT_NEAR(kinds[FrontKind::False] / kFronts, 0.3, 0.05);
  EXPECT_NEAR(kinds[FrontKind::Neutral] / kFronts, 0.42, 0.05);
  EXPECT_NEAR(kinds[FrontKind::Ordinary] / kFronts, 0.28, 0.05);
  EXPECT_EQ(seen[FrontKind::False].size(), falseCount);
  EXPECT_EQ(seen[FrontKind::Neutral].size(), neutralCount);
  EXPECT_EQ(seen[FrontKind::Ordinary].size(), ordinaryCount);
  EXPECT_GT(checked, 400);
  EXPECT_EQ(repeats, 0) << "of " << checked << " false or neutral fronts";
}

// A turn lays the turned page's back beside the front under it: the two are never the same picture,
// or the turn would look as if it had done nothing.
TEST(ReadBeyondDrawTest, ATurnedPagesBackNeverMatchesTheFrontBesideIt) {
  int pairs = 0, same = 0;
  for (uint32_t seed = 1; seed <= 100; ++seed) {
    MiniGameRun paper("ReadBeyond", BuildReadBeyondScene, {.seed = seed});
    ReadBeyond* game = paper.StartPractice<ReadBeyond>();
    ASSERT_NE(game, nullptr);
    // pagesRight[i + 1] lies on pagesRight[i]; turned, its back lies beside pagesRight[i]'s front.
    for (size_t i = 0; i + 1 < game->pagesRight.size(); ++i) {
      ++pairs;
      same += Parts(game->pagesRight[i + 1])->back->sprite == Parts(game->pagesRight[i])->front->sprite ? 1 : 0;
    }
  }
  EXPECT_EQ(pairs, 800);
  EXPECT_EQ(same, 0) << "of " << pairs << " pages turned";
}

}  // namespace
}  // namespace minigame_test
