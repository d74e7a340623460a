// Any text, however long, paints into a picture of bounded size: a long headline, tip or player
// name is cut to fit, never allowed to ask for gigabytes or to write past its surface.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/LabelPainter.h"

namespace eng {
namespace {

struct LongText {
  const char* name;
  std::string text;
  LabelStyle style;
  int maxWidth;
  int maxHeight;
};
void PrintTo(const LongText& c, std::ostream* os) { *os << c.name; }

std::string Words(size_t bytes) {
  std::string text;
  while (text.size() < bytes) text += "fake news spreads fast ";
  return text;
}

class LongTextTest : public ::testing::TestWithParam<LongText> {};

TEST_P(LongTextTest, PaintsABoundedPicture) {
  FontLibrary fonts;
  ASSERT_NE(fonts.Get(false, 48), nullptr) << "DejaVu Sans is missing";
  LabelPainter painter(fonts);
  const LongText& c = GetParam();
  SDL_Surface* surface = painter.Paint({{c.text, {0, 0, 0, 1}, false}}, c.style);
  ASSERT_NE(surface, nullptr);
  EXPECT_LE(surface->w, c.maxWidth);
  EXPECT_LE(surface->h, c.maxHeight);
  EXPECT_GT(surface->w, 100) << "the start of the text is still shown";
  SDL_FreeSurface(surface);
}

const LabelStyle kOneLine{48, false, 0, 1};
const LabelStyle kWrapped{48, true, 600, 0};

INSTANTIATE_TEST_SUITE_P(
    Painter, LongTextTest,
    ::testing::Values(
        LongText{"AMegabyteWithoutASpace", std::string(1 << 20, 'W'), kOneLine, LabelPainter::kMaxSurfaceSide, 100},
        LongText{"AMegabyteOfWordsOnOneLine", Words(1 << 20), kOneLine, LabelPainter::kMaxSurfaceSide, 100},
        LongText{"AMegabyteOfWordsWrapped", Words(1 << 20), kWrapped, 700, LabelPainter::kMaxSurfaceSide},
        LongText{"AMegabyteOfLineBreaks", "top" + std::string(1 << 20, '\n') + "bottom", kOneLine, 700,
                 LabelPainter::kMaxSurfaceSide},
        LongText{"MultibyteCharactersAreCutWhole", std::string(200000, 'x') + "\xC3\xBC\xC3\xBC", kOneLine,
                 LabelPainter::kMaxSurfaceSide, 100},
        // Within the box's height when one is given (a line that half fits counts: four 56-pixel lines).
        LongText{"WithinTheBoxHeight", Words(5000), LabelStyle{48, true, 600, 0, 200}, 700, 4 * 56 + 8}),
    [](const testing::TestParamInfo<LongText>& test) { return std::string(test.param.name); });

TEST(LabelPainterTest, TextThatFitsIsPaintedWhole) {
  FontLibrary fonts;
  ASSERT_NE(fonts.Get(false, 48), nullptr);
  LabelPainter painter(fonts);
  SDL_Surface* one = painter.Paint({{"Good job!", {0, 0, 0, 1}, false}}, kOneLine);
  SDL_Surface* two = painter.Paint({{"Good job!\nNew highscore!", {0, 0, 0, 1}, false}}, LabelStyle{48, false, 0, 1, 500});
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(two->h, 2 * one->h) << "two lines that fit the box both stay";
  EXPECT_LT(one->w, 400);
  SDL_FreeSurface(one);
  SDL_FreeSurface(two);
}

}  // namespace
}  // namespace eng
