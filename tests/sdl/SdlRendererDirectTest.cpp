#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/gfx/Camera.h"
#include "names/Palette.h"
#include "platform/gfx/CanvasGroup.h"
#include "platform/gfx/LineRenderer.h"
#include "platform/headless/HeadlessGame.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace eng {
namespace {

constexpr int kW = 1920, kH = 1080;
constexpr uint32_t kSky = 0x8ECAE6;
// The red these checks read back by its value (the palette's wrong may change shade).
constexpr eng::Color kRed = eng::Color::Hex(0xE63946);

// A frame the software renderer draws into, either through SDL or blended straight into it.
struct Frame {
  explicit Frame(bool direct) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    drawer = std::make_unique<SdlRenderer>(renderer, direct ? surface : nullptr);
  }
  ~Frame() {
    drawer.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  void Draw(World& world) {
    drawer->Draw(world, Letterbox::Fit(static_cast<float>(kW), static_cast<float>(kH)));
    SDL_RenderFlush(renderer);
  }
  // As 0xRRGGBB, top-left origin.
  uint32_t Pixel(int x, int y) const {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch)[x] & 0xFFFFFF;
  }

  SDL_Surface* surface;
  SDL_Renderer* renderer;
  std::unique_ptr<SdlRenderer> drawer;
};

int Channel(uint32_t p, int k) { return static_cast<int>((p >> (8 * k)) & 0xFF); }

bool Near(uint32_t a, uint32_t b, int levels) {
  for (int k = 0; k < 3; ++k) {
    if (std::abs(Channel(a, k) - Channel(b, k)) > levels) return false;
  }
  return true;
}

class SdlRendererDirect : public ::testing::Test {
 protected:
  SdlRendererDirect() : game({{"Empty", [](World& w) { w.CreateObject("Camera").AddComponent<Camera>().background = palette::Sky; }}}) {
    game.Start();
  }
  World& world() { return game.world(); }

  LineRenderer& Line(Object& parent, Vec3 a, Vec3 b, float width) {
    Object& o = world().CreateObject("Line", &parent);
    LineRenderer& line = o.AddComponent<LineRenderer>();
    line.SetPosition(0, a);
    line.SetPosition(1, b);
    line.width = width;
    line.color = palette::Ink;
    return line;
  }

  HeadlessGame game;
};

// Lines drawn straight into the frame land where SDL draws them, give or take a pixel at their
// smoothed edges, each faded by the groups above it and no other: crowds hang their lines off
// parents whose fades are worked out once a frame.
TEST_F(SdlRendererDirect, LinesLandWhereSdlDrawsThemFadedByTheirOwnGroups) {
  Object& faded = world().CreateObject("Faded");
  faded.AddComponent<CanvasGroup>().alpha = 0.5f;
  Object& plain = world().CreateObject("Plain");
  Object& inner = world().CreateObject("Inner", &faded);
  inner.AddComponent<CanvasGroup>().alpha = 0.5f;
  struct Stroke {
    LineRenderer* line;
    int x, y;     // a pixel mid-line (frame rows, top left)
    float share;  // of ink over the sky there
  };
  const Stroke strokes[] = {
      {&Line(faded, {-6, 2, 0}, {6, 2.3f, 0}, 0.2f), 960, 540 - 215, 0.5f},   // all but level, half ink
      {&Line(plain, {-6, -1, 0}, {5, -4, 0}, 0.12f), 960 - 50, 540 + 250, 1},  // slanted, all ink
      {&Line(inner, {-8, -0.5f, 0}, {-8, 3, 0}, 0.1f), 160, 540 - 125, 0.25f},  // upright, a quarter
  };
  Line(plain, {2, 1, 0}, {2, 1, 0}, 0.3f);  // no length: nothing

  const uint32_t ink = 0x2B2D42;
  auto mix = [&](float share) {
    uint32_t out = 0;
    for (int k = 0; k < 3; ++k) {
      const float v = static_cast<float>(Channel(ink, k)) * share + static_cast<float>(Channel(kSky, k)) * (1 - share);
      out |= static_cast<uint32_t>(v + 0.5f) << (8 * k);
    }
    return out;
  };
  {
    Frame direct(true), sdl(false);
    direct.Draw(world());
    sdl.Draw(world());
    for (const Stroke& s : strokes) {
      EXPECT_TRUE(Near(direct.Pixel(s.x, s.y), mix(s.share), 2)) << s.x << ", " << s.y << ": " << std::hex << direct.Pixel(s.x, s.y);
      EXPECT_TRUE(Near(sdl.Pixel(s.x, s.y), mix(s.share), 2)) << s.x << ", " << s.y << ": " << std::hex << sdl.Pixel(s.x, s.y);
    }
    EXPECT_EQ(direct.Pixel(1160, 440), kSky) << "a line of no length draws nothing";
  }

  // One stroke at a time: where SDL draws, this draws at or beside it, and where this covers most of
  // a pixel (by how far it is from the sky towards the stroke's colour), SDL draws at or beside it.
  for (const Stroke& s : strokes) {
    for (const Stroke& other : strokes) other.line->object().SetActive(&other == &s);
    Frame direct(true), sdl(false);
    direct.Draw(world());
    sdl.Draw(world());
    const float full = static_cast<float>(Channel(kSky, 2) - Channel(mix(s.share), 2));
    auto cover = [&](const Frame& f, int x, int y) { return (Channel(kSky, 2) - Channel(f.Pixel(x, y), 2)) / full; };
    auto besides = [&](const Frame& f, int x, int y) {
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          if (f.Pixel(x + dx, y + dy) != kSky) return true;
        }
      }
      return false;
    };
    int drawnDirect = 0, drawnSdl = 0;
    for (int y = 1; y < kH - 1; ++y) {
      for (int x = 1; x < kW - 1; ++x) {
        const bool byDirect = direct.Pixel(x, y) != kSky, bySdl = sdl.Pixel(x, y) != kSky;
        drawnDirect += byDirect;
        drawnSdl += bySdl;
        if (bySdl) {
          ASSERT_TRUE(besides(direct, x, y)) << "SDL draws " << x << ", " << y;
        }
        if (cover(direct, x, y) > 0.75f) {
          ASSERT_TRUE(besides(sdl, x, y)) << "mostly covered at " << x << ", " << y;
        }
      }
    }
    EXPECT_GT(drawnSdl, 3000);
    EXPECT_NEAR(drawnDirect, drawnSdl, drawnSdl * 0.25) << "the smoothed rims are a pixel wider, no more";
  }
}

// A shape whose scale moves (a pop-in) is drawn scaled from the one made at its own size instead of
// being made again each frame; once its scale holds still it is made at the size it is shown, the
// same pixels as a shape made unscaled at that size.
class SdlRendererDirectShapes : public SdlRendererDirect, public ::testing::WithParamInterface<bool> {};

TEST_P(SdlRendererDirectShapes, AShapeIsNotMadeAgainForEveryFrameOfItsScalesMove) {
  const bool straight = GetParam();
  {
    Object& canvas = world().CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    auto box = [&](const char* name, Rect r, float radius, float outline) -> Object& {
      Object& o = world().CreateObject(name, &canvas);
      o.AddComponent<RectTransform>().Set({0, 0}, {0, 0}, {0, 0}, {r.x, r.y}, {r.width, r.height});
      Image& image = o.AddComponent<Image>();
      image.color = kRed;
      image.cornerRadius = radius;
      image.outlineWidth = outline;
      image.outlineColor = palette::Ink;
      return o;
    };
    Object& pill = box("Pill", {300, 400, 800, 200}, 60, 10);

    Frame frame(straight);
    frame.Draw(world());
    const int before = frame.drawer->stats().texturesCreated;
    for (int i = 1; i <= 20; ++i) {
      const float s = 0.6f + 0.02f * static_cast<float>(i);
      pill.localScale = {s, s, 1};
      frame.Draw(world());
      // Still the pill's colour in the middle of it as it grows.
      ASSERT_EQ(frame.Pixel(300 + static_cast<int>(400 * s), 1080 - 400 - static_cast<int>(100 * s)), 0xE63946u) << i;
    }
    EXPECT_LE(frame.drawer->stats().texturesCreated - before, 3);

    pill.localScale = {0.75f, 0.75f, 1};
    for (int i = 0; i < 12; ++i) frame.Draw(world());  // held still
    Frame reference(straight);
    pill.SetActive(false);
    Object& made = box("Made", {300, 400, 600, 150}, 45, 7.5f);
    reference.Draw(world());
    made.SetActive(false);
    pill.SetActive(true);
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) ASSERT_EQ(frame.Pixel(x, y), reference.Pixel(x, y)) << x << ", " << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Renderer, SdlRendererDirectShapes, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& test) { return test.param ? "StraightIntoTheFrame" : "ThroughSdl"; });

}  // namespace
}  // namespace eng
