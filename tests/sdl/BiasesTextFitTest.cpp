// Every question of the content table, laid out with the game's own font into the labels of the
// Biases scene: each answer fits its button and each sentence fits the board, blank or answered.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/biases/Biases.h"
#include "minigames/biases/BiasesScene.h"
#include "platform/headless/HeadlessGame.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/LabelPainter.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// Size of the painted text in pixels, comparable with a label's box.
struct Laid {
  int width = 0, height = 0;
};

class BiasesTextFitTest : public ::testing::Test {
 protected:
  BiasesTextFitTest() : game({{"Biases", BuildBiasesScene}}) {
    game.Start();
    eng::Object* holder = game.world().FindRoot("LocalManager");
    // A missing holder or component leaves biases null, so each test asserts it before use.
    biases = holder ? holder->GetComponent<Biases>() : nullptr;
  }

  // The label's text as the renderer lays it out in its box at the design size.
  std::optional<Laid> Layout(const eng::Text& label, const std::string& text) {
    // Parsing first drops the tags, so markup adds nothing to the measured width. A run is bold
    // when either its tag or the label says so.
    std::vector<eng::LabelRun> runs;
    for (const eng::TextRun& run : eng::Text::ParseRichText(text, label.color)) {
      runs.push_back({run.text, run.color, run.bold || label.bold});
    }
    eng::LabelStyle style;
    style.pixelSize = label.fontSize;
    style.wrap = label.wrap;
    // Wrapping happens at the box's width, so long text shows up as extra height.
    style.maxWidth = Box(label).width;
    SDL_Surface* surface = painter.Paint(runs, style);
    if (!surface) return std::nullopt;
    // The size is copied out before the surface is freed. A null surface gives an empty result,
    // which the tests treat as having no font.
    const Laid laid{surface->w, surface->h};
    SDL_FreeSurface(surface);
    return laid;
  }

  // rect() is the box before scaling, in the same design pixels as fontSize.
  static eng::Rect Box(const eng::Text& label) { return label.object().GetComponent<eng::RectTransform>()->rect(); }

  eng::HeadlessGame game;
  Biases* biases = nullptr;
  eng::FontLibrary fonts;
  // Must stay declared after fonts, which it is built from: members are constructed in order of
  // declaration and destroyed in reverse.
  eng::LabelPainter painter{fonts};
};

TEST_F(BiasesTextFitTest, EveryAnswerFitsItsButton) {
  ASSERT_NE(biases, nullptr);
  ASSERT_EQ(biases->answerBtns.size(), 4u);
  // The first button's label stands for all four, which holds only while they share its box size
  // and font.
  const eng::Text* label = biases->answerBtns[0]->object().GetChild(0)->GetComponent<eng::Text>();
  ASSERT_NE(label, nullptr);
  const eng::Rect box = Box(*label);
  // A lower limit on the font size keeps answers from being made to fit by shrinking the text.
  ASSERT_GE(label->fontSize, 36) << "body text must read at arm's length";
  for (const BiasesQuestion& question : biases->qa) {
    for (const std::string& answer : question.answers) {
      const auto laid = Layout(*label, answer);
      // Skipping ends the whole test at once, so a machine without the font reports a skip and not
      // a pass.
      if (!laid) GTEST_SKIP() << "no font to lay out with";
      EXPECT_LE(laid->width, box.width) << answer;
      EXPECT_LE(laid->height, box.height) << answer;
    }
  }
}

TEST_F(BiasesTextFitTest, EverySentenceFitsTheBoardWithItsBlankAndWithItsAnswer) {
  ASSERT_NE(biases, nullptr);
  const eng::Text* label = biases->setenceText.get();
  ASSERT_NE(label, nullptr);
  const eng::Rect box = Box(*label);
  for (const BiasesQuestion& question : biases->qa) {
    // Both states are measured because the answer can be longer than the blank and push the
    // sentence onto another line. The colour tag copies how an answered sentence is marked up and
    // is gone before measuring.
    for (const std::string& text : {question.sentence + Biases::kBlank,
                                    question.sentence + " <color=green>" + question.right() + "</color>"}) {
      const auto laid = Layout(*label, text);
      if (!laid) GTEST_SKIP() << "no font to lay out with";
      EXPECT_LE(laid->width, box.width) << text;
      EXPECT_LE(laid->height, box.height) << text;
    }
  }
}

}  // namespace
