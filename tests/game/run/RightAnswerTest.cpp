// A lost round teaches what was right, in the round's own terms: the results card shows, under the
// reason, the genuine address, the completed sentence, the false page with its clue, the year on the
// paper, the joke that slipped past, the slider's mark, the crowd's limit. Each case loses a real
// round the way a player does and names what the answer must hold, read from that round.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/minigames/MiniGameRun.h"
#include "minigames/biases/Biases.h"
#include "minigames/biases/BiasesScene.h"
#include "minigames/compare_urls/CompareURLs.h"
#include "minigames/compare_urls/CompareURLsScene.h"
#include "minigames/dont_share/DontShare.h"
#include "minigames/dont_share/DontShareScene.h"
#include "minigames/news_cast/NewsCast.h"
#include "minigames/news_cast/NewsCastScene.h"
#include "minigames/prevent_spread/PreventSpread.h"
#include "minigames/prevent_spread/PreventSpreadScene.h"
#include "minigames/read_beyond/ReadBeyond.h"
#include "minigames/read_beyond/ReadBeyondScene.h"
#include "minigames/satire/SatireAndSarcasm.h"
#include "minigames/satire/SatireAndSarcasmScene.h"
#include "minigames/satire/TalkPiece.h"
#include "minigames/shredder/Shredder.h"
#include "minigames/shredder/ShredderScene.h"
#include "platform/gfx/Rect.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "run/GameManager.h"
#include "run/ResultsWords.h"

namespace minigame_test {
namespace {

constexpr int kShredderStartFrames = 198;  // swipes count after 3.3 s
constexpr eng::Color kMissedRed{1, 0, 0, 1};  // a joke past its edge

// Loses the round and gives the words its answer must hold.
using Lose = std::function<std::vector<std::string>(MiniGameRun&)>;

struct AnswerCase {
  const char* name;
  std::string scene;
  std::function<void(eng::World&)> build;
  Lose lose;
};
void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

std::vector<std::string> KeepAnOldPaper(MiniGameRun& run) {
  run.game.StepFrames(kShredderStartFrames);
  Shredder* game = run.miniGame<Shredder>();
  if (!game) return {"no Shredder"};
  const std::string old = std::to_string(game->currentYear - 3);
  for (const auto& paper : game->pile) {
    if (eng::Text* label = Shredder::YearLabel(*paper)) label->text = old;
  }
  const eng::Vec2 onPile{900, 150};
  run.game.Drag(onPile, {onPile.x + 120, onPile.y}, 2);
  return {old, std::to_string(game->currentYear)};
}

std::vector<std::string> Share(MiniGameRun& run) {
  DontShare* game = run.miniGame<DontShare>();
  if (!game || game->controls.empty() || !game->controls.front()) return {"no share control"};
  run.game.Tap(game->controls.front()->object().GetComponent<eng::RectTransform>()->ScreenCenter());
  return {Teaching::Load("DontShare").Answer(DontShare::kShared, {})};
}

// The first slider one stop off its mark, the others on theirs, then live.
std::vector<std::string> GoLiveOffMark(MiniGameRun& run) {
  NewsCast* game = run.miniGame<NewsCast>();
  if (!game || game->sliders.empty()) return {"no sliders"};
  for (size_t i = 0; i < game->sliders.size(); ++i) game->sliders[i]->SetValue(game->targetValues[i]);
  const float mark = game->targetValues[0];
  const float off = mark < 3 ? mark + 1 : mark - 1;
  game->sliders[0]->SetValue(off);
  game->CheckAnswer();
  return {"Slider 1", std::to_string(static_cast<int>(off) * 50), std::to_string(static_cast<int>(mark) * 50)};
}

std::vector<std::string> OpenTheLookAlike(MiniGameRun& run) {
  CompareURLs* game = run.miniGame<CompareURLs>();
  if (!game) return {"no CompareURLs"};
  const int wrong = game->PlateAddress(0) == game->rightAnswer ? 1 : 0;
  const std::string lookAlike = game->PlateAddress(wrong);
  game->ClickRoom(wrong);
  return {game->rightAnswer, lookAlike};
}

// Turns pages until a false one is turned over; the answer names one of the false pictures whole.
std::vector<std::string> TurnAFalsePage(MiniGameRun& run) {
  ReadBeyond* game = run.miniGame<ReadBeyond>();
  if (!game) return {"no ReadBeyond"};
  bool turnedFalse = false;
  while (!turnedFalse && !game->pagesRight.empty()) {
    turnedFalse = game->pagesRight.back() && game->IsFalse(*game->pagesRight.back());
    game->TurnPage();
  }
  if (!turnedFalse) return {"this paper has no false page"};
  run.game.StepFrames(2);
  const std::string shown = run.manager()->resultsWords->answer->text;
  for (const PagePicture& page : game->fakeSprites) {
    if (shown.find(page.headline) != std::string::npos) return {page.headline, page.clue};
  }
  return {"one false page's headline"};
}

// Left alone, a joke scrolls past its edge and turns red: that one is named.
std::vector<std::string> LetAJokeSlipPast(MiniGameRun& run) {
  SatireAndSarcasm* game = run.miniGame<SatireAndSarcasm>();
  if (!game) return {"no SatireAndSarcasm"};
  run.StepUntil([&] { return game->reported(); }, 60 * 60);
  for (const auto& line : game->lines) {
    for (int c = 0; line && c < line->childCount(); ++c) {
      const TalkPiece* piece = line->GetChild(c)->GetComponent<TalkPiece>();
      const eng::Text* label = piece ? piece->label.get() : nullptr;
      if (label && label->color == kMissedRed) return {"\"" + label->PlainText() + "\""};
    }
  }
  return {"a red joke"};
}

std::vector<std::string> PickAWrongAnswer(MiniGameRun& run) {
  Biases* game = run.miniGame<Biases>();
  if (!game) return {"no Biases"};
  for (int i = 0; i < static_cast<int>(game->answers.size()); ++i) {
    if (game->answers[static_cast<size_t>(i)] == game->rightAnswer) continue;
    game->ClickButton(i);
    break;
  }
  return {game->currentSetence, game->rightAnswer};
}

// Left alone, the rumour reaches too many; the answer gives the limit that was passed.
std::vector<std::string> LetTheRumourSpread(MiniGameRun& run) {
  PreventSpread* game = run.miniGame<PreventSpread>();
  if (!game) return {"no PreventSpread"};
  run.StepUntil([&] { return !game->lossReason().empty(); }, 60 * 60);
  return {game->lossReason() == PreventSpread::kTooManyHeard ? std::to_string(PreventSpread::kMaxGoodGuys)
                                                             : std::to_string(PreventSpread::kMaxPersons)};
}

class RightAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(RightAnswerTest, ALostRoundShowsWhatWasRightUnderItsReason) {
  const AnswerCase& c = GetParam();
  MiniGameRun run(c.scene, c.build);
  ASSERT_NE(run.StartPractice<MiniGame>(), nullptr);
  const std::vector<std::string> expected = c.lose(run);
  ASSERT_GE(run.StepUntil([&] { return run.LogCount("You failed the minigame!") == 1; }, 60 * 60), 0);
  ResultsWords* words = run.manager()->resultsWords.get();
  ASSERT_NE(words, nullptr);
  ASSERT_TRUE(words->answerRow->activeInHierarchy());
  const std::string shown = words->answer->text;
  EXPECT_FALSE(shown.empty());
  EXPECT_EQ(shown.find('{'), std::string::npos) << "a field was left unfilled: " << shown;
  for (const std::string& part : expected) EXPECT_NE(shown.find(part), std::string::npos) << part << " in " << shown;
  EXPECT_EQ(run.LogCount("Right answer: " + shown), 1);
}

INSTANTIATE_TEST_SUITE_P(
    EveryMiniGame, RightAnswerTest,
    ::testing::Values(AnswerCase{"Shredder", "Shredder", BuildShredderScene, KeepAnOldPaper},
                      AnswerCase{"DontShare", "DontShare", BuildDontShareScene, Share},
                      AnswerCase{"NewsCast", "NewsCast", BuildNewsCastScene, GoLiveOffMark},
                      AnswerCase{"CompareURLs", "CompareURLs", BuildCompareURLsScene, OpenTheLookAlike},
                      AnswerCase{"ReadBeyond", "ReadBeyond", BuildReadBeyondScene, TurnAFalsePage},
                      AnswerCase{"SatireAndSarcasm", "SatireAndSarcasm", BuildSatireAndSarcasmScene,
                                 LetAJokeSlipPast},
                      AnswerCase{"Biases", "Biases", BuildBiasesScene, PickAWrongAnswer},
                      AnswerCase{"PreventSpread", "PreventSpread", BuildPreventSpreadScene, LetTheRumourSpread}),
    [](const auto& test) { return std::string(test.param.name); });

// A won round has nothing to correct; the card still says the level and what the round added.
TEST(RightAnswerTest, AWonRoundShowsNoAnswerButItsLevelAndItsPoints) {
  MiniGameRun run("DontShare", BuildDontShareScene);
  ASSERT_NE(run.StartPracticeAtLevel<DontShare>(2), nullptr);
  EXPECT_EQ(run.manager()->levelText->text, "Level 3");
  ASSERT_GE(run.StepUntil([&] { return run.LogCount("You won the minigame!") == 1; }, 60 * 60), 0);
  ResultsWords* words = run.manager()->resultsWords.get();
  EXPECT_FALSE(words->answerRow->activeSelf());
  EXPECT_EQ(words->level->text, "Level 3");
  EXPECT_EQ(words->pointsAdded->text, "+300");
}

// A run's card holds the hearts too: the hearts, the reason, the answer and the lesson each keep a
// band of the card to themselves, so none is drawn over another however long its words are.
TEST(RightAnswerTest, TheCardsHeartsReasonAnswerAndLessonNeverMeet) {
  MiniGameRun run("Biases", BuildBiasesScene);
  ASSERT_NE(run.StartPractice<Biases>(), nullptr);
  eng::Object* panel = run.manager()->afterGamePanel ? run.manager()->afterGamePanel->FindChild("ResultsPanel") : nullptr;
  ASSERT_NE(panel, nullptr);
  const char* parts[] = {"Lives", "Reason", "AnswerRow", "LessonStrip"};
  std::vector<eng::Rect> boxes;
  for (const char* name : parts) {
    eng::Object* part = panel->FindChild(name);
    ASSERT_NE(part, nullptr) << name;
    boxes.push_back(part->GetComponent<eng::RectTransform>()->ScreenRect());
  }
  for (size_t a = 0; a < boxes.size(); ++a) {
    for (size_t b = a + 1; b < boxes.size(); ++b) {
      const eng::Rect &p = boxes[a], &q = boxes[b];
      const bool meet = p.x < q.x + q.width && q.x < p.x + p.width && p.y < q.y + q.height && q.y < p.y + p.height;
      EXPECT_FALSE(meet) << parts[a] << " and " << parts[b];
    }
  }
}

}  // namespace
}  // namespace minigame_test
