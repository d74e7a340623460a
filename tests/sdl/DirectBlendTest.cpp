#include <SDL.h>
#include <gtest/gtest.h>

#include <random>

#include "platform/sdl/DirectBlend.h"

namespace eng {
namespace {

uint32_t Div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

// One pixel by the rule written out channel by channel: tinted, faded, then over what is under it.
uint32_t Expected(uint32_t s, uint32_t d, DirectPaint paint) {
  uint32_t c[4];
  for (int k = 0; k < 4; ++k) c[k] = (s >> (8 * k)) & 0xFF;
  const uint8_t tint[3] = {paint.b, paint.g, paint.r};
  for (int k = 0; k < 3; ++k) c[k] = Div255(c[k] * tint[k]);
  for (uint32_t& v : c) v = Div255(v * paint.alpha);
  uint32_t out = 0;
  for (int k = 0; k < 4; ++k) out |= (c[k] + Div255(((d >> (8 * k)) & 0xFF) * (255 - c[3]))) << (8 * k);
  return out;
}

struct PaintCase {
  const char* name;
  DirectPaint paint;
};

class DirectBlendPaint : public ::testing::TestWithParam<PaintCase> {};

// Rows of every length, with runs of clear, opaque and mixed pixels, so each path of a row's blend
// (four at a time and the rest one by one) is met.
TEST_P(DirectBlendPaint, EveryPixelIsTheTintedFadedSourceOverTheFrame) {
  constexpr int kWidth = 37, kHeight = 24;
  std::mt19937 random(7);
  TexturePixels src;
  src.width = kWidth;
  src.height = kHeight;
  for (int i = 0; i < kWidth * kHeight; ++i) {
    const int run = (i / 8) % 3;  // clear, opaque, then mixed
    const uint32_t a = run == 0 ? 0 : run == 1 ? 255 : random() % 256;
    uint32_t p = a << 24;
    for (int k = 0; k < 3; ++k) p |= (a ? random() % (a + 1) : 0) << (8 * k);
    src.premultiplied.push_back(p);
  }
  src.pieces.push_back({{0, 0, kWidth, kHeight}, false});
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, kWidth + 3, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(frame, nullptr);
  std::vector<uint32_t> under;
  for (int y = 0; y < frame->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(frame->pixels) + y * frame->pitch);
    for (int x = 0; x < frame->w; ++x) under.push_back(row[x] = 0xFF000000u | (random() & 0xFFFFFF));
  }
  const SDL_Rect clip{0, 0, frame->w, frame->h};
  DrawDirect(frame, clip, src, 3, 0, GetParam().paint);
  for (int y = 0; y < kHeight; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(frame->pixels) + y * frame->pitch);
    for (int x = 0; x < kWidth; ++x) {
      const uint32_t s = src.premultiplied[static_cast<size_t>(y * kWidth + x)];
      const uint32_t d = under[static_cast<size_t>(y * frame->w + x + 3)];
      ASSERT_EQ(row[x + 3], Expected(s, d, GetParam().paint)) << "at " << x << ", " << y;
    }
  }
  SDL_FreeSurface(frame);
}

INSTANTIATE_TEST_SUITE_P(
    DirectBlend, DirectBlendPaint,
    ::testing::Values(PaintCase{"Plain", {255, 255, 255, 255}}, PaintCase{"Faded", {128, 255, 255, 255}},
                      PaintCase{"Tinted", {255, 140, 150, 160}}, PaintCase{"TintedAndFaded", {77, 140, 150, 160}},
                      PaintCase{"Hidden", {0, 255, 255, 255}}),
    [](const ::testing::TestParamInfo<PaintCase>& info) { return info.param.name; });

}  // namespace
}  // namespace eng
