// Every word a lost round can show on its results card, measured with the game's own font in the
// card's own boxes at the design size: each reason, each lesson, and each answer filled with every
// value of content/ it can hold (every address, question, page and clue, every joke) fits whole,
// shrunk to its floor at most, never cut.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "minigames/biases/BiasesQuestion.h"
#include "minigames/compare_urls/AddressTable.h"
#include "minigames/read_beyond/PagePicture.h"
#include "platform/app/ContentFile.h"
#include "platform/headless/HeadlessGame.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/LabelPainter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/GameManager.h"
#include "run/ResultsWords.h"
#include "run/Teaching.h"

namespace {

// The fields each mini-game's answers are filled from: one set per thing of content/ a round can
// be lost over, the numbers at their widest.
std::vector<Teaching::Fields> RoundsOf(const std::string& scene) {
  std::vector<Teaching::Fields> rounds;
  if (scene == "Shredder") rounds.push_back({{"year", "2059"}, {"current", "2060"}});
  if (scene == "NewsCast") rounds.push_back({{"slider", "4"}, {"value", "150"}, {"mark", "150"}});
  if (scene == "PreventSpread") rounds.push_back({{"heard", "30"}, {"crowd", "120"}, {"limit", "30"}});
  if (scene == "CompareURLs") {
    for (const compare_urls::AddressRow& row : compare_urls::LoadAddressTable()) {
      for (size_t lookAlike = 1; lookAlike < row.size(); ++lookAlike) {
        rounds.push_back({{"genuine", row[0]}, {"lookAlike", row[lookAlike]}});
      }
    }
  }
  if (scene == "Biases") {
    for (const BiasesQuestion& question : BiasesQuestion::Load()) {
      rounds.push_back({{"sentence", question.sentence}, {"right", question.right()}});
    }
  }
  if (scene == "ReadBeyond") {
    const PagePictures pages = LoadPagePictures();
    for (const auto* list : {&pages.ordinary, &pages.fake, &pages.neutral}) {
      for (const PagePicture& page : *list) rounds.push_back({{"headline", page.headline}, {"clue", page.clue}});
    }
  }
  if (scene == "SatireAndSarcasm") {
    const auto phrases = eng::content::ReadJson("satire/phrases.json");
    if (phrases && phrases->is_array()) {
      for (const auto& phrase : *phrases) {
        if (phrase.is_string()) rounds.push_back({{"joke", phrase.get<std::string>()}});
      }
    }
  }
  rounds.emplace_back();  // for answers without fields
  return rounds;
}

class ResultsTextFitTest : public ::testing::Test {
 protected:
  ResultsTextFitTest() : game({{"MainMenu", [](eng::World& world) { BuildGlobalManager(world); }}}) {
    game.Start();
    eng::Object* root = game.world().FindRoot("GlobalManager");
    GameManager* manager = root ? root->GetComponent<GameManager>() : nullptr;
    words = manager ? manager->resultsWords.get() : nullptr;
  }

  // Whether text fits label's box whole, laid out as the renderer does at the design size.
  ::testing::AssertionResult Fits(const eng::Text& label, const std::string& text) {
    std::vector<eng::LabelRun> runs;
    for (const eng::TextRun& run : eng::Text::ParseRichText(text, label.color)) {
      runs.push_back({run.text, run.color, run.bold || label.bold});
    }
    const eng::Rect box = label.object().GetComponent<eng::RectTransform>()->rect();
    eng::LabelStyle style;
    style.pixelSize = label.fontSize;
    style.wrap = label.wrap;
    style.maxWidth = box.width;
    style.maxHeight = box.height;
    style.minPixelSize = label.minFontSize;
    const auto fit = painter.Measure(runs, style);
    if (!fit) return ::testing::AssertionFailure() << "nothing laid out for \"" << text << "\"";
    if (fit->fits) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << text << "\" needs " << fit->width << "x" << fit->height << " at "
                                         << fit->pixelSize << " px in " << box.width << "x" << box.height;
  }

  eng::HeadlessGame game;
  ResultsWords* words = nullptr;
  eng::FontLibrary fonts;
  eng::LabelPainter painter{fonts};
};

TEST_F(ResultsTextFitTest, EveryReasonLessonAnswerAndClueFitsItsBox) {
  if (!fonts.Get(false, 40)) GTEST_SKIP() << "no font to lay out with";
  ASSERT_NE(words, nullptr);
  for (const eng::Text* label : {words->reason.get(), words->answer.get(), words->lesson.get()}) {
    ASSERT_NE(label, nullptr);
    ASSERT_GT(label->minFontSize, 0) << label->object().name() << " must shrink rather than cut";
  }
  std::vector<std::string> scenes;
  for (const auto& file : std::filesystem::directory_iterator(eng::content::Resolve("minigames"))) {
    if (file.path().extension() == ".json") scenes.push_back(file.path().stem().string());
  }
  EXPECT_EQ(scenes.size(), 8u);
  for (const std::string& name : scenes) {
    const Teaching teaching = Teaching::Load(name);
    EXPECT_TRUE(Fits(*words->lesson, teaching.lesson)) << name;
    for (const auto& [key, reason] : teaching.reasons) EXPECT_TRUE(Fits(*words->reason, reason)) << name;
    ASSERT_FALSE(teaching.answers.empty()) << name << " names no right answer";
    const std::vector<Teaching::Fields> rounds = RoundsOf(name);
    for (const auto& [key, answer] : teaching.answers) {
      int filled = 0;
      for (const Teaching::Fields& fields : rounds) {
        const std::optional<std::string> text = Teaching::Fill(answer, fields);
        if (!text) continue;
        ++filled;
        EXPECT_TRUE(Fits(*words->answer, *text)) << name << " " << key;
      }
      EXPECT_GT(filled, 0) << name << " " << key << ": no round of content/ fills " << answer;
    }
  }
}

// The painter itself: a text too big for its box comes out smaller but whole, and one that fits
// keeps its size.
TEST_F(ResultsTextFitTest, ShrinksToFitBeforeItWouldCutAndKeepsTheSizeOfWhatFits) {
  if (!fonts.Get(false, 40)) GTEST_SKIP() << "no font to lay out with";
  const std::vector<eng::LabelRun> longText{{"That one was about checking where a picture comes from", {0, 0, 0, 1}, true}};
  const std::vector<eng::LabelRun> shortText{{"Time ran out", {0, 0, 0, 1}, true}};
  eng::LabelStyle fixed{40, true, 560, 1, 104};
  eng::LabelStyle shrinking = fixed;
  shrinking.minPixelSize = 28;
  const auto cut = painter.Measure(longText, fixed);
  const auto shrunk = painter.Measure(longText, shrinking);
  const auto kept = painter.Measure(shortText, shrinking);
  ASSERT_TRUE(cut && shrunk && kept);
  EXPECT_FALSE(cut->fits) << "three lines at 40 px do not fit 104 px";
  EXPECT_TRUE(shrunk->fits);
  EXPECT_LT(shrunk->pixelSize, 40);
  EXPECT_GE(shrunk->pixelSize, 28);
  EXPECT_LE(shrunk->height, 104);
  EXPECT_EQ(kept->pixelSize, 40);
}

}  // namespace
