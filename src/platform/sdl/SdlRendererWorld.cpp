// The world pass: the camera's background, then sprites, lines and particles through the main camera.
#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <array>
#include <cmath>

#include "platform/gfx/Camera.h"
#include "platform/gfx/DrawOrder.h"
#include "platform/gfx/LineRenderer.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/sdl/DirectFill.h"
#include "platform/sdl/DrawMath.h"

namespace eng {

using draw::Byte;
using draw::kDesignH;
using draw::kDesignW;
using draw::Meets;
using draw::Rotate;
using draw::ToSdl;

namespace {

// Dark ink where no camera gives a background.
constexpr Color kNoCameraBackground = Color::Hex(0x2B2D42);

// Splits the quad along the diagonal from corner 0 to corner 2, so the corners must come in order
// around the edge. Texture coordinates stay 0, as these quads are drawn without a texture.
std::array<SDL_Vertex, 6> Quad(std::array<SDL_FPoint, 4> corners, SDL_Color color) {
  auto v = [&](int i) { return SDL_Vertex{corners[static_cast<size_t>(i)], color, {0, 0}}; };
  return {v(0), v(1), v(2), v(0), v(2), v(3)};
}

}  // namespace

// Answers true only for an unrotated, fully opaque sprite that reaches every edge of the output.
// The tests on the object come first, so the picture is only fetched for a sprite that passes
// them.
bool SdlRenderer::CoversCanvas(const WorldDrawable& drawable) {
  auto* const* sprite = std::get_if<SpriteRenderer*>(&drawable.component);
  if (!sprite || !(*sprite)->sprite || (*sprite)->object().rotation() != 0) return false;
  SpriteRenderer& r = **sprite;
  if (r.color.a < 1 || GroupAlpha(r.object()) < 1) return false;
  const Vec2 size = r.worldSize() * (view_.pixelsPerUnit * output_.scale);
  const Vec2 centre = WorldToOutput(r.object().position());
  // A mirrored sprite has a negative size, which makes no difference to what it covers.
  const float w = std::fabs(size.x), h = std::fabs(size.y);
  const SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
  if (dst.x > output_.x || dst.y > output_.y || dst.x + w < output_.x + output_.width() ||
      dst.y + h < output_.y + output_.height()) {
    return false;
  }
  Picture* picture = sprites_.Get(r.sprite->file, w, h);
  const TexturePixels* pixels = picture ? picture->pixels() : nullptr;
  // A picture that is missing or has no pixels to inspect counts as not covering.
  return pixels && pixels->pieces.size() == 1 && pixels->pieces.front().opaque &&
         pixels->width == static_cast<int>(std::lround(w)) && pixels->height == static_cast<int>(std::lround(h));
}

void SdlRenderer::DrawBackground(Camera* camera) {
  if (Hidden()) return;
  const Color c = camera ? camera->background : kNoCameraBackground;
  if (walk_ == Walk::Fingerprint) {
    // The colour is enough: the output's place and size went in with StartFingerprint. The
    // background's own alpha is ignored here as in both fills below.
    fingerprint_.MixPaint(PaintOf(c, 1));
    return;
  }
  const SDL_FRect all = ToOutput(Rect{0, 0, kDesignW, kDesignH});
  if (SDL_Surface* frame = DirectFrame()) {
    direct_.Add(frame, clips_.back(), SoftwareFillPixels(all), DirectColor(c.WithAlpha(1)));
    return;
  }
  SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), 255);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);  // opaque: a plain fill is far cheaper
  direct_.Run();
  SDL_RenderFillRectF(renderer_, &all);
  // FillRect sets a colour but no blend mode, so without this its translucent fills would come out
  // opaque.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::DrawSprite(SpriteRenderer& renderer) {
  // Hidden stands first so that a renderer without a sprite still takes its call number, in step
  // with the other walk.
  if (Hidden() || !renderer.sprite) return;
  const float alpha = renderer.color.a * GroupAlpha(renderer.object());
  if (alpha <= 0) return;
  const Vec2 size = renderer.worldSize() * (view_.pixelsPerUnit * output_.scale);
  const float w = std::fabs(size.x), h = std::fabs(size.y);
  // Less than half a pixel either way is not worth a picture.
  if (w < 0.5f || h < 0.5f) return;
  const Vec2 centre = WorldToOutput(renderer.object().position());
  const SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
  if (!Meets(dst, output_, std::max(w, h))) return;
  if (Preparing()) {
    if (walk_ == Walk::NoteSprites) wanted_.push_back({renderer.sprite->file, w, h});
    return;
  }
  Picture* picture = sprites_.Get(renderer.sprite->file, w, h);
  if (!picture) return;
  int flip = SDL_FLIP_NONE;
  // A negative size and flipX cancel out: flipX with a width of -40 draws the sprite unmirrored.
  if (renderer.flipX != (size.x < 0)) flip |= SDL_FLIP_HORIZONTAL;
  if (renderer.flipY != (size.y < 0)) flip |= SDL_FLIP_VERTICAL;
  Copy(*picture, dst, -renderer.object().rotation(), flip, PaintOf(renderer.color, alpha));
}

void SdlRenderer::DrawLine(LineRenderer& line) {
  if (Hidden()) return;
  const Vec2 a = WorldToOutput(line.WorldPosition(0)), b = WorldToOutput(line.WorldPosition(1));
  const Vec2 d = b - a;
  const float length = d.Length();
  const float thickness = line.width * view_.pixelsPerUnit * output_.scale;
  // Must stay ahead of the next step, which divides by the length.
  if (length <= 0 || thickness <= 0) return;
  // The normal, half the thickness long: for d = (100, 0) and thickness 4 the factor is 0.02 and n
  // is (0, 2), so the line reaches 2 pixels to each side.
  const Vec2 n = Vec2{-d.y, d.x} * (thickness / 2 / length);
  Color color = line.color;
  color.a *= GroupAlpha(line.object());
  if (color.a <= 0) return;
  if (walk_ == Walk::Fingerprint) {
    // The ends are in output pixels, so a camera move changes the fingerprint even when the line
    // itself stays put.
    fingerprint_.MixFloats({a.x, a.y, b.x, b.y, thickness});
    fingerprint_.MixPaint(PaintOf(color, color.a));
    return;
  }
  if (SDL_Surface* frame = DirectFrame()) {
    // One corner and the two edges leaving it, along d and across by -2n: the same four corners as
    // the quad below.
    direct_.Add(frame, clips_.back(), FillQuad{a.x + n.x, a.y + n.y, d.x, d.y, -2 * n.x, -2 * n.y}, DirectColor(color));
    return;
  }
  const auto quad = Quad({SDL_FPoint{a.x + n.x, a.y + n.y}, {b.x + n.x, b.y + n.y}, {b.x - n.x, b.y - n.y},
                          {a.x - n.x, a.y - n.y}},
                         ToSdl(color));
  direct_.Run();
  SDL_RenderGeometry(renderer_, nullptr, quad.data(), static_cast<int>(quad.size()), nullptr, 0);
}

// Particles with a sprite go through Copy one by one; those without become coloured squares
// gathered into one SDL call. The whole system takes a single call number, so it is hidden or
// drawn as one.
void SdlRenderer::DrawParticles(ParticleSystem& system) {
  if (Hidden()) return;
  const auto& particles = system.particles();
  if (particles.empty()) return;
  const float group = GroupAlpha(system.object());
  const float perUnit = view_.pixelsPerUnit * output_.scale;
  Picture* picture = nullptr;
  if (system.sprite) {
    // One picture, made at the starting size and at least a pixel wide, serves all the particles.
    // Those that have grown or shrunk are scaled from it rather than each size needing its own
    // raster.
    const float start = std::max(1.0f, system.startSize * perUnit);
    picture = sprites_.Get(system.sprite->file, start, start);
    if (!picture) return;
  }
  std::vector<SDL_Vertex> squares;
  for (const Particle& p : particles) {
    const float alpha = p.color.a * group;
    const float size = p.size * perUnit;
    if (alpha <= 0 || size < 0.5f) continue;
    const Vec2 c = WorldToOutput(p.position);
    const SDL_FRect dst{c.x - size / 2, c.y - size / 2, size, size};
    if (picture) {
      // In the fingerprint walk Copy mixes in the particle itself, so only the squares need the
      // branch after the loop.
      Copy(*picture, dst, -p.rotation, SDL_FLIP_NONE, PaintOf(p.color, alpha));
      continue;
    }
    const SDL_FPoint centre{c.x, c.y};
    std::array<SDL_FPoint, 4> corners{SDL_FPoint{dst.x, dst.y}, {dst.x + size, dst.y}, {dst.x + size, dst.y + size},
                                      {dst.x, dst.y + size}};
    // Turned about its own centre, with the sign changed because the screen turns the other way
    // from the world.
    for (auto& corner : corners) corner = Rotate(corner, centre, -p.rotation);
    const auto quad = Quad(corners, ToSdl(p.color.WithAlpha(alpha)));
    // Six vertices a square, so 100 particles make 600 vertices in one draw.
    squares.insert(squares.end(), quad.begin(), quad.end());
  }
  if (!squares.empty() && walk_ == Walk::Fingerprint) {
    for (const SDL_Vertex& v : squares) {
      fingerprint_.MixFloats({v.position.x, v.position.y});
      // The four colour bytes are packed into one number, each in its own eight bits, so no two
      // colours mix in alike.
      fingerprint_.Mix(uint64_t{v.color.r} << 24 | uint64_t{v.color.g} << 16 | uint64_t{v.color.b} << 8 | v.color.a);
    }
    return;
  }
  if (!squares.empty()) {
    // The squares go through SDL even when there is a software frame, so the queue has to be
    // emptied first to keep the drawing order.
    direct_.Run();
    SDL_RenderGeometry(renderer_, nullptr, squares.data(), static_cast<int>(squares.size()), nullptr, 0);
  }
}

}  // namespace eng
