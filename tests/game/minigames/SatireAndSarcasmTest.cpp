/*
 * Plays the satire round through MiniGameRun with touches and stepped frames, then checks label
 * colours, animator triggers, line positions and the logged result. The game's satires list holds
 * the labels of the bold pieces still to tap: a right tap takes one out, and the round is won in a
 * scrolling frame that finds the list empty. Even lines scroll left and odd lines right, so the
 * index of a line decides which edge its pieces enter and leave by. Tests that need a known draw
 * replace the words before the round starts, and those about scrolling first step until
 * allowScroll is set.
 */
#include "minigames/satire/SatireAndSarcasm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "MiniGameRun.h"
#include "minigames/satire/SatireAndSarcasmScene.h"
#include "minigames/satire/TalkPiece.h"
#include "platform/app/Content.h"
#include "platform/gfx/Animator.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMetrics.h"
#include "run/GameManager.h"

namespace minigame_test {
namespace {

constexpr const char* kScene = "SatireAndSarcasm";
constexpr const char* kWon = "You won the minigame!";
constexpr const char* kFailed = "You failed the minigame!";
constexpr const char* kJoke = "Toaster runs for office";
// Goes last in a replaced word list, because the draw leaves out the last entry. Without it the
// last real phrase would not turn up.
constexpr const char* kNeverDrawn = "This entry is never drawn";
// The start-up hands over in a frame; the start moves come 1.1 s (66 frames) after it.
constexpr int kSettleFrames = 66;

constexpr eng::Color kGreen{0, 1, 0, 1};
constexpr eng::Color kRed{1, 0, 0, 1};

// The real scene, with its words replaced before the round draws from them.
std::function<void(eng::World&)> SceneWithWords(std::vector<std::string> words) {
  // The words are captured by value because the returned function runs later, when the argument
  // passed in here is gone.
  return [words](eng::World& world) {
    BuildSatireAndSarcasmScene(world);
    if (auto* game = world.FindComponent<SatireAndSarcasm>("/LocalManager")) game->words = words;
  };
}

// A view of one bubble. The pointers belong to the scene and are good only while the run lives;
// parts and label are null for a child without a TalkPiece.
struct Piece {
  eng::Object* root;
  TalkPiece* parts;
  eng::Text* label;
  size_t line;
};

// Lists the pieces line by line in child order, so two calls on an unchanged scene give the same
// order. A line that no longer exists is skipped.
std::vector<Piece> Pieces(const SatireAndSarcasm& game) {
  std::vector<Piece> pieces;
  for (size_t i = 0; i < game.lines.size(); ++i) {
    const eng::Object* line = game.lines[i].get();
    for (int c = 0; line && c < line->childCount(); ++c) {
      eng::Object* root = line->GetChild(c);
      auto* parts = root->GetComponent<TalkPiece>();
      pieces.push_back({root, parts, parts ? parts->label.get() : nullptr, i});
    }
  }
  return pieces;
}

// Gives the coordinates that touches use, with x counted from the left side of the screen. Checks
// against kEdge need the game's WorldX instead, which is negative on the left and positive on the
// right.
eng::Vec2 Centre(const Piece& piece) { return piece.root->GetComponent<eng::RectTransform>()->ScreenCenter(); }

// Looks only at the centre of the piece and only sideways. Tests use a margin of 60 for a piece
// tapped at once and 200 for one that must stay further inside.
bool OnScreen(const Piece& piece, float margin) {
  const float x = Centre(piece).x;
  return x > margin && x < eng::kDesignWidth - margin;
}

// Goes by the text and not by the label's bold flag, so a test can hold the flag against it.
bool IsBold(const Piece& piece) { return piece.label->text != SatireAndSarcasm::kFiller; }

// Compares the label itself, not its text, since several pieces can show the same joke.
bool StillToTap(const SatireAndSarcasm& game, const Piece& piece) {
  return std::any_of(game.satires.begin(), game.satires.end(),
                     [&](const eng::Ref<eng::Text>& s) { return s.get() == piece.label; });
}

float LineX(const SatireAndSarcasm& game, size_t line) {
  return game.lines[line]->GetComponent<eng::RectTransform>()->anchoredPosition.x;
}

// Snapshots are compared exactly, so the smallest shift of any line counts as movement.
std::vector<float> LinesX(const SatireAndSarcasm& game) {
  std::vector<float> xs;
  for (size_t i = 0; i < game.lines.size(); ++i) xs.push_back(LineX(game, i));
  return xs;
}

// Down in one frame (the tap lands then), up in the next.
void Tap(MiniGameRun& run, eng::Vec2 at) {
  run.game.TouchDown(at);
  run.game.StepFrames(1);
  run.game.TouchUp(at);
}

// A missing player or animator counts as not shaken, so a broken scene fails the check and does
// not crash the test.
bool Shaken(MiniGameRun& run) {
  eng::Object* player = run.game.Find("/Player");
  auto* animator = player ? player->GetComponent<eng::Animator>() : nullptr;
  return animator && animator->WasTriggered(SatireAndSarcasm::kShake);
}

// Wins and losses are added up, so a round that reports both, or one of them twice, shows as 2.
int Results(MiniGameRun& run) { return run.LogCount(kWon) + run.LogCount(kFailed); }

// ---- winning ----------------------------------------------------------------------------------------

TEST(SatireAndSarcasmTest, TappingEveryBoldPieceBeforeItsEdgeWinsInTheFrameAfterTheLastTap) {
  MiniGameRun run(kScene, BuildSatireAndSarcasmScene);
  SatireAndSarcasm* game = run.StartPractice<SatireAndSarcasm>();
  ASSERT_NE(game, nullptr);
  // An empty list would win the round without a single tap and leave nothing to test.
  ASSERT_FALSE(game->satires.empty()) << "the draw of this seed holds no joke";
  // Taken before play, because each right tap shortens the list.
  const size_t jokes = game->satires.size();
  std::vector<Piece> tapped;

  // Always the bold piece nearest its exit, once it is well on screen.
  for (int frame = 0; frame < 2000 && !game->satires.empty(); ++frame) {
    std::vector<Piece> ready;
    for (const Piece& p : Pieces(*game)) {
      if (IsBold(p) && StillToTap(*game, p) && OnScreen(p, 60)) ready.push_back(p);
    }
    if (ready.empty()) {
      run.game.StepFrames(1);
      continue;
    }
    const auto exitDistance = [&](const Piece& p) { return p.line % 2 == 0 ? Centre(p).x : eng::kDesignWidth - Centre(p).x; };
    const Piece next = *std::min_element(ready.begin(), ready.end(),
                                         [&](const Piece& a, const Piece& b) { return exitDistance(a) < exitDistance(b); });
    Tap(run, Centre(next));
    // The piece has left satires by now, so this copy is what the colour and tick checks after the
    // win go by.
    tapped.push_back(next);
    ASSERT_EQ(Results(run), 0) << "a result came before every joke was tapped";
    // This step handles the lifted finger before the next touch goes down. After the last joke it
    // is left out, so that the check below sees the game before the frame that reports the win.
    if (!game->satires.empty()) run.game.StepFrames(1);
  }
  ASSERT_TRUE(game->satires.empty());
  EXPECT_EQ(tapped.size(), jokes);
  EXPECT_EQ(run.LogCount(kWon), 0) << "the win follows in the next frame, not in the frame of the tap";

  run.game.StepFrames(1);
  EXPECT_EQ(run.LogCount(kWon), 1);
  EXPECT_EQ(run.LogCount(kFailed), 0);
  EXPECT_EQ(run.LogCount("click"), static_cast<int>(jokes));
  EXPECT_TRUE(game->gameOver);
  for (const Piece& p : tapped) {
    EXPECT_EQ(p.label->color, kGreen) << p.label->text;
    EXPECT_EQ(p.parts->animator->TriggerCount(TalkPiece::kRight), 1) << "the tick shows once: " << p.label->text;
  }

  // The lines scroll on after a win; taps are ignored now.
  const std::vector<float> before = LinesX(*game);
  run.game.StepFrames(1);
  EXPECT_NE(LinesX(*game), before);
  std::vector<Piece> pieces = Pieces(*game);
  // Plain talk is chosen on purpose: during play a tap on it would turn it red and lose, so an
  // unchanged colour shows that the tap was ignored.
  const auto plain = std::find_if(pieces.begin(), pieces.end(), [](const Piece& p) { return !IsBold(p) && OnScreen(p, 200); });
  ASSERT_NE(plain, pieces.end());
  Tap(run, Centre(*plain));
  run.game.StepFrames(1);
  EXPECT_NE(plain->label->color, kRed);
  EXPECT_EQ(run.LogCount("click"), static_cast<int>(jokes));
  EXPECT_EQ(Results(run), 1);
}

TEST(SatireAndSarcasmTest, ADrawWithoutABoldPieceIsWonAtTheFirstScrollingFrame) {
  // With the last entry left out, filler is the only thing to draw, so there is no joke from the
  // start.
  MiniGameRun run(kScene, SceneWithWords({SatireAndSarcasm::kFiller, kNeverDrawn}));
  SatireAndSarcasm* game = run.StartPractice<SatireAndSarcasm>();
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(game->satires.empty());

  // The limit is 66 + 5 = 71 frames, and a negative return fails the test. Stopping on the flag
  // itself leaves the next frame as the first one that scrolls.
  ASSERT_GE(run.StepUntil([&] { return game->allowScroll; }, kSettleFrames + 5), 0);
  EXPECT_EQ(run.LogCount(kWon), 0) << "nothing is checked while the lines settle";
  run.game.StepFrames(1);
  EXPECT_EQ(run.LogCount(kWon), 1);
  EXPECT_EQ(run.LogCount(kFailed), 0);
}

// ---- what is drawn ----------------------------------------------------------------------------------

TEST(SatireAndSarcasmTest, TheLastEntryOfWordsIsNeverShownAndTheOthersAre) {
  const std::vector<std::string> words{SatireAndSarcasm::kFiller, kJoke, "Wow, what a surprise.", kNeverDrawn};
  for (const uint32_t seed : {1u, 2u, 3u}) {
    MiniGameRun run(kScene, SceneWithWords(words), {.seed = seed});
    SatireAndSarcasm* game = run.StartPractice<SatireAndSarcasm>();
    ASSERT_NE(game, nullptr);
    // A multiset keeps repeats, so its size is the number of pieces on all lines and not the
    // number of different phrases.
    std::multiset<std::string> shown;
    for (const Piece& p : Pieces(*game)) {
      shown.insert(p.label->text);
      EXPECT_EQ(p.label->bold, IsBold(p)) << p.label->text;
      if (IsBold(p)) {
        EXPECT_TRUE(StillToTap(*game, p));
      }
    }
    EXPECT_EQ(shown.size(), game->lines.size() * static_cast<size_t>(game->wordsPerLine));
    EXPECT_EQ(shown.count(kNeverDrawn), 0u) << "seed " << seed;
    for (size_t i = 0; i + 1 < words.size(); ++i) EXPECT_GT(shown.count(words[i]), 0u) << words[i];
  }
}

TEST(SatireAndSarcasmTest, ContentHoldsOurPhrasesWeightedToTwoOrThreeALine) {
  std::ifstream in(eng::ContentDir() / "satire/phrases.json");
  // A file that cannot be parsed, or an element that is not a string, throws here and fails the
  // test.
  const auto phrases = nlohmann::json::parse(in).get<std::vector<std::string>>();
  EXPECT_GE(phrases.size(), 20u);
  EXPECT_EQ(std::set<std::string>(phrases.begin(), phrases.end()).size(), phrases.size()) << "a phrase twice";
  for (const std::string& phrase : phrases) {
    // The game tells jokes from plain talk by this text, so a phrase equal to it could not be a
    // joke.
    EXPECT_NE(phrase, SatireAndSarcasm::kFiller);
    // Room for the bubble on a screen.
    EXPECT_LT(eng::LineWidth(phrase, 40, true), 800) << phrase;
  }

  MiniGameRun run(kScene, BuildSatireAndSarcasmScene);
  SatireAndSarcasm* game = run.StartPractice<SatireAndSarcasm>();
  ASSERT_NE(game, nullptr);
  const std::vector<std::string>& words = game->words;
  ASSERT_GE(words.size(), 2u);
  // The last entry is not drawn, so it counts neither here nor among the jokes below.
  const auto drawable = static_cast<double>(words.size() - 1);
  const auto jokes = static_cast<double>(std::count_if(words.begin(), words.end() - 1, [](const std::string& w) {
    return w != SatireAndSarcasm::kFiller;
  }));
  EXPECT_EQ(jokes, static_cast<double>(phrases.size()));
  // The average number of jokes on a line. If a line had 10 pieces and 20 of 80 drawable entries
  // were jokes, it would be 10 * 20 / 80 = 2.5. Adding phrases without more filler raises it, so
  // the two have to grow together.
  const double perLine = game->wordsPerLine * jokes / drawable;
  EXPECT_GE(perLine, 2.0);
  EXPECT_LE(perLine, 3.0);
}

TEST(SatireAndSarcasmTest, AfterTheStartMoveEveryLineWaitsOnTheSideItScrollsInFrom) {
  MiniGameRun run(kScene, BuildSatireAndSarcasmScene);
  SatireAndSarcasm* game = run.StartPractice<SatireAndSarcasm>();
  ASSERT_NE(game, nullptr);
  ASSERT_GE(run.StepUntil([&] { return game->allowScroll; }, kSettleFrames + 5), 0);
  ASSERT_EQ(game->lines.size(), 3u);
  for (const Piece& p : Pieces(*game)) {
    // An even line is lost only beyond the negative edge and an odd one only beyond the positive
    // edge. Waiting on the opposite side of zero keeps a piece from counting as missed before it
    // has crossed the screen.
    const float x = game->WorldX(*p.root);
    // Lines 0 and 2 come in from the right, line 1 from the left.
    if (p.line % 2 == 0) {
      EXPECT_GT(x, 0) << "line " << p.line << ": " << p.label->text;
    } else {
      EXPECT_LT(x, 0) << "line " << p.line << ": " << p.label->text;
    }
  }
  EXPECT_EQ(Results(run), 0) << "pieces waiting beyond their entry edge are not lost";
}

// Whatever the draw, a piece is first drawn where it waits: no piece moves before the lines scroll.
TEST(SatireAndSarcasmTest, NoPieceMovesFromItsFirstDrawnPlaceUntilTheLinesScroll) {
  for (const uint32_t seed : {1u, 7u}) {
    MiniGameRun run(kScene, BuildSatireAndSarcasmScene, {.seed = seed});
    SatireAndSarcasm* game = run.StartPractice<SatireAndSarcasm>();
    ASSERT_NE(game, nullptr);
    // Collected once, so index i means the same piece in every frame and can be matched with its
    // first place.
    const std::vector<Piece> pieces = Pieces(*game);
    ASSERT_EQ(pieces.size(), game->lines.size() * static_cast<size_t>(game->wordsPerLine));
    std::vector<eng::Vec2> first;
    for (const Piece& p : pieces) first.push_back(Centre(p));
    int moved = 0;
    // The position is compared after each step, so the frame that sets allowScroll is covered too:
    // the flag may change in it, but no piece may move.
    for (int frame = 0; frame < kSettleFrames + 5 && !game->allowScroll; ++frame) {
      run.game.StepFrames(1);
      for (size_t i = 0; i < pieces.size(); ++i) moved += Centre(pieces[i]) == first[i] ? 0 : 1;
    }
    EXPECT_TRUE(game->allowScroll) << "seed " << seed;
    EXPECT_EQ(moved, 0) << "seed " << seed << ": pieces jumped while the lines waited";
  }
}

// ---- losing -----------------------------------------------------------------------------------------

// Every piece is the same joke, so the three leading pieces reach their edges in the same frame.
TEST(SatireAndSarcasmTest, BoldPiecesPastTheirEdgeTurnRedAndOneFailureIsReported) {
  MiniGameRun run(kScene, SceneWithWords({kJoke, kNeverDrawn}));
  SatireAndSarcasm* game = run.StartPractice<SatireAndSarcasm>();
  ASSERT_NE(game, nullptr);
  ASSERT_GE(run.StepUntil([&] { return game->allowScroll; }, kSettleFrames + 5), 0);

  // The leading piece of each line: the first of a line moving left, the last of one moving right.
  std::vector<Piece> leading;
  for (size_t i = 0; i < game->lines.size(); ++i) {
    eng::Object* line = game->lines[i].get();
    eng::Object* root = line->GetChild(i % 2 == 0 ? 0 : line->childCount() - 1);
    leading.push_back({root, root->GetComponent<TalkPiece>(), root->GetComponent<TalkPiece>()->label.get(), i});
  }
  // The same strict comparison the loss is expected to follow: a piece exactly on the edge has not
  // passed it yet.
  auto past = [&](const Piece& p) {
    const float x = game->WorldX(*p.root);
    return p.line % 2 == 0 ? x < -SatireAndSarcasm::kEdge : x > SatireAndSarcasm::kEdge;
  };
  int frames = 0;
  // The checks run before each step, so when a result ends the loop the crossing happened in that
  // very step. A loss reported one frame late would fail here. The limit of 1000 frames keeps a
  // round without a result from hanging the test.
  while (Results(run) == 0 && frames < 1000) {
    for (const Piece& p : leading) {
      EXPECT_FALSE(past(p)) << "line " << p.line << " went past its edge unnoticed";
      EXPECT_NE(p.label->color, kRed);
    }
    run.game.StepFrames(1);
    ++frames;
  }
  ASSERT_EQ(run.LogCount(kFailed), 1);
  for (const Piece& p : leading) {
    EXPECT_TRUE(past(p)) << "line " << p.line;
    EXPECT_EQ(p.label->color, kRed) << "line " << p.line;
    EXPECT_EQ(p.parts->animator->TriggerCount(TalkPiece::kWrong), 1);
  }
  int red = 0;
  // Every piece is an untapped joke, so the count shows that the loss marks the leader of each of
  // the three lines and spares those behind it.
  for (const Piece& p : Pieces(*game)) red += p.label->color == kRed ? 1 : 0;
  EXPECT_EQ(red, 3) << "only the pieces past their edge turn red";
  EXPECT_EQ(game->lossReason(), SatireAndSarcasm::kMissedJoke);
  // The round keeps only a key; the teaching data turns it into the words for the player, so both
  // are checked.
  EXPECT_EQ(game->teaching().Reason(game->lossReason()), "A joke slipped past");
  EXPECT_TRUE(Shaken(run));

  const std::vector<float> stopped = LinesX(*game);
  run.game.StepFrames(30);
  EXPECT_EQ(LinesX(*game), stopped) << "the lines stand still after a loss";
  EXPECT_EQ(run.LogCount(kFailed), 1);
  EXPECT_EQ(run.LogCount(kWon), 0);
}

struct PlainTapCase {
  const char* name;
  int framesAfterInit;
};

class SatireAndSarcasmPlainTapTest : public ::testing::TestWithParam<PlainTapCase> {};

TEST_P(SatireAndSarcasmPlainTapTest, TappingPlainTalkTurnsItRedStopsTheLinesAndLoses) {
  // Filler and the joke can both be drawn, because the test needs one piece of plain talk to lose
  // on and later one joke to tap in vain.
  MiniGameRun run(kScene, SceneWithWords({SatireAndSarcasm::kFiller, kJoke, kNeverDrawn}));
  SatireAndSarcasm* game = run.StartPractice<SatireAndSarcasm>();
  ASSERT_NE(game, nullptr);
  run.game.StepFrames(GetParam().framesAfterInit);
  // In the scrolling case 86 frames have passed, and a joke that had already slipped out would
  // have ended the round before the tap.
  ASSERT_EQ(Results(run), 0);

  std::vector<Piece> pieces = Pieces(*game);
  const auto plain = std::find_if(pieces.begin(), pieces.end(), [](const Piece& p) { return !IsBold(p) && OnScreen(p, 60); });
  ASSERT_NE(plain, pieces.end());
  const std::vector<float> before = LinesX(*game);
  Tap(run, Centre(*plain));

  EXPECT_EQ(plain->label->color, kRed);
  EXPECT_EQ(plain->parts->animator->TriggerCount(TalkPiece::kWrong), 1);
  EXPECT_EQ(run.LogCount("click"), 1);
  EXPECT_EQ(run.LogCount(kFailed), 1);
  EXPECT_EQ(game->lossReason(), SatireAndSarcasm::kTappedPlainTalk);
  EXPECT_TRUE(Shaken(run));
  EXPECT_FALSE(game->allowScroll);

  // Past the settling time: the lines neither start nor move on, and later taps do nothing.
  const std::vector<float> stopped = LinesX(*game);
  // Only the settling case can ask for this. Once the lines scroll, they may still move in the
  // frame of the tap itself.
  if (GetParam().framesAfterInit < kSettleFrames) {
    EXPECT_EQ(stopped, before);
  }
  // At 96 frames this outlasts the whole settling time, so a start move still pending after the
  // loss would show up as a shift.
  run.game.StepFrames(kSettleFrames + 30);
  EXPECT_EQ(LinesX(*game), stopped);
  // The joke has to be on screen, or the tap would miss it and the unchanged click count would
  // prove nothing.
  const auto joke = std::find_if(pieces.begin(), pieces.end(), [](const Piece& p) { return IsBold(p) && OnScreen(p, 60); });
  ASSERT_NE(joke, pieces.end());
  Tap(run, Centre(*joke));
  run.game.StepFrames(2);
  EXPECT_NE(joke->label->color, kGreen);
  EXPECT_EQ(run.LogCount("click"), 1);
  EXPECT_EQ(Results(run), 1);
}

INSTANTIATE_TEST_SUITE_P(When, SatireAndSarcasmPlainTapTest,
                         ::testing::Values(PlainTapCase{"WhileTheLinesSettle", 10},
                                           PlainTapCase{"WhileTheyScroll", kSettleFrames + 20}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(SatireAndSarcasmTest, ASecondTapOnAGreenPieceChangesNothing) {
  MiniGameRun run(kScene, SceneWithWords({kJoke, kNeverDrawn}));
  SatireAndSarcasm* game = run.StartPractice<SatireAndSarcasm>();
  ASSERT_NE(game, nullptr);
  // Still settling: taps count already.
  std::vector<Piece> pieces = Pieces(*game);
  const auto joke = std::find_if(pieces.begin(), pieces.end(), [](const Piece& p) { return OnScreen(p, 200); });
  ASSERT_NE(joke, pieces.end());
  // With one drawable phrase every piece is a joke, so many stay untapped and the round goes on
  // after this one is cleared.
  const size_t left = game->satires.size();
  for (int i = 0; i < 2; ++i) {
    Tap(run, Centre(*joke));
    run.game.StepFrames(1);
  }
  // The second tap does reach the piece, as its click shows, yet the list shrinks by one only and
  // the tick is not played again.
  EXPECT_EQ(run.LogCount("click"), 2);
  EXPECT_EQ(joke->label->color, kGreen);
  EXPECT_EQ(game->satires.size(), left - 1);
  EXPECT_EQ(joke->parts->animator->TriggerCount(TalkPiece::kRight), 1);
  EXPECT_EQ(Results(run), 0);
}

TEST(SatireAndSarcasmTest, RunningOutOfTimeLosesAndTheCharacterShakes) {
  MiniGameRun run(kScene, BuildSatireAndSarcasmScene);
  SatireAndSarcasm* game = run.StartPractice<SatireAndSarcasm>();
  ASSERT_NE(game, nullptr);
  // Without a joke the round would be won at the first scrolling frame, long before the clock runs
  // out.
  ASSERT_FALSE(game->satires.empty());
  // Lines that never move let no joke slip past, so only the clock can end the round.
  game->scrollSpeed = 0;
  // The clock takes one 0.01 s step per frame.
  ASSERT_GE(run.StepUntil([&] { return run.LogCount("Time is up!") > 0; }, static_cast<int>(game->timeLimit * 100) + 20), 0);
  EXPECT_EQ(run.LogCount(kFailed), 1);
  EXPECT_EQ(run.LogCount(kWon), 0);
  EXPECT_EQ(game->lossReason(), "timeUp");
  EXPECT_TRUE(Shaken(run));
  EXPECT_TRUE(game->gameOver);
  EXPECT_FALSE(game->allowScroll);
}

TEST(SatireAndSarcasmTest, WhilePausedTheLinesStandStillAndNothingIsChecked) {
  MiniGameRun run(kScene, SceneWithWords({kJoke, kNeverDrawn}));
  SatireAndSarcasm* game = run.StartPractice<SatireAndSarcasm>();
  ASSERT_NE(game, nullptr);
  ASSERT_GE(run.StepUntil([&] { return game->allowScroll; }, kSettleFrames + 5), 0);
  // One scrolling frame first, so the pause stops lines that are already moving.
  run.game.StepFrames(1);
  run.manager()->PauseGame(true);
  const std::vector<float> paused = LinesX(*game);
  run.game.StepFrames(600);  // long enough for every leading joke to have passed its edge
  EXPECT_EQ(LinesX(*game), paused);
  EXPECT_EQ(Results(run), 0);
  run.manager()->PauseGame(false);
  run.game.StepFrames(1);
  // A single frame is enough to see movement, so the round must resume at once and without a new
  // settling time.
  EXPECT_NE(LinesX(*game), paused);
}

}  // namespace
}  // namespace minigame_test
