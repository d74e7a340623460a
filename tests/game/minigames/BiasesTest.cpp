/*
 * Plays whole Biases rounds on the built scene and checks what the player sees, what is logged and
 * on which frame. The two random draws of a round are scripted beforehand and handed over through
 * a hook on the game component, set while the world is built, so a test knows which question
 * appears and which button is right. It then starts a practice run, taps at screen positions and
 * steps frames. Outcomes are read back from button sprites, label colours, the character's
 * animator and counts of log lines, so the wording of those lines is part of what is checked.
 */
#include "minigames/biases/Biases.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "MiniGameRun.h"
#include "minigames/biases/BiasesScene.h"
#include "platform/gfx/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/Teaching.h"

namespace minigame_test {
namespace {

constexpr const char* kWon = "You won the minigame!";
constexpr const char* kFailed = "You failed the minigame!";
constexpr const char* kTimeIsUp = "Time is up!";
// Counted in steps of 1/60 s: 48 / 60 = 0.8.
constexpr int kResultFrames = 48;  // 0.8 s
const std::string kAnswerSprite = "sprites/biases/answer.svg";

// The round's draws, scripted: each call takes the next value and keeps the range it was asked for.
struct ScriptedDraws {
  std::deque<int> values;
  std::vector<std::pair<int, int>> ranges;
};

// The script is shared, not copied: the hook keeps it alive as long as the game needs it, while
// the test can still read the recorded ranges afterwards.
std::function<void(eng::World&)> BuildWithDraws(std::shared_ptr<ScriptedDraws> draws) {
  return [draws](eng::World& world) {
    BuildBiasesScene(world);
    // The component exists only once the scene is built, so the hook has to be set after
    // BuildBiasesScene and before the round makes its draws.
    Biases* game = world.FindRoot("LocalManager")->GetComponent<Biases>();
    game->drawRange = [draws](int a, int b) {
      draws->ranges.emplace_back(a, b);
      // With the script used up, the lower bound is returned, which stays inside the range asked
      // for. The range was recorded before this, so an unexpected extra draw still shows in the
      // list.
      if (draws->values.empty()) return a;
      const int value = draws->values.front();
      draws->values.pop_front();
      return value;
    };
  };
}

// Question row 2 of the table, with the rotation r.
std::shared_ptr<ScriptedDraws> Draws(int row, int rotation) {
  auto draws = std::make_shared<ScriptedDraws>();
  // Order matters: the game draws the question row first and the rotation second. Button i then
  // shows answer (i + rotation) % 4 of the row, and the right answer is answer 0, so rotations 0
  // and 4 both put it on the first button.
  draws->values = {row, rotation};
  return draws;
}

// A missing image or sprite becomes a text that matches no path, so a comparison fails readably
// instead of dereferencing null.
std::string SpritePath(const eng::Image* image) {
  return image && image->sprite ? image->sprite->path : std::string("(none)");
}

eng::Image* ButtonImage(Biases& game, int i) { return game.answerBtns[static_cast<size_t>(i)]->targetGraphic(); }

// Relies on the label being the first child of its button; another child placed before it would
// break every label check.
eng::Text* ButtonLabel(Biases& game, int i) {
  return game.answerBtns[static_cast<size_t>(i)]->object().GetChild(0)->GetComponent<eng::Text>();
}

std::vector<std::string> Labels(Biases& game) {
  std::vector<std::string> labels;
  for (int i = 0; i < 4; ++i) labels.push_back(ButtonLabel(game, i)->text);
  return labels;
}

eng::Rect ScreenRect(const eng::Object& o) { return o.GetComponent<eng::RectTransform>()->ScreenRect(); }

void TapButton(MiniGameRun& run, Biases& game, int i) {
  run.game.Tap(ScreenRect(game.answerBtns[static_cast<size_t>(i)]->object()).center());
}

// Returns 0 before a press, the button index plus one after it, and -1 once the character is gone.
// Read it before the result, because the character has left the scene by then.
int Click(MiniGameRun& run) {
  eng::Object* player = run.game.Find("/Player");
  auto* animator = player ? player->GetComponent<eng::Animator>() : nullptr;
  return animator ? animator->GetInteger(Biases::kClick) : -1;
}

// Counts wins and losses together, so a second result is noticed even when it contradicts the
// first.
int Results(MiniGameRun& run) { return run.LogCount(kWon) + run.LogCount(kFailed); }

// ---- the question and its rotation ------------------------------------------------------------------

struct RotationCase {
  const char* name;
  int rotation;
  std::vector<std::string> labels;
};

class BiasesRotationTest : public ::testing::TestWithParam<RotationCase> {};

TEST_P(BiasesRotationTest, TheAnswersFollowTheRightOneCyclically) {
  const RotationCase& c = GetParam();
  // Rotation 3 as an example: button 0 shows answer (0 + 3) % 4 = 3, the last of the table row,
  // and button 1 shows answer 4 % 4 = 0, the right one.
  MiniGameRun run("Biases", BuildWithDraws(Draws(2, c.rotation)));
  Biases* game = run.StartPractice<Biases>();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(Labels(*game), c.labels);
  EXPECT_EQ(game->rightAnswer, "CHECK MY BIASES");
  EXPECT_EQ(game->setenceText->text,
            "When I see an article talking about politics and it's against my beliefs I'm supposed to _______");
}

const std::vector<std::string> kTableOrder{"CHECK MY BIASES", "CALL IT FAKE", "THREATEN THE AUTHOR", "MAKE A HATE TWEET"};

INSTANTIATE_TEST_SUITE_P(
    Rotations, BiasesRotationTest,
    ::testing::Values(RotationCase{"FourIsTableOrder", 4, kTableOrder},
                      RotationCase{"ThreePutsTheRightAnswerSecond", 3,
                                   {"MAKE A HATE TWEET", "CHECK MY BIASES", "CALL IT FAKE", "THREATEN THE AUTHOR"}},
                      RotationCase{"OnePutsItLast", 1,
                                   {"CALL IT FAKE", "THREATEN THE AUTHOR", "MAKE A HATE TWEET", "CHECK MY BIASES"}},
                      RotationCase{"SixPutsItThird", 6,
                                   {"THREATEN THE AUTHOR", "MAKE A HATE TWEET", "CHECK MY BIASES", "CALL IT FAKE"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(BiasesTest, DrawsAmongEveryQuestionOfTheTableThenOneOfSevenRotations) {
  auto draws = Draws(0, 0);
  MiniGameRun run("Biases", BuildWithDraws(draws));
  Biases* game = run.StartPractice<Biases>();
  ASSERT_NE(game, nullptr);
  const size_t rows = BiasesQuestion::Load().size();
  ASSERT_GE(rows, 12u);
  EXPECT_EQ(game->qa.size(), rows);
  // The upper bounds are exclusive: the rows run from 0 to rows - 1 and the rotations from 0 to 6.
  const std::vector<std::pair<int, int>> expected{{0, static_cast<int>(rows)}, {0, 7}};
  EXPECT_EQ(draws->ranges, expected);
}

// Every row can be drawn, and the one drawn is the one shown.
TEST(BiasesTest, TheLastRowOfTheTableCanBeDrawn) {
  const std::vector<BiasesQuestion> table = BiasesQuestion::Load();
  const int last = static_cast<int>(table.size()) - 1;
  MiniGameRun run("Biases", BuildWithDraws(Draws(last, 0)));
  Biases* game = run.StartPractice<Biases>();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->currentSetence, table.back().sentence);
  EXPECT_EQ(game->rightAnswer, table.back().right());
  EXPECT_EQ(ButtonLabel(*game, 0)->text, table.back().right());
}

// ---- answering --------------------------------------------------------------------------------------

struct AnswerCase {
  const char* name;
  bool right;
  std::string sprite;
  bool blankKept;
  const char* result;
  std::string reason;
};

class BiasesAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(BiasesAnswerTest, OnlyTheFirstOfTwoQuickPressesIsJudgedAndColoured) {
  const AnswerCase& c = GetParam();
  // Row 0, right answer on the first button.
  MiniGameRun run("Biases", BuildWithDraws(Draws(0, 4)));
  Biases* game = run.StartPractice<Biases>();
  ASSERT_NE(game, nullptr);
  const int first = c.right ? 0 : 2;
  const int second = c.right ? 3 : 0;  // for the wrong case, the right answer: it must not rescue the play
  // Taken before the taps, since a wrongly coloured label could not be recognised afterwards.
  const eng::Color ink = ButtonLabel(*game, second)->color;

  TapButton(run, *game, first);
  TapButton(run, *game, second);

  // The value is 1 for the right case and 3 for the wrong one; had the second tap counted, it
  // would be 4 or 1.
  EXPECT_EQ(Click(run), first + 1);
  EXPECT_EQ(SpritePath(ButtonImage(*game, first)), c.sprite);
  EXPECT_EQ(ButtonLabel(*game, first)->color, Biases::kAnsweredLabelColor);
  EXPECT_EQ(SpritePath(ButtonImage(*game, second)), kAnswerSprite);
  EXPECT_EQ(ButtonLabel(*game, second)->color, ink);
  const std::string sentence = "How can you validate the site you are reading? I'm supposed to";
  EXPECT_EQ(game->setenceText->text,
            c.blankKept ? sentence + " _______" : sentence + " <color=green>RESEARCH THE SOURCES OF THE SITE</color>");

  // The result follows 0.8 s after the first press, once.
  EXPECT_EQ(Results(run), 0);
  // A negative return means the result did not come within the limit. The two taps take up part of
  // the delay, so what is left fits in 48 frames.
  ASSERT_GE(run.StepUntil([&] { return Results(run) > 0; }, kResultFrames), 0);
  // Leaves room for a second result, which a judged second tap would cause, before the counts are
  // taken.
  run.game.StepFrames(120);
  EXPECT_EQ(run.LogCount(c.result), 1);
  EXPECT_EQ(Results(run), 1);
  EXPECT_EQ(run.game.Find("/Player"), nullptr);
  EXPECT_EQ(game->lossReason(), c.reason);
  // A loss reason is a key, so it must also lead to a text in the game's teaching.
  if (!c.reason.empty()) {
    EXPECT_FALSE(game->teaching().Reason(c.reason).empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, BiasesAnswerTest,
                         ::testing::Values(AnswerCase{"Right", true, "sprites/biases/answer_green.svg", false, kWon, ""},
                                           AnswerCase{"Wrong", false, "sprites/biases/answer_red.svg", true, kFailed,
                                                      "sources"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(BiasesTest, TheResultWaitsTheWholeDelay) {
  MiniGameRun run("Biases", BuildWithDraws(Draws(1, 4)));
  Biases* game = run.StartPractice<Biases>();
  ASSERT_NE(game, nullptr);
  const eng::Vec2 at = ScreenRect(game->answerBtns[0]->object()).center();
  // The touch is made by hand, one frame down and one frame up, so that counting starts at a known
  // frame right after the release.
  run.game.TouchDown(at);
  run.game.StepFrames(1);
  run.game.TouchUp(at);
  run.game.StepFrames(1);
  ASSERT_EQ(Click(run), 1) << "the release is the press";
  // The limit of 100 lies well above 48, so a late result fails with the frame it came on.
  EXPECT_EQ(run.StepUntil([&] { return Results(run) > 0; }, 100), kResultFrames);
}

// Each value of "click" takes the pressing mitten onto its own button.
class BiasesPressClipTest : public ::testing::TestWithParam<int> {};

TEST_P(BiasesPressClipTest, TheCharacterPressesTheChosenButton) {
  const int id = GetParam();
  MiniGameRun run("Biases", BuildWithDraws(Draws(0, 0)));
  Biases* game = run.StartPractice<Biases>();
  ASSERT_NE(game, nullptr);
  const eng::Vec2 rest = ScreenRect(game->rightHand->object()).center();
  TapButton(run, *game, id);
  // Enough for the hand to reach the button, yet short of the 48 frames after which the result
  // removes the character.
  run.game.StepFrames(30);
  const eng::Vec2 hand = ScreenRect(game->rightHand->object()).center();
  EXPECT_NE(hand, rest);
  // All four are checked, so a hand that lands where it also covers a neighbour fails too.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(ScreenRect(game->answerBtns[static_cast<size_t>(i)]->object()).Contains(hand), i == id)
        << "button " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Buttons, BiasesPressClipTest, ::testing::Values(0, 1, 2, 3),
                         [](const auto& test) { return "Button" + std::to_string(test.param); });

// The answer is given inside the time: the clock no longer decides.
TEST(BiasesTest, ARightAnswerJustBeforeTimeUpStillWins) {
  MiniGameRun run("Biases", BuildWithDraws(Draws(2, 4)));
  Biases* game = run.StartPracticeAtLevel<Biases>(3);
  ASSERT_NE(game, nullptr);
  run.game.StepFrames(390);  // 3.9 of 4 s on the clock
  ASSERT_EQ(run.LogCount(kTimeIsUp), 0);
  TapButton(run, *game, 0);
  // Runs past both the end of the clock and the 48-frame delay, so a time-up that still counted
  // would show in the log.
  run.game.StepFrames(120);
  EXPECT_EQ(run.LogCount(kTimeIsUp), 0);
  EXPECT_EQ(run.LogCount(kWon), 1);
  EXPECT_EQ(run.LogCount(kFailed), 0);
}

TEST(BiasesTest, RunningOutOfTimeBeforeAPressHidesTheCharacterAndFails) {
  MiniGameRun run("Biases", BuildWithDraws(Draws(0, 4)));
  Biases* game = run.StartPractice<Biases>();
  ASSERT_NE(game, nullptr);
  ASSERT_NE(run.game.Find("/Player"), nullptr);
  ASSERT_GE(run.StepUntil([&] { return run.LogCount(kTimeIsUp) == 1; }, 1000), 0);
  // The loss must be logged by the same step as the time-up line, without the delay that follows
  // an answer.
  EXPECT_EQ(run.LogCount(kFailed), 1);
  EXPECT_EQ(run.game.Find("/Player"), nullptr);
  EXPECT_EQ(game->lossReason(), "timeUp");
  // Too late: nothing is judged any more and the buttons keep their colours.
  TapButton(run, *game, 0);
  run.game.StepFrames(kResultFrames + 10);
  EXPECT_EQ(Results(run), 1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(SpritePath(ButtonImage(*game, i)), kAnswerSprite) << "button " << i;
  EXPECT_EQ(game->setenceText->text, game->currentSetence + Biases::kBlank);
}

TEST(BiasesTest, APauseHoldsPressesAndTheDelayedResult) {
  MiniGameRun run("Biases", BuildWithDraws(Draws(0, 4)));
  Biases* game = run.StartPractice<Biases>();
  ASSERT_NE(game, nullptr);
  run.manager()->PauseGame(true);
  // Lets one frame pass under the pause before the tap is tried.
  run.game.StepFrames(1);
  TapButton(run, *game, 0);
  EXPECT_EQ(Click(run), 0);
  EXPECT_EQ(SpritePath(ButtonImage(*game, 0)), kAnswerSprite);

  run.manager()->PauseGame(false);
  run.game.StepFrames(1);
  TapButton(run, *game, 0);
  EXPECT_EQ(Click(run), 1);
  run.manager()->PauseGame(true);
  // Three times the delay, 144 frames, passes without a result.
  run.game.StepFrames(kResultFrames * 3);
  EXPECT_EQ(Results(run), 0);
  run.manager()->PauseGame(false);
  // Two frames are enough after resuming, far fewer than 48: the delay runs on during the pause
  // and only the result is held back.
  run.game.StepFrames(2);
  EXPECT_EQ(run.LogCount(kWon), 1);
}

}  // namespace
}  // namespace minigame_test
