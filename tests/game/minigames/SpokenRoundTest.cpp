// A round as a screen reader hears it in the browser: the instruction as it appears, "Time is up"
// at once when the clock runs out, then the results card read whole; and a menu panel's title.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MiniGameRun.h"
#include "game/menu/MenuHarness.h"
#include "minigames/shredder/Shredder.h"
#include "minigames/shredder/ShredderScene.h"
#include "platform/app/Announcer.h"
#include "platform/ui/Text.h"
#include "run/InstructionCaption.h"
#include "run/ResultsWords.h"

namespace {

using eng::announcer::Urgency;
using minigame_test::MiniGameRun;

// Lets one Shredder round run out untouched and opens a menu panel twice, while a listener on the
// announcer records each text with its urgency. The round's expected words are mostly read from
// the labels on screen through Words, then looked up in the recording by Ears, so speech and
// display must agree. Ears hears nothing said before it was made, so it has to exist before the
// moment under test.
struct Heard {
  std::string text;
  Urgency urgency;
};

// The listener captures this, so the object must stay where it was built; the destructor unhooks
// it before the heard list goes away.
class Ears {
 public:
  Ears() {
    eng::announcer::Listen([this](std::string_view text, Urgency urgency) { heard.push_back({std::string(text), urgency}); });
  }
  ~Ears() { eng::announcer::Listen(nullptr); }
  // Counts exact matches of text and urgency, so a longer reading that merely contains the text
  // adds nothing.
  int Count(const std::string& text, Urgency urgency) const {
    int n = 0;
    for (const Heard& h : heard) n += h.text == text && h.urgency == urgency;
    return n;
  }
  // The first polite reading holding every one of the words, or "".
  std::string PoliteWith(const std::vector<std::string>& words) const {
    for (const Heard& h : heard) {
      // The words may come in any order, but one single reading has to hold them all; words spread
      // over two readings do not count.
      bool all = h.urgency == Urgency::Polite;
      for (const std::string& w : words) all = all && h.text.find(w) != std::string::npos;
      if (all) return h.text;
    }
    return "";
  }
  std::vector<Heard> heard;
};

// A missing label and one switched off both read as "", so callers can treat the two alike.
std::string Words(const eng::Ref<eng::Text>& label) {
  const eng::Text* t = label.get();
  return t && t->object().activeSelf() ? t->text : "";
}

TEST(SpokenRoundTest, TheInstructionThenTimeIsUpThenTheWholeResultsCard) {
  // Made before the run, so it catches the instruction announced at the start, and destroyed after
  // it.
  Ears ears;
  MiniGameRun run("Shredder", BuildShredderScene, {.audio = false, .gameService = false});
  ASSERT_NE(run.StartPractice<Shredder>(), nullptr);
  GameManager* manager = run.manager();
  ASSERT_NE(manager, nullptr);
  const std::string instruction = Words(manager->instructionCaption->label);
  ASSERT_FALSE(instruction.empty());
  EXPECT_EQ(ears.Count(instruction, Urgency::Polite), 1);
  EXPECT_EQ(ears.Count("Time is up", Urgency::Assertive), 0) << "said before the clock ran out";

  // Nothing touched: the clock runs out and the round is lost.
  ResultsWords* card = manager->resultsWords.get();
  ASSERT_NE(card, nullptr);
  // Steps at most 60 seconds and stops at the first announcement. The further second gives the
  // results card time to be read and would show a repeated "Time is up" as a count of 2.
  for (int second = 0; second < 60 && ears.Count("Time is up", Urgency::Assertive) == 0; ++second) run.game.StepSeconds(1);
  run.game.StepSeconds(1);
  EXPECT_EQ(ears.Count("Time is up", Urgency::Assertive), 1);

  const std::string headline = Words(manager->afterGameInfo);
  const std::string reason = Words(card->reason), answer = Words(card->answer), lesson = Words(card->lesson);
  ASSERT_EQ(headline, "Ouch!");
  ASSERT_FALSE(reason.empty());
  ASSERT_FALSE(lesson.empty());
  // A hidden level label gives "", which is found in every text and so asks nothing of the
  // reading.
  std::vector<std::string> expected{headline, reason, lesson, Words(card->level), "score " + std::to_string(manager->playerScore)};
  if (!answer.empty()) expected.push_back("Right answer: " + answer);
  EXPECT_NE(ears.PoliteWith(expected), "") << "no reading of the card held all of it";
}

TEST(SpokenRoundTest, APanelSaysItsTitleEachTimeItOpens) {
  menu_test::MenuHarness menu;
  menu.Start();
  // Listening begins after the menu has started, so the count covers the two openings alone.
  Ears ears;
  for (int open = 0; open < 2; ++open) {
    menu.Press("How to play");
    menu.game.StepFrames(2);
    menu.Press("Close");
    menu.game.StepFrames(2);
  }
  EXPECT_EQ(ears.Count("How to play", Urgency::Polite), 2);
}

}  // namespace
