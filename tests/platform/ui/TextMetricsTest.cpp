#include "platform/ui/TextMetrics.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

// At 2048 pixels one pixel is one unit of the fonts' em square, so widths are the fonts' own advances.
constexpr int kEm = 2048;

struct WidthCase {
  const char* name;
  const char* text;
  bool bold;
  float width;
};

class LineWidthTest : public ::testing::TestWithParam<WidthCase> {};

TEST_P(LineWidthTest, AddsTheAdvancesOfTheFace) {
  EXPECT_FLOAT_EQ(LineWidth(GetParam().text, kEm, GetParam().bold), GetParam().width);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LineWidthTest,
    ::testing::Values(WidthCase{"Empty", "", false, 0}, WidthCase{"RegularLetters", "bla", false, 1300 + 569 + 1255},
                      WidthCase{"BoldLettersAreWider", "bla", true, 1466 + 702 + 1382},
                      WidthCase{"SpaceAndPunctuation", "a, b", false, 1255 + 651 + 651 + 1300},
                      // A two-byte letter counts once, as wide as M.
                      WidthCase{"LetterBeyondAscii", "\xC3\xA9", false, 1767},
                      WidthCase{"ControlCharactersTakeNoRoom", "a\nb", false, 1255 + 1300}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(TextMetricsTest, LineWidthGrowsWithTheFontSize) {
  const float at40 = LineWidth("bla bla bla bla bla", 40, false);
  EXPECT_FLOAT_EQ(LineWidth("bla bla bla bla bla", 80, false), 2 * at40);
  EXPECT_NEAR(at40, 356, 1);
}

}  // namespace
}  // namespace eng
