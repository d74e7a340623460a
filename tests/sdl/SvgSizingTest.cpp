/*
 * Checks that an SVG's root is rewritten to fill an asked size whatever its own aspect. The table
 * compares the root as text, and the last test gives the result to SDL_image and looks at the
 * pixels it draws.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/sdl/SvgSizing.h"

namespace eng {
namespace {

struct Case {
  const char* svg;
  const char* expectedRoot;  // the rewritten root element
};

class SizedSvgRoot : public ::testing::TestWithParam<Case> {};

TEST_P(SizedSvgRoot, IsStretchedToTheAskedSize) {
  const std::string out = SizedSvg(GetParam().svg, 300, 120);
  // Cuts at the first closing bracket, which for the case without an svg element is the whole
  // text.
  EXPECT_EQ(out.substr(0, out.find('>') + 1), GetParam().expectedRoot);
}

INSTANTIATE_TEST_SUITE_P(
    SvgSizing, SizedSvgRoot,
    ::testing::Values(
        Case{"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"140\" viewBox=\"0 0 400 140\"><rect/></svg>",
             "<svg width=\"300\" height=\"120\" preserveAspectRatio=\"none\" xmlns=\"http://www.w3.org/2000/svg\" "
             "viewBox=\"0 0 400 140\">"},
        // No viewBox: one is made from the old size, so the drawing still scales.
        Case{"<svg width='40px' height='20'>", "<svg width=\"300\" height=\"120\" preserveAspectRatio=\"none\" viewBox=\"0 0 40 20\">"},
        // A kept aspect is replaced.
        Case{"<svg viewBox=\"0 0 10 10\" preserveAspectRatio=\"xMidYMid\">",
             "<svg width=\"300\" height=\"120\" preserveAspectRatio=\"none\" viewBox=\"0 0 10 10\">"},
        // Text without an <svg> element comes back unchanged.
        Case{"<?xml version=\"1.0\"?>", "<?xml version=\"1.0\"?>"}));

TEST(SvgSizingTest, TheReaderThenDrawsExactlyTheBox) {
  const std::string svg = SizedSvg(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"140\" viewBox=\"0 0 400 140\">"
      "<rect width=\"400\" height=\"140\" fill=\"#ff0000\"/></svg>",
      300, 120);
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, 300, 120);
  SDL_RWclose(rw);
  ASSERT_NE(surface, nullptr) << IMG_GetError();
  EXPECT_EQ(surface->w, 300);
  EXPECT_EQ(surface->h, 120);
  // Converting to a known format puts alpha in the top byte, whichever format the reader returned.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  // Row 118 of 120 tells stretching from scaling: with its aspect kept, the 400 x 140 drawing
  // would be 300 x 105 and leave this row empty, whether centred or at the top.
  const auto* bottom = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + 118 * argb->pitch);
  EXPECT_EQ(bottom[150] >> 24, 0xFFu) << "the drawing reaches the bottom of the box";
  SDL_FreeSurface(argb);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace eng
