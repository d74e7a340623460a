// The focus ring as the player sees it: drawn by the SDL renderer off screen round the focused
// control, dark round light, and gone after a touch.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "names/Palette.h"
#include "platform/gfx/Camera.h"
#include "platform/headless/HeadlessGame.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace eng {
namespace {

constexpr uint32_t kSky = 0x8ECAE6;
constexpr Rect kButton{800, 400, 320, 160};

class FocusRingDrawTest : public ::testing::Test {
 protected:
  FocusRingDrawTest() : game({{"Empty", [](World& w) { w.CreateObject("Camera").AddComponent<Camera>().background = palette::Sky; }}}) {
    game.Start();
    Object& canvas = game.world().CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    Object& button = game.world().CreateObject("Play", &canvas);
    button.AddComponent<RectTransform>().Set({0, 0}, {0, 0}, {0, 0}, {kButton.x, kButton.y}, {kButton.width, kButton.height});
    button.AddComponent<Image>().color = palette::Paper;
    button.AddComponent<Button>();
    frame = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(frame);
    drawer = std::make_unique<SdlRenderer>(renderer, frame);
  }
  ~FocusRingDrawTest() override {
    drawer.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (frame) SDL_FreeSurface(frame);
  }
  void Draw() {
    drawer->Draw(game.world(), Letterbox::Fit(1920, 1080));
    SDL_RenderFlush(renderer);
  }
  // At design point (x, y), y from the bottom, as 0xRRGGBB.
  uint32_t Pixel(float x, float y) const {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(frame->pixels) +
                                                        (1080 - static_cast<int>(y)) * frame->pitch);
    return row[static_cast<int>(x)] & 0xFFFFFF;
  }
  static int Luma(uint32_t c) { return (((c >> 16) & 0xFF) * 3 + ((c >> 8) & 0xFF) * 6 + (c & 0xFF)) / 10; }

  HeadlessGame game;
  SDL_Surface* frame = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlRenderer> drawer;
};

TEST_F(FocusRingDrawTest, TheRingGoesRoundTheFocusedControlDarkRoundLightAndGoesWithATouch) {
  const float gap = FocusNavigator::kRingGap, width = FocusNavigator::kRingWidth;
  const float midY = kButton.y + kButton.height / 2, midX = kButton.x + kButton.width / 2;
  // Points across the ring's band on each side of the button: the dark outer edge, the light
  // line inside it, and the dark inner edge nearest the button.
  struct Across {
    float x, y;
  };
  const Across outerDark[] = {{kButton.x - gap - width + 2, midY}, {kButton.x + kButton.width + gap + width - 2, midY},
                              {midX, kButton.y - gap - width + 2}, {midX, kButton.y + kButton.height + gap + width - 2}};
  const Across light[] = {{kButton.x - gap - width / 2, midY}, {kButton.x + kButton.width + gap + width / 2, midY}};
  const Across innerDark[] = {{kButton.x - gap - 2, midY}, {kButton.x + kButton.width + gap + 2, midY}};

  Draw();
  for (const Across& p : outerDark) ASSERT_EQ(Pixel(p.x, p.y), kSky) << "no ring before a key";
  const uint32_t inside = Pixel(midX, midY);

  game.PressKey("tab");
  Draw();
  for (const Across& p : outerDark) EXPECT_LT(Luma(Pixel(p.x, p.y)), 60) << p.x << "," << p.y;
  for (const Across& p : innerDark) EXPECT_LT(Luma(Pixel(p.x, p.y)), 60) << p.x << "," << p.y;
  for (const Across& p : light) EXPECT_GT(Luma(Pixel(p.x, p.y)), 200) << p.x << "," << p.y;
  EXPECT_EQ(Pixel(midX, midY), inside) << "the control itself is not covered";
  EXPECT_EQ(Pixel(kButton.x - gap - width - 8, midY), kSky) << "nothing beyond the ring";
  // The ring's inside is all but clear (the renderer skips a wholly clear image).
  EXPECT_NEAR(Luma(Pixel(kButton.x - gap / 2, midY)), Luma(kSky), 6) << "a gap between the ring and the control";

  game.Tap({1800, 100});
  Draw();
  for (const Across& p : outerDark) EXPECT_EQ(Pixel(p.x, p.y), kSky) << "hidden after a touch";
}

}  // namespace
}  // namespace eng
