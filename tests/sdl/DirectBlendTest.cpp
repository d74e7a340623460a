#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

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
    [](const ::testing::TestParamInfo<PaintCase>& test) { return test.param.name; });

// A turned copy covers as many pixels as the picture has, in a box as wide and tall as the turned
// rectangle, whatever the angle: exact quarter turns included, where the row walk steps along one
// texture axis only.
class DirectBlendTurn : public ::testing::TestWithParam<float> {};

TEST_P(DirectBlendTurn, TurnedCopyPaintsThePicturesAreaInsideTheTurnedBox) {
  constexpr int kWidth = 40, kHeight = 16, kFrame = 120;
  TexturePixels src;
  src.width = kWidth;
  src.height = kHeight;
  src.premultiplied.assign(kWidth * kHeight, 0xFF3366CCu);
  src.pieces.push_back({{0, 0, kWidth, kHeight}, true});
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, kFrame, kFrame, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(frame, nullptr);
  SDL_FillRect(frame, nullptr, 0);
  DirectPlacement at;
  at.x = (kFrame - kWidth) / 2.0f;
  at.y = (kFrame - kHeight) / 2.0f;
  at.width = kWidth;
  at.height = kHeight;
  at.degrees = GetParam();
  at.pivotX = kWidth / 2.0f;
  at.pivotY = kHeight / 2.0f;
  DrawDirectTransformed(frame, {0, 0, kFrame, kFrame}, src, at, {});

  // Mostly covered pixels (alpha at least half): the picture's area, give or take its rim.
  int painted = 0, left = kFrame, right = -1, top = kFrame, bottom = -1;
  for (int y = 0; y < kFrame; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(frame->pixels) + y * frame->pitch);
    for (int x = 0; x < kFrame; ++x) {
      if ((row[x] >> 24) < 128) continue;
      ++painted;
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  SDL_FreeSurface(frame);
  const double rad = GetParam() * 3.14159265358979 / 180, c = std::abs(std::cos(rad)), s = std::abs(std::sin(rad));
  EXPECT_NEAR(painted, kWidth * kHeight, kWidth * kHeight * 0.06);
  EXPECT_NEAR(right - left + 1, kWidth * c + kHeight * s, 2.0);
  EXPECT_NEAR(bottom - top + 1, kWidth * s + kHeight * c, 2.0);
  EXPECT_NEAR((left + right + 1) / 2.0, kFrame / 2.0, 1.0) << "turned about its centre";
  EXPECT_NEAR((top + bottom + 1) / 2.0, kFrame / 2.0, 1.0);
}

INSTANTIATE_TEST_SUITE_P(DirectBlend, DirectBlendTurn,
                         ::testing::Values(0.0f, 90.0f, 180.0f, 270.0f, -90.0f, 360.0f, 30.0f, 45.0f, 100.0f, 225.0f,
                                           300.0f, 89.99f),
                         [](const ::testing::TestParamInfo<float>& test) {
                           std::string name = "Degrees" + std::to_string(static_cast<int>(std::lround(test.param * 100)));
                           for (char& ch : name) ch = ch == '-' ? 'M' : ch;
                           return name;
                         });

// An unturned copy, scaled and flipped (the shop's entries, the stand-ins for sizes still being
// rasterised), takes a quicker path of its own: it must paint what the turning path paints for the
// same copy turned a whole circle, pixel for pixel, clear, mixed and opaque source alike.
struct ScaledCase {
  const char* name;
  DirectPlacement at;
  DirectPaint paint;
};

class DirectBlendScaled : public ::testing::TestWithParam<ScaledCase> {};

TEST_P(DirectBlendScaled, PaintsAsTheTurningPathDoes) {
  constexpr int kWidth = 37, kHeight = 23, kFrame = 160;
  TexturePixels src;
  src.width = kWidth;
  src.height = kHeight;
  std::mt19937 random(7);
  for (int i = 0; i < kWidth * kHeight; ++i) {
    const uint32_t a = i % 5 == 0 ? 0 : i % 3 == 0 ? 255 : random() % 256;
    auto channel = [&] { return Div255((random() % 256) * a); };
    src.premultiplied.push_back(a << 24 | channel() << 16 | channel() << 8 | channel());
  }
  src.pieces.push_back({{0, 0, kWidth, kHeight}, false});
  auto paint = [&](float degrees) {
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, kFrame, kFrame, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(frame, nullptr, 0xFF406080u);
    DirectPlacement at = GetParam().at;
    at.degrees = degrees;
    DrawDirectTransformed(frame, {3, 5, kFrame - 9, kFrame - 14}, src, at, GetParam().paint);
    std::vector<uint32_t> pixels(kFrame * kFrame);
    for (int y = 0; y < kFrame; ++y) std::memcpy(&pixels[y * kFrame], static_cast<uint8_t*>(frame->pixels) + y * frame->pitch, kFrame * 4);
    SDL_FreeSurface(frame);
    return pixels;
  };
  const std::vector<uint32_t> scaled = paint(0), turned = paint(360);
  EXPECT_NE(std::count(scaled.begin(), scaled.end(), 0xFF406080u), kFrame * kFrame) << "nothing was painted";
  int different = 0;
  for (size_t i = 0; i < scaled.size(); ++i) different += scaled[i] != turned[i] ? 1 : 0;
  EXPECT_EQ(different, 0);
}

DirectPlacement Placed(float x, float y, float width, float height, bool flipX = false, bool flipY = false) {
  DirectPlacement at;
  at.x = x, at.y = y, at.width = width, at.height = height;
  at.pivotX = width / 2, at.pivotY = height / 2;
  at.flipX = flipX, at.flipY = flipY;
  return at;
}

INSTANTIATE_TEST_SUITE_P(
    DirectBlend, DirectBlendScaled,
    ::testing::Values(ScaledCase{"Grown", Placed(12.4f, 8.7f, 101.3f, 57.7f), {}},
                      ScaledCase{"Shrunk", Placed(40.2f, 30.9f, 21.1f, 13.3f), {}},
                      ScaledCase{"FlippedAndFaded", Placed(20.6f, 10.1f, 80.7f, 44.9f, true, true), {140, 255, 255, 255}},
                      ScaledCase{"TintedOverTheClipsEdge", Placed(-15.3f, 120.2f, 90.1f, 61.7f), {255, 200, 90, 30}}),
    [](const ::testing::TestParamInfo<ScaledCase>& test) { return test.param.name; });

}  // namespace
}  // namespace eng
