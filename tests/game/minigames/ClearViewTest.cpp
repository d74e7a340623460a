// What the run lays over a round never hides what the round asks the player to read or tap: frame by
// frame, the boxes of the one and of the other, while both are drawn, never meet.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "MiniGameRun.h"
#include "minigames/biases/Biases.h"
#include "minigames/biases/BiasesScene.h"
#include "minigames/prevent_spread/PreventSpread.h"
#include "minigames/prevent_spread/PreventSpreadPerson.h"
#include "minigames/prevent_spread/PreventSpreadScene.h"
#include "minigames/read_beyond/NewspaperPage.h"
#include "minigames/read_beyond/PageText.h"
#include "minigames/read_beyond/ReadBeyond.h"
#include "minigames/read_beyond/ReadBeyondScene.h"
#include "minigames/shredder/ShredderHints.h"
#include "minigames/shredder/Shredder.h"
#include "minigames/shredder/ShredderScene.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Rect.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/InstructionCaption.h"

namespace minigame_test {
namespace {

using Boxes = std::vector<eng::Rect>;
using Drawn = std::function<Boxes(MiniGameRun&)>;

// A person's ring is tapped within 0.8 world units (80 design pixels at scale 1) of its centre.
constexpr float kRingRadius = 80;
// The pause screen is looked at for this many frames once it shows.
constexpr int kPausedFrames = 30;

// Null, an object without a RectTransform and an inactive object all add nothing, so callers can
// pass on lookups unchecked. An empty list therefore means "not drawn now", which the frame loop
// relies on.
void AddShown(Boxes& boxes, const eng::Object* object) {
  const auto* box = object ? object->GetComponent<eng::RectTransform>() : nullptr;
  if (box && object->activeInHierarchy()) boxes.push_back(box->ScreenRect());
}

void AddShown(Boxes& boxes, const eng::Component* component) {
  if (component) AddShown(boxes, &component->object());
}

Boxes Caption(MiniGameRun& run) {
  Boxes boxes;
  if (InstructionCaption* caption = run.manager()->instructionCaption.get()) AddShown(boxes, caption);
  return boxes;
}

// Measures the PausePanel child, not the pause screen that holds it.
Boxes PauseCard(MiniGameRun& run) {
  Boxes boxes;
  if (eng::Object* screen = run.manager()->pauseScreen.get()) AddShown(boxes, screen->FindChild("PausePanel"));
  return boxes;
}

// Gathers both kinds of results panel; the one that is not active adds nothing, so the same
// function serves a practice round and a full run.
Boxes ResultsCards(MiniGameRun& run) {
  Boxes boxes;
  if (eng::Object* results = run.manager()->afterGamePanel.get()) AddShown(boxes, results->FindChild("ResultsPanel"));
  AddShown(boxes, run.manager()->practiceAfterGamePanel.get());
  return boxes;
}

Boxes BiasesWords(MiniGameRun& run) {
  Boxes boxes;
  if (auto* game = run.miniGame<Biases>()) {
    AddShown(boxes, game->setenceText.get());
    for (const auto& answer : game->answerBtns) AddShown(boxes, answer.get());
  }
  return boxes;
}

// With masthead set, only the section line is taken; otherwise the headline and the story. A page
// that is gone, or lacks its text on the side asked for, adds nothing.
void AddWords(Boxes& boxes, const eng::Ref<eng::Object>& page, bool front, bool masthead) {
  const auto* parts = page ? page->GetComponent<NewspaperPage>() : nullptr;
  const PageText* words = parts ? (front ? parts->frontText.get() : parts->backText.get()) : nullptr;
  if (!words) return;
  if (masthead) {
    AddShown(boxes, words->section.get());
    return;
  }
  AddShown(boxes, words->headline.get());
  AddShown(boxes, words->story.get());
}

// The page on top of the paper and, once one is turned, the back of the last turned.
Boxes PaperWords(MiniGameRun& run, bool masthead) {
  Boxes boxes;
  if (auto* game = run.miniGame<ReadBeyond>()) {
    // The back of each list is the page on view. Until the first turn pagesLeft is empty, and only
    // the right-hand front counts.
    if (!game->pagesRight.empty()) AddWords(boxes, game->pagesRight.back(), true, masthead);
    if (!game->pagesLeft.empty()) AddWords(boxes, game->pagesLeft.back(), false, masthead);
  }
  return boxes;
}



// The objects at these paths that are shown.
Drawn ShownAt(std::vector<std::string> paths) {
  // The paths are looked up anew on each call, so objects that appear, vanish or are switched on
  // during the look are followed from frame to frame.
  return [paths = std::move(paths)](MiniGameRun& run) {
    Boxes boxes;
    for (const std::string& path : paths) AddShown(boxes, run.game.Find(path));
    return boxes;
  };
}

const Drawn kTutorialHand = ShownAt({"/ReadBeyondCanvas/Tutorial/HandMover/Hand"});
const Drawn kTutorialCard = ShownAt({"/ReadBeyondCanvas/Tutorial/Card"});

// Everyone on the square, and the row along its top where anyone may arrive or walk to.
Boxes Persons(MiniGameRun& run) {
  Boxes boxes;
  auto* game = run.miniGame<PreventSpread>();
  const eng::Camera* camera = eng::Camera::main(run.game.world());
  if (!game || !camera) return boxes;
  // Steps topBand down from the upper edge of the view in world units, then converts that height
  // to screen units, in which the other boxes are measured.
  const float top = camera->ViewportToWorldPoint({0, 1, 0}).y - game->topBand;
  const float topRow = camera->WorldToScreenPoint({0, top, 0}).y;
  // Added even while nobody stands there, because someone may arrive at any point along it. The
  // band is as wide as the design and 160 high: with topRow at 900 it spans 820 to 980.
  boxes.push_back({0, topRow - kRingRadius, eng::kDesignWidth, 2 * kRingRadius});
  for (const auto& ref : game->persons) {
    const PreventSpreadPerson* person = ref.get();
    if (!person) continue;
    const eng::Vec3 at = camera->WorldToScreenPoint(person->object().position());
    // The ring shrinks and grows with the person: at scale 0.5 the radius is 40 and the box 80
    // wide. The box encloses the circle, so its corners are slightly stricter than the ring.
    const float r = kRingRadius * person->object().localScale.x;
    boxes.push_back({at.x - r, at.y - r, 2 * r, 2 * r});
  }
  return boxes;
}



// One pairing of things that must not overlap. The round is built and started, then watched for
// the given number of frames.
struct ClearViewCase {
  const char* name;
  std::string scene;
  std::function<void(eng::World&)> build;
  // Starts the round and brings it to where the look begins; false when it could not.
  std::function<bool(MiniGameRun&)> start;
  int frames;
  Drawn over;   // what is laid over
  Drawn under;  // what must stay in view
};

// GoogleTest finds this by argument lookup and prints the case's name in a failure instead of the
// bytes of the struct.
void PrintTo(const ClearViewCase& c, std::ostream* os) { *os << c.name; }

bool Practice(MiniGameRun& run) { return run.StartPractice<MiniGame>() != nullptr; }

bool AfterTheFirstTurn(MiniGameRun& run) {
  auto* game = run.StartPractice<ReadBeyond>();
  if (!game) return false;
  // Gives the paper time to lay out its pages; without a page on the right there is nothing to
  // turn.
  run.game.StepFrames(30);
  if (game->pagesRight.empty()) return false;
  game->selectedPage = game->pagesRight.back();  // as a touch on the paper does
  // The swipe acts on selectedPage, so that has to be set first. Success is read from the page
  // having arrived on the left.
  game->SwipeLeft();
  return !game->pagesLeft.empty();
}

bool LostAndFocusRegained(MiniGameRun& run) {
  if (!Practice(run)) return false;
  run.game.StepFrames(30);
  run.game.PressKey("down");
  // The round must end and its results show within 300 frames, or the case fails at its start
  // instead of watching an unfinished round.
  if (run.StepUntil([&] { return !ResultsCards(run).empty(); }, 300) < 0) return false;
  // Coming back to the window is what should bring up the pause card here; if it does not, the
  // check that something was laid over fails.
  run.manager()->OnApplicationFocus(true);
  return true;
}

bool PausedInPlay(MiniGameRun& run) {
  if (!Practice(run)) return false;
  run.game.StepFrames(60);
  run.manager()->PauseGame(true);
  return true;
}

bool Meet(const eng::Rect& a, const eng::Rect& b) {
  const eng::Rect both = eng::Rect::Intersect(a, b);
  // Both sides must be positive, so boxes that merely share an edge do not meet: one from x = 0 to
  // 10 and another from 10 to 20 overlap by a width of 0.
  return both.width > 0 && both.height > 0;
}

class ClearViewTest : public ::testing::TestWithParam<ClearViewCase> {};

TEST_P(ClearViewTest, WhatIsLaidOverNeverCoversWhatTheRoundShows) {
  const ClearViewCase& c = GetParam();
  // A fixed seed keeps the round the same from run to run, so a failure can be repeated.
  MiniGameRun run(c.scene, c.build, {.seed = 7});
  ASSERT_TRUE(c.start(run));
  bool overSeen = false, underSeen = false;
  int met = 0;
  for (int frame = 0; frame < c.frames; ++frame) {
    // Both lists are taken from the same frame before stepping on; otherwise moving boxes would be
    // compared at different moments. The frame reached by the start function is included.
    const Boxes over = c.over(run), under = c.under(run);
    overSeen = overSeen || !over.empty();
    underSeen = underSeen || !under.empty();
    for (const eng::Rect& a : over) {
      // Counts pairs, not frames: one box laid over two others for three frames gives 6.
      for (const eng::Rect& b : under) met += Meet(a, b) ? 1 : 0;
    }
    run.game.StepFrames(1);
  }
  // These two guard against an empty pass: a renamed object or path would yield no boxes, and then
  // nothing could ever meet.
  EXPECT_TRUE(overSeen) << "what is laid over was never drawn";
  EXPECT_TRUE(underSeen) << "what should stay in view was never drawn";
  EXPECT_EQ(met, 0) << "frames times boxes where they met";
}

INSTANTIATE_TEST_SUITE_P(
    Looks, ClearViewTest,
    ::testing::Values(
        ClearViewCase{"InstructionBesideReadBeyondsMasthead", "ReadBeyond", BuildReadBeyondScene, Practice, 240,
                      Caption, [](MiniGameRun& r) { return PaperWords(r, true); }},
        ClearViewCase{"InstructionAbovePreventTheSpreadsArrivals", "PreventSpread", BuildPreventSpreadScene, Practice,
                      240, Caption, Persons},
        ClearViewCase{"ShredderCountAfterItsRules", "Shredder", BuildShredderScene, Practice, 300,
                      ShownAt({"/ShredderCanvas/PapersLeft"}),
                      ShownAt({"/ShredderCanvas/Hints/ShredHint", "/ShredderCanvas/Hints/SaveHint"})},
        ClearViewCase{"TurnHandOffThePagesWords", "ReadBeyond", BuildReadBeyondScene, Practice, 240, kTutorialHand,
                      [](MiniGameRun& r) { return PaperWords(r, false); }},
        ClearViewCase{"RipHandOffThePagesWordsAndItsCard", "ReadBeyond", BuildReadBeyondScene, AfterTheFirstTurn, 240,
                      kTutorialHand,
                      [](MiniGameRun& r) {
                        // The hand must keep clear of the words and of the tutorial's own card, so
                        // both go into one list. A page has been turned by now, so words on both
                        // sides of the paper count.
                        Boxes boxes = PaperWords(r, false);
                        for (const eng::Rect& card : kTutorialCard(r)) boxes.push_back(card);
                        return boxes;
                      }},
        ClearViewCase{"PauseBesideTheResults", "Biases", BuildBiasesScene, LostAndFocusRegained, kPausedFrames,
                      PauseCard, ResultsCards},
        ClearViewCase{"PauseBesideBiasesAnswers", "Biases", BuildBiasesScene, PausedInPlay, kPausedFrames, PauseCard,
                      BiasesWords}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace minigame_test
