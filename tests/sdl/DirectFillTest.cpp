#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/sdl/DirectBatch.h"
#include "platform/sdl/DirectBlend.h"
#include "platform/sdl/DirectFill.h"

namespace eng {
namespace {

uint32_t Div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

// A premultiplied pixel over another, channel by channel.
uint32_t Over(uint32_t s, uint32_t d) {
  uint32_t out = 0;
  for (int k = 0; k < 4; ++k) {
    const uint32_t sk = (s >> (8 * k)) & 0xFF, dk = (d >> (8 * k)) & 0xFF;
    out |= (sk + Div255(dk * (255 - (s >> 24)))) << (8 * k);
  }
  return out;
}

int Channel(uint32_t p, int k) { return static_cast<int>((p >> (8 * k)) & 0xFF); }

class Surface {
 public:
  Surface(int width, int height, uint32_t fill = 0) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < height; ++y) std::fill_n(Row(y), width, fill);
  }
  ~Surface() { SDL_FreeSurface(surface_); }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  SDL_Surface* get() const { return surface_; }
  int w() const { return surface_->w; }
  int h() const { return surface_->h; }
  uint32_t* Row(int y) const {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch);
  }
  uint32_t At(int x, int y) const { return Row(y)[x]; }
  bool SameAs(const Surface& other) const {
    for (int y = 0; y < h(); ++y) {
      if (std::memcmp(Row(y), other.Row(y), static_cast<size_t>(w()) * 4) != 0) return false;
    }
    return true;
  }

 private:
  SDL_Surface* surface_;
};

bool Inside(const SDL_Rect& r, int x, int y) { return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h; }

// A thick line's quad, its corners at a + n, b + n, b - n, a - n, as the renderer builds it.
FillQuad LineQuad(float ax, float ay, float bx, float by, float thickness) {
  const float dx = bx - ax, dy = by - ay, length = std::hypot(dx, dy);
  if (length == 0) return {ax, ay, 0, 0, 0, thickness};  // no area
  const float nx = -dy / length * thickness / 2, ny = dx / length * thickness / 2;
  return {ax + nx, ay + ny, dx, dy, -2 * nx, -2 * ny};
}

std::array<SDL_FPoint, 4> Corners(const FillQuad& q) {
  return {SDL_FPoint{q.x, q.y}, {q.x + q.ux, q.y + q.uy}, {q.x + q.ux + q.vx, q.y + q.uy + q.vy}, {q.x + q.vx, q.y + q.vy}};
}

// The area of the quad inside r: the quad cut by each side of r in turn, then the shoelace formula.
double AreaInside(const FillQuad& q, const SDL_Rect& r) {
  std::vector<std::array<double, 2>> poly;
  for (const SDL_FPoint& p : Corners(q)) poly.push_back({p.x, p.y});
  auto cut = [&](int axis, double limit, bool keepBelow) {
    std::vector<std::array<double, 2>> out;
    for (size_t i = 0; i < poly.size(); ++i) {
      const auto& a = poly[i];
      const auto& b = poly[(i + 1) % poly.size()];
      const bool inA = keepBelow ? a[axis] <= limit : a[axis] >= limit;
      const bool inB = keepBelow ? b[axis] <= limit : b[axis] >= limit;
      if (inA) out.push_back(a);
      if (inA != inB) {
        const double t = (limit - a[axis]) / (b[axis] - a[axis]);
        out.push_back({a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])});
      }
    }
    poly = out;
  };
  cut(0, r.x, false);
  cut(0, r.x + r.w, true);
  cut(1, r.y, false);
  cut(1, r.y + r.h, true);
  double twice = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    const auto& a = poly[i];
    const auto& b = poly[(i + 1) % poly.size()];
    twice += a[0] * b[1] - b[0] * a[1];
  }
  return std::fabs(twice) / 2;
}

// The quad as SDL's software renderer fills it (no smoothing), white, into a clear surface.
void FillThroughSdl(const Surface& surface, const SDL_Rect& clip, const FillQuad& q) {
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  SDL_RenderSetClipRect(renderer, &clip);
  const auto c = Corners(q);
  const SDL_Color white{255, 255, 255, 255};
  auto v = [&](int i) { return SDL_Vertex{c[static_cast<size_t>(i)], white, {0, 0}}; };
  const SDL_Vertex quad[6] = {v(0), v(1), v(2), v(0), v(2), v(3)};
  SDL_RenderGeometry(renderer, nullptr, quad, 6, nullptr, 0);
  SDL_RenderFlush(renderer);
  SDL_DestroyRenderer(renderer);
}

struct LineCase {
  const char* name;
  float ax, ay, bx, by, thickness;
  uint8_t alpha;
  SDL_Rect clip;  // {0, 0, 0, 0}: the whole surface
};

class DirectFillLine : public ::testing::TestWithParam<LineCase> {};

// The quad's pixels, weighed by how much of each it covers, add up to its area inside the clip;
// nothing outside the clip changes; a solid pixel is the colour over what was there; and the
// pixels are those SDL would fill, give or take a pixel at the edges.
TEST_P(DirectFillLine, CoversTheQuadsAreaInsideTheClipAndNothingElse) {
  const LineCase& c = GetParam();
  constexpr int kW = 200, kH = 160;
  const SDL_Rect clip = c.clip.w > 0 ? c.clip : SDL_Rect{0, 0, kW, kH};
  const FillQuad quad = LineQuad(c.ax, c.ay, c.bx, c.by, c.thickness);
  const uint32_t color = PremultipliedColor(40, 200, 120, c.alpha);

  Surface clear(kW, kH);
  FillQuadDirect(clear.get(), clip, quad, color);
  double covered = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const uint32_t p = clear.At(x, y);
      if (!Inside(clip, x, y)) {
        ASSERT_EQ(p, 0u) << "painted outside the clip at " << x << ", " << y;
        continue;
      }
      covered += (p >> 24) / static_cast<double>(c.alpha);
      // Over nothing, a pixel is the colour weighed: no channel past its alpha.
      for (int k = 0; k < 3; ++k) ASSERT_LE(Channel(p, k), Channel(p, 3)) << x << ", " << y;
    }
  }
  const SDL_Rect frame{0, 0, kW, kH};
  SDL_Rect inside;
  SDL_IntersectRect(&clip, &frame, &inside);
  const double area = AreaInside(quad, inside);
  EXPECT_NEAR(covered, area, 0.5 + area * 0.002);

  // A solid pixel mid-line over an opaque frame: the colour over what was there.
  const float mx = (c.ax + c.bx) / 2, my = (c.ay + c.by) / 2;
  const int px = static_cast<int>(std::floor(mx)), py = static_cast<int>(std::floor(my));
  if (c.thickness >= 4 && area > 0 && Inside(clip, px, py)) {
    const uint32_t under = 0xFF336699u;
    Surface opaque(kW, kH, under);
    FillQuadDirect(opaque.get(), clip, quad, color);
    EXPECT_EQ(opaque.At(px, py), Over(color, under)) << "at " << px << ", " << py;
  }

  // The pixels SDL fills and those this covers mostly lie within a pixel of each other (SDL's fill
  // strays up to half a pixel past the corners it is given).
  Surface sdl(kW, kH);
  FillThroughSdl(sdl, clip, quad);
  auto near = [&](const Surface& s, int x, int y, auto&& test) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = x + dx, ny = y + dy;
        if (nx >= 0 && ny >= 0 && nx < kW && ny < kH && test(s.At(nx, ny))) return true;
      }
    }
    return false;
  };
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      if ((sdl.At(x, y) >> 24) != 0) {
        ASSERT_TRUE(near(clear, x, y, [](uint32_t p) { return (p >> 24) != 0; })) << "SDL fills " << x << ", " << y;
      }
      if ((clear.At(x, y) >> 24) >= c.alpha / 2u + 1) {
        ASSERT_TRUE(near(sdl, x, y, [](uint32_t p) { return (p >> 24) != 0; })) << "no SDL pixel by " << x << ", " << y;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    DirectFill, DirectFillLine,
    ::testing::Values(LineCase{"Horizontal", 20.5f, 40, 170.5f, 40, 8, 255, {}},
                      LineCase{"Vertical", 60, 10, 60, 150, 8, 255, {}},
                      LineCase{"Diagonal30", 15, 20, 144.9f, 95, 8, 255, {}},
                      LineCase{"DiagonalFractional", 10.3f, 12.7f, 150.6f, 140.2f, 6.5f, 255, {}},
                      LineCase{"SteepAndThin", 100, 5, 112, 155, 3, 255, {}},
                      LineCase{"ZeroLength", 80, 80, 80, 80, 8, 255, {}},
                      LineCase{"PartlyOutsideTheClip", -30, 70, 250, 95, 10, 255, {20, 30, 120, 90}},
                      LineCase{"PartlyOffTheFrame", 150, -20, 260, 200, 8, 255, {}},
                      LineCase{"ClipAroundTheMiddleOnly", 10, 10, 190, 150, 12, 255, {90, 60, 20, 40}},
                      LineCase{"ThinnerThanAPixel", 10, 30, 190, 120, 0.3f, 255, {}},
                      LineCase{"HalfTransparent", 20, 100, 180, 100, 12, 128, {}},
                      LineCase{"HalfTransparentSlanted", 30, 20, 170, 130, 9, 90, {}}),
    [](const ::testing::TestParamInfo<LineCase>& test) { return std::string(test.param.name); });

// A rectangle fill lands on the pixels SDL_RenderFillRectF would fill, each the colour over what
// was there, for rows of every length (so every step of the row's blend is met).
struct RectCase {
  const char* name;
  SDL_FRect rect;
  uint8_t alpha;
};

class DirectFillRect : public ::testing::TestWithParam<RectCase> {};

TEST_P(DirectFillRect, FillsThePixelsSdlFillsWithTheColourOverThem) {
  const RectCase& c = GetParam();
  constexpr int kW = 64, kH = 40;
  std::mt19937 random(5);
  Surface direct(kW, kH), sdl(kW, kH);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) direct.Row(y)[x] = sdl.Row(y)[x] = 0xFF000000u | (random() & 0xFFFFFF);
  }
  Surface under(kW, kH);
  for (int y = 0; y < kH; ++y) std::memcpy(under.Row(y), direct.Row(y), kW * 4);
  const SDL_Rect clip{2, 1, kW - 6, kH - 3};
  const uint8_t r = 230, g = 57, b = 70;
  const uint32_t color = PremultipliedColor(r, g, b, c.alpha);
  FillRectDirect(direct.get(), clip, SoftwareFillPixels(c.rect), color);

  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdl.get());
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_RenderSetClipRect(renderer, &clip);
  SDL_SetRenderDrawColor(renderer, r, g, b, c.alpha);
  SDL_RenderFillRectF(renderer, &c.rect);
  SDL_RenderFlush(renderer);
  SDL_DestroyRenderer(renderer);

  int filled = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const uint32_t was = under.At(x, y), now = direct.At(x, y), theirs = sdl.At(x, y);
      const bool changedBySdl = theirs != was;
      if (now != was) {
        ++filled;
        ASSERT_EQ(now, Over(color, was)) << "at " << x << ", " << y;
      }
      // SDL rounds its blend down twice where this rounds to nearest: two levels apart at most.
      for (int k = 0; k < 3; ++k) ASSERT_NEAR(Channel(now, k), Channel(theirs, k), 2) << x << ", " << y;
      if (changedBySdl) {
        ASSERT_TRUE(Inside(clip, x, y));
      }
    }
  }
  SDL_Rect expected;
  const SDL_Rect pixels = SoftwareFillPixels(c.rect);
  if (!SDL_IntersectRect(&pixels, &clip, &expected)) expected = {0, 0, 0, 0};
  EXPECT_EQ(filled, expected.w * expected.h);
}

INSTANTIATE_TEST_SUITE_P(DirectFill, DirectFillRect,
                         ::testing::Values(RectCase{"Whole", {0, 0, 64, 40}, 255}, RectCase{"Fractional", {3.6f, 2.2f, 20.7f, 9.9f}, 200},
                                           RectCase{"OneWide", {10, 4, 1, 20}, 120}, RectCase{"ThinnerThanAPixel", {10.5f, 4, 0.4f, 0.3f}, 255},
                                           RectCase{"SevenWide", {5, 5, 7, 7}, 77}, RectCase{"NineteenWide", {30.2f, 10, 19, 3}, 140},
                                           RectCase{"PastTheClip", {-5, -5, 80, 60}, 60}),
                         [](const ::testing::TestParamInfo<RectCase>& test) { return std::string(test.param.name); });

// Random premultiplied pixels: clear, opaque and mixed runs, as the crowd's pictures have.
TexturePixels Picture(std::mt19937& random, int width, int height) {
  std::vector<uint32_t> pixels;
  for (int i = 0; i < width * height; ++i) {
    const int run = (i / 7) % 3;
    const uint32_t a = run == 0 ? 0 : run == 1 ? 255 : random() % 256;
    uint32_t p = a << 24;
    for (int k = 0; k < 3; ++k) p |= (a ? random() % (a + 1) : 0) << (8 * k);
    pixels.push_back(p);
  }
  return TexturePixels::FromPremultiplied(width, height, std::move(pixels));
}

// Queued with helpers, the draws are shared out by bands and started while more are queued (past
// the most a batch holds, too): the frame must come out as drawn alone, one draw after another.
TEST(DirectBatch, DrawnWithHelpersTheFrameIsAsDrawnAloneInOrder) {
  constexpr int kW = 640, kH = 360, kDraws = 5000;
  std::mt19937 random(11);
  std::vector<TexturePixels> pictures;
  for (int i = 0; i < 6; ++i) pictures.push_back(Picture(random, 20 + 17 * i, 30 + 9 * i));
  Surface alone(kW, kH, 0xFF102030u), shared(kW, kH, 0xFF102030u), other(kW, kH), otherShared(kW, kH);
  DirectBatch one(0), many(3);
  auto coord = [&](int range) { return static_cast<float>(static_cast<int>(random() % (range + 100)) - 50); };
  for (int i = 0; i < kDraws; ++i) {
    const SDL_Rect clip = i % 5 == 0 ? SDL_Rect{40, 30, kW - 100, kH - 90} : SDL_Rect{0, 0, kW, kH};
    const TexturePixels& picture = pictures[random() % pictures.size()];
    DirectPaint paint;
    paint.alpha = random() % 3 == 0 ? static_cast<uint8_t>(random() % 256) : 255;
    if (random() % 4 == 0) paint.r = 200, paint.g = 100, paint.b = 50;
    const bool elsewhere = i % 997 == 0;  // now and then a draw into another frame
    SDL_Surface* a = elsewhere ? other.get() : alone.get();
    SDL_Surface* b = elsewhere ? otherShared.get() : shared.get();
    switch (random() % 4) {
      case 0: {
        const int x = static_cast<int>(coord(kW)), y = static_cast<int>(coord(kH));
        one.Add(a, clip, picture, x, y, paint);
        many.Add(b, clip, picture, x, y, paint);
        break;
      }
      case 1: {
        DirectPlacement at{coord(kW), coord(kH), picture.width * 1.3f, picture.height * 0.8f,
                           static_cast<float>(random() % 360), 10, 10, random() % 2 == 0, false};
        if (random() % 2) at.degrees = 0;
        one.Add(a, clip, picture, at, paint);
        many.Add(b, clip, picture, at, paint);
        break;
      }
      case 2: {
        const FillQuad quad = LineQuad(coord(kW), coord(kH), coord(kW), coord(kH), 1 + random() % 12);
        const uint32_t color = PremultipliedColor(20, 30, 40, static_cast<uint8_t>(100 + random() % 156));
        one.Add(a, clip, quad, color);
        many.Add(b, clip, quad, color);
        break;
      }
      default: {
        const SDL_Rect rect{static_cast<int>(coord(kW)), static_cast<int>(coord(kH)), 1 + static_cast<int>(random() % 200),
                            1 + static_cast<int>(random() % 100)};
        const uint32_t color = PremultipliedColor(200, 180, 20, static_cast<uint8_t>(random() % 256));
        one.Add(a, clip, rect, color);
        many.Add(b, clip, rect, color);
        break;
      }
    }
  }
  one.Run();
  many.Run();
  EXPECT_TRUE(alone.SameAs(shared));
  EXPECT_TRUE(other.SameAs(otherShared));
  EXPECT_TRUE(many.empty());
  // A batch used again after Run draws into a frame as fresh.
  const FillQuad quad = LineQuad(10, 10, 600, 300, 20);
  one.Add(alone.get(), {0, 0, kW, kH}, quad, 0xFF000000u);
  many.Add(shared.get(), {0, 0, kW, kH}, quad, 0xFF000000u);
  one.Run();
  many.Run();
  EXPECT_TRUE(alone.SameAs(shared));
}

}  // namespace
}  // namespace eng
