// The player's text size as the renderer draws it: a label already on screen is drawn again larger
// in the next frame after the size changes, a label in a tight box stays inside it, and the print
// of a picture keeps its size.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "names/Palette.h"
#include "platform/gfx/Camera.h"
#include "platform/headless/HeadlessGame.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace eng {
namespace {

constexpr uint32_t kSky = 0x8ECAE6;

class TextScaleDrawTest : public ::testing::Test {
 protected:
  TextScaleDrawTest() : game({{"Empty", [](World& w) { w.CreateObject("Camera").AddComponent<Camera>().background = palette::Sky; }}}) {
    game.Start();
    canvas = &game.world().CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    frame = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(frame);
    drawer = std::make_unique<SdlRenderer>(renderer, frame);
    drawer->SetTextScale([this] { return scale; });
  }
  ~TextScaleDrawTest() override {
    drawer.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (frame) SDL_FreeSurface(frame);
  }
  Text& Label(Rect box, const char* words) {
    Object& o = game.world().CreateObject(words, canvas);
    o.AddComponent<RectTransform>().Set({0, 0}, {0, 0}, {0, 0}, {box.x, box.y}, {box.width, box.height});
    Text& text = o.AddComponent<Text>();
    text.text = words;
    text.fontSize = 48;
    text.wrap = false;
    return text;
  }
  // The columns and rows (top-left origin) that hold ink other than the sky.
  struct Ink {
    int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
    int width() const { return right - left + 1; }
  };
  Ink InkIn(int x0, int y0, int x1, int y1) {
    drawer->Draw(game.world(), Letterbox::Fit(1920, 1080));
    SDL_RenderFlush(renderer);
    Ink ink;
    for (int y = y0; y < y1; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(frame->pixels) + y * frame->pitch);
      for (int x = x0; x < x1; ++x) {
        if ((row[x] & 0xFFFFFF) == kSky) continue;
        ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
      }
    }
    return ink;
  }

  HeadlessGame game;
  Object* canvas = nullptr;
  SDL_Surface* frame = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlRenderer> drawer;
  float scale = 1;
  FontLibrary fonts;
};

TEST_F(TextScaleDrawTest, ALabelUpGrowsAtOnceAndATightOneStaysInItsBox) {
  if (!fonts.Get(false, 40)) GTEST_SKIP() << "no font to draw with";
  // Design y from the bottom: the roomy label's box is rows 80..280 from the top, the tight one's
  // rows 480..540 and columns 100..400.
  Label({100, 800, 1200, 200}, "Room to grow");
  Label({100, 540, 300, 60}, "Tight fit");
  Text& print = Label({100, 300, 1200, 200}, "Printed words");
  print.partOfPicture = true;

  const Ink roomy = InkIn(0, 0, 1920, 300), snug = InkIn(0, 420, 1920, 600), printed = InkIn(0, 780, 1920, 1000);
  ASSERT_GT(roomy.width(), 100);
  scale = 1.5f;
  const Ink roomyLarge = InkIn(0, 0, 1920, 300), snugLarge = InkIn(0, 420, 1920, 600);
  const Ink printedLarge = InkIn(0, 780, 1920, 1000);
  EXPECT_NEAR(static_cast<float>(roomyLarge.width()) / static_cast<float>(roomy.width()), 1.5f, 0.08f);
  EXPECT_GE(snugLarge.width(), snug.width()) << "never smaller than at its design size";
  EXPECT_GE(snugLarge.left, 100);
  EXPECT_LE(snugLarge.right, 400) << "the tight label spills out of its box";
  EXPECT_GE(snugLarge.top, 480);
  EXPECT_LE(snugLarge.bottom, 540);
  EXPECT_EQ(printedLarge.width(), printed.width()) << "a picture's print keeps its size";
}

}  // namespace
}  // namespace eng
