#include <gtest/gtest.h>

#include "platform/sdl/Letterbox.h"

namespace eng {
namespace {

struct Fit {
  float windowWidth, windowHeight;
  float x, y, scale;  // where the canvas sits in the window
};

class LetterboxFit : public ::testing::TestWithParam<Fit> {};

TEST_P(LetterboxFit, CentresTheWholeCanvasAndMapsPointsBothWays) {
  const Fit& c = GetParam();
  const Letterbox box = Letterbox::Fit(c.windowWidth, c.windowHeight);
  EXPECT_FLOAT_EQ(box.x, c.x);
  EXPECT_FLOAT_EQ(box.y, c.y);
  EXPECT_FLOAT_EQ(box.scale, c.scale);

  // Design origin is the bottom left; the window's is the top left.
  const Vec2 bottomLeft = box.DesignToWindow({0, 0});
  EXPECT_FLOAT_EQ(bottomLeft.x, c.x);
  EXPECT_FLOAT_EQ(bottomLeft.y, c.y + 1080 * c.scale);
  const Vec2 topRight = box.DesignToWindow({1920, 1080});
  EXPECT_FLOAT_EQ(topRight.x, c.x + 1920 * c.scale);
  EXPECT_NEAR(topRight.y, c.y, 1e-3);

  for (Vec2 design : {Vec2{0, 0}, Vec2{960, 540}, Vec2{1919, 1}, Vec2{123.5f, 1000}}) {
    const Vec2 back = box.WindowToDesign(box.DesignToWindow(design));
    EXPECT_NEAR(back.x, design.x, 1e-3) << c.windowWidth << "x" << c.windowHeight;
    EXPECT_NEAR(back.y, design.y, 1e-3) << c.windowWidth << "x" << c.windowHeight;
  }
}

INSTANTIATE_TEST_SUITE_P(Letterbox, LetterboxFit,
                         ::testing::Values(Fit{1920, 1080, 0, 0, 1},           // the design size
                                           Fit{1280, 720, 0, 0, 2.0f / 3},     // same shape, smaller
                                           Fit{3840, 2160, 0, 0, 2},           // same shape, larger
                                           Fit{1000, 1000, 0, 218.75f, 1000.0f / 1920},  // bars above and below
                                           Fit{2560, 1080, 320, 0, 1},         // bars left and right
                                           Fit{800, 1280, 0, 415, 800.0f / 1920}));     // a phone held upright

TEST(LetterboxTest, ATouchInABarLandsOffTheCanvas) {
  const Letterbox box = Letterbox::Fit(2560, 1080);  // 320-pixel bars at both sides
  EXPECT_LT(box.WindowToDesign({100, 500}).x, 0);
  EXPECT_GT(box.WindowToDesign({2500, 500}).x, 1920);
  const Letterbox tall = Letterbox::Fit(1000, 1000);
  EXPECT_GT(tall.WindowToDesign({500, 10}).y, 1080);
  EXPECT_LT(tall.WindowToDesign({500, 990}).y, 0);
}

TEST(LetterboxTest, AnEmptyWindowStillGivesAUsableMapping) {
  const Letterbox box = Letterbox::Fit(0, 0);
  const Vec2 p = box.WindowToDesign({10, 10});
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

}  // namespace
}  // namespace eng
