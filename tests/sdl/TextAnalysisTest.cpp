// Lines read right in every script: an Arabic sentence keeps its web address and its number whole
// and left to right, placed where the sentence has them; Chinese breaks between characters, Hindi
// only between words; and the painter draws each with a face that has its letters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/LabelPainter.h"
#include "platform/sdl/TextAnalysis.h"

namespace eng {
namespace {

// The text's stretches of one level (each in reading order; a right-to-left one is shaped right to
// left), in the order they are drawn from left to right.
std::vector<std::string> DrawnStretches(const std::string& s, bool rightToLeft) {
  const text::Analysis a = text::Analyse(s, "ar", rightToLeft);
  std::vector<std::string> stretches;
  std::vector<uint8_t> levels;
  for (size_t i = 0; i < a.characters.size(); ++i) {
    const auto& c = a.characters[i];
    if (levels.empty() || levels.back() != a.levels[i]) {
      levels.push_back(a.levels[i]);
      stretches.emplace_back();
    }
    stretches.back() += s.substr(c.byte, c.bytes);
  }
  std::vector<std::string> drawn;
  for (size_t index : text::VisualOrder(levels)) drawn.push_back(stretches[index]);
  return drawn;
}

TEST(TextAnalysisTest, AnArabicSentenceKeepsItsAddressAndNumberWholeInReadingPlace) {
  // "Visit www.example.com today": the verb is read first, so it is drawn rightmost.
  const std::string visit = "\u0632\u0631", today = "\u0627\u0644\u064A\u0648\u0645";
  EXPECT_EQ(DrawnStretches(visit + " www.example.com " + today, true),
            (std::vector<std::string>{" " + today, "www.example.com", visit + " "}));
  // "In the year 2024": the number reads left to right inside the right-to-left sentence.
  const std::string in = "\u0641\u064A", year = "\u0639\u0627\u0645";
  EXPECT_EQ(DrawnStretches(in + " " + year + " 2024", true), (std::vector<std::string>{"2024", in + " " + year + " "}));
  // A label that is only an address reads as written, even in a right-to-left language.
  EXPECT_EQ(DrawnStretches("news.example.com/", true), (std::vector<std::string>{"news.example.com/"}));
}

TEST(TextAnalysisTest, VisualOrderReversesEachRunAtOrAboveEveryOddLevel) {
  struct Case {
    std::vector<uint8_t> levels;
    std::vector<size_t> order;
  };
  for (const Case& c : std::vector<Case>{{{0, 0, 0}, {0, 1, 2}},
                                         {{1, 1, 1}, {2, 1, 0}},
                                         {{1, 2, 2, 1}, {3, 1, 2, 0}},
                                         {{0, 1, 1, 0}, {0, 2, 1, 3}},
                                         {{}, {}}}) {
    EXPECT_EQ(text::VisualOrder(c.levels), c.order);
  }
}

// Where a line may end, as the text up to each break.
std::vector<std::string> Breaks(const std::string& s, const std::string& language) {
  const text::Analysis a = text::Analyse(s, language, false);
  std::vector<std::string> ends;
  for (size_t i = 0; i < a.characters.size(); ++i) {
    if (a.breakAfter[i]) ends.push_back(s.substr(0, a.characters[i].byte + a.characters[i].bytes));
  }
  return ends;
}

TEST(TextAnalysisTest, ChineseBreaksBetweenCharactersAndHindiBetweenWords) {
  // "Check the source first." in Chinese: a break after each character, none before the full stop.
  EXPECT_EQ(Breaks("先查来源。好", "zh_CN"), (std::vector<std::string>{"先", "先查", "先查来", "先查来源。"}));
  // "Fake news spreads": breaks only after the spaces, never inside a word's joined letters.
  EXPECT_EQ(Breaks("नकली ख़बर फैलती", "hi"), (std::vector<std::string>{"नकली ", "नकली ख़बर "}));
  EXPECT_EQ(Breaks("fake news", "en"), (std::vector<std::string>{"fake "}));
}

class ScriptFacesTest : public ::testing::Test {
 protected:
  FontLibrary fonts;
  LabelPainter painter{fonts};
};

TEST_F(ScriptFacesTest, EachScriptIsDrawnWithAFaceThatHasItsLetters) {
  if (!fonts.Get(false, 48)) GTEST_SKIP() << "DejaVu Sans is missing";
  for (Face face : {Face::Arabic, Face::Devanagari, Face::Cjk}) {
    ASSERT_NE(fonts.Get(face, false, 48), nullptr) << FamilyOf(face) << " is missing (the build cuts it)";
  }
  const LabelStyle line{48, false, 0, 1};
  for (const char* s : {"\u0627\u062E\u062A\u0628\u0627\u0631 2024", "सुर्ख़ी जाँच", "标题测验，好！", "Good job!"}) {
    const auto fit = painter.Measure({{s, {0, 0, 0, 1}, false}}, line);
    ASSERT_TRUE(fit.has_value()) << s;
    EXPECT_EQ(fit->missingGlyphs, 0) << s;
  }
  // Egyptian hieroglyphs are in no face the game ships: the test's missing-glyph check can fail.
  const auto none = painter.Measure({{"a \U00013000", {0, 0, 0, 1}, false}}, line);
  ASSERT_TRUE(none.has_value());
  EXPECT_EQ(none->missingGlyphs, 1);
}

TEST_F(ScriptFacesTest, ChineseWrapsIntoItsBoxBetweenCharacters) {
  if (!fonts.Get(false, 48) || !fonts.Get(Face::Cjk, false, 48)) GTEST_SKIP() << "a face is missing";
  const LabelStyle box{48, true, 300, 1, 400};
  const auto fit = painter.Measure({{"转发之前先查一查来源再决定", {0, 0, 0, 1}, false}}, box);
  ASSERT_TRUE(fit.has_value());
  EXPECT_TRUE(fit->fits) << fit->width << "x" << fit->height;
  EXPECT_LE(fit->width, 300);
  EXPECT_GE(fit->height, 2 * 56) << "a text with no spaces still wraps";
}

}  // namespace
}  // namespace eng
