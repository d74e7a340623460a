#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <thread>

#include "platform/gfx/Camera.h"
#include "platform/gfx/CanvasGroup.h"
#include "platform/gfx/DrawOrder.h"
#include "platform/gfx/LineRenderer.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace eng {
namespace {

constexpr int64_t kKeepLabelFrames = 300;
constexpr float kDesignW = static_cast<float>(kDesignWidth);
constexpr float kDesignH = static_cast<float>(kDesignHeight);

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
float Quantise(float v) { return std::round(std::clamp(v, 0.0f, 1.0f) * 255) / 255; }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

void Tint(SDL_Texture* texture, Color color, float alpha) {
  SDL_SetTextureColorMod(texture, Byte(color.r), Byte(color.g), Byte(color.b));
  SDL_SetTextureAlphaMod(texture, Byte(alpha));
}

bool Meets(const SDL_FRect& r, const Letterbox& box, float margin) {
  return r.x + r.w + margin >= box.x && r.y + r.h + margin >= box.y && r.x - margin <= box.x + box.width() &&
         r.y - margin <= box.y + box.height();
}

SDL_FPoint Rotate(SDL_FPoint p, SDL_FPoint about, float degreesClockwise) {
  if (degreesClockwise == 0) return p;
  const float rad = degreesClockwise * static_cast<float>(M_PI) / 180;
  const float c = std::cos(rad), s = std::sin(rad);
  const float dx = p.x - about.x, dy = p.y - about.y;
  return {about.x + dx * c - dy * s, about.y + dx * s + dy * c};
}

// A fan from the centre of dst, clockwise (on screen) from the top when clockwise, covering fill of
// the turn. Points are taken on the box's edge through the unit square, so the sweep meets the corners
// at 45-degree steps as a player expects of a clock-like fill.
std::vector<SDL_Vertex> RadialFan(const SDL_FRect& dst, float fill, bool clockwise, SDL_Color color, float rotation) {
  std::vector<float> angles{0};
  const float end = std::clamp(fill, 0.0f, 1.0f) * 360;
  for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
    if (corner < end) angles.push_back(corner);
  }
  angles.push_back(end);
  const SDL_FPoint centre{dst.x + dst.w / 2, dst.y + dst.h / 2};
  auto vertex = [&](float u, float v) {
    const SDL_FPoint at = Rotate({centre.x + u * dst.w / 2, centre.y + v * dst.h / 2}, centre, rotation);
    return SDL_Vertex{at, color, {(u + 1) / 2, (v + 1) / 2}};
  };
  std::vector<SDL_Vertex> fan;
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    fan.push_back(vertex(0, 0));
    for (float a : {angles[i], angles[i + 1]}) {
      const float rad = a * static_cast<float>(M_PI) / 180;
      const float sx = clockwise ? std::sin(rad) : -std::sin(rad), sy = -std::cos(rad);
      const float k = 1 / std::max(std::fabs(sx), std::fabs(sy));
      fan.push_back(vertex(sx * k, sy * k));
    }
  }
  return fan;
}

std::array<SDL_Vertex, 6> Quad(std::array<SDL_FPoint, 4> corners, SDL_Color color) {
  auto v = [&](int i) { return SDL_Vertex{corners[static_cast<size_t>(i)], color, {0, 0}}; };
  return {v(0), v(1), v(2), v(0), v(2), v(3)};
}

}  // namespace

namespace {
bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* frame)
    : renderer_(renderer),
      frame_surface_(frame),
      software_(IsSoftware(renderer)),
      direct_(frame && software_ && std::thread::hardware_concurrency() >= 2),
      painter_(fonts_),
      sprites_(renderer, software_),
      shapes_(renderer, software_) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
  for (auto& [text, entry] : labels_) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  }
}

SdlRenderer::Stats SdlRenderer::stats() const {
  return {sprites_.texturesCreated() + shapes_.texturesCreated() + labelTexturesCreated_, labelsRendered_};
}

Vec2 SdlRenderer::ToOutput(Vec2 design) const { return output_.DesignToWindow(design); }

SDL_FRect SdlRenderer::ToOutput(const Rect& design) const {
  const Vec2 topLeft = output_.DesignToWindow({design.x, design.y + design.height});
  return {topLeft.x, topLeft.y, design.width * output_.scale, design.height * output_.scale};
}

Vec2 SdlRenderer::WorldToOutput(Vec3 world) const {
  const Vec2 design{(world.x - view_.camera.x) * view_.pixelsPerUnit + kDesignW / 2,
                    (world.y - view_.camera.y) * view_.pixelsPerUnit + kDesignH / 2};
  return ToOutput(design);
}

void SdlRenderer::Draw(World& world, const Letterbox& output) {
  output_ = output;
  clips_.clear();
  clipObjects_.clear();
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (output_.x > 0 || output_.y > 0) {  // bars to paint black
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  PushClip({0, 0, kDesignW, kDesignH});  // nothing spills into the bars

  Camera* camera = Camera::main(world);
  view_ = camera ? WorldView{camera->object().position(), 1 / camera->UnitsPerPixel()} : WorldView{};
  if (frame_ == 0 || world.activeSceneIndex() != lastScene_) Prepare(world);
  lastScene_ = world.activeSceneIndex();
  const std::vector<WorldDrawable> drawables = SortedWorldDrawables(world);
  if (drawables.empty() || !CoversCanvas(drawables.front())) DrawBackground(camera);
  for (const WorldDrawable& d : drawables) {
    std::visit(
        [&](auto* c) {
          using T = std::remove_pointer_t<decltype(c)>;
          if constexpr (std::is_same_v<T, SpriteRenderer>) DrawSprite(*c);
          if constexpr (std::is_same_v<T, LineRenderer>) DrawLine(*c);
          if constexpr (std::is_same_v<T, ParticleSystem>) DrawParticles(*c);
        },
        d.component);
  }
  WalkCanvases(world);
  direct_.Run();
  PopClip();
  EndFrame();
}

void SdlRenderer::WalkCanvases(World& world) {
  for (Canvas* canvas : Canvas::Sorted(world)) {
    Object& root = canvas->object();
    DrawUi(root, root.parent() ? CanvasGroup::GroupAlpha(*root.parent()) : 1.0f);
  }
}

void SdlRenderer::Prepare(World& world) {
  walk_ = Walk::NoteSprites;
  wanted_.clear();
  for (const WorldDrawable& d : SortedWorldDrawables(world)) {
    if (auto* const* sprite = std::get_if<SpriteRenderer*>(&d.component)) DrawSprite(**sprite);
  }
  WalkCanvases(world);
  clipObjects_.clear();
  sprites_.Prepare(wanted_);
  wanted_.clear();
  walk_ = Walk::PaintRest;
  WalkCanvases(world);
  clipObjects_.clear();
  walk_ = Walk::Draw;
}

bool SdlRenderer::CoversCanvas(const WorldDrawable& drawable) {
  auto* const* sprite = std::get_if<SpriteRenderer*>(&drawable.component);
  if (!sprite || !(*sprite)->sprite || (*sprite)->object().rotation() != 0) return false;
  SpriteRenderer& r = **sprite;
  if (r.color.a < 1 || CanvasGroup::GroupAlpha(r.object()) < 1) return false;
  const Vec2 size = r.worldSize() * (view_.pixelsPerUnit * output_.scale);
  const Vec2 centre = WorldToOutput(r.object().position());
  const float w = std::fabs(size.x), h = std::fabs(size.y);
  const SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
  if (dst.x > output_.x || dst.y > output_.y || dst.x + w < output_.x + output_.width() ||
      dst.y + h < output_.y + output_.height()) {
    return false;
  }
  SDL_Texture* texture = sprites_.Get(r.sprite->file, w, h);
  const TexturePixels* pixels = texture ? sprites_.Pixels(texture) : nullptr;
  return pixels && pixels->pieces.size() == 1 && pixels->pieces.front().opaque &&
         pixels->width == static_cast<int>(std::lround(w)) && pixels->height == static_cast<int>(std::lround(h));
}

void SdlRenderer::DrawBackground(Camera* camera) {
  const Color c = camera ? camera->background : palette::Ink;
  SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), 255);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);  // opaque: a plain fill is far cheaper
  direct_.Run();
  const SDL_FRect all = ToOutput(Rect{0, 0, kDesignW, kDesignH});
  SDL_RenderFillRectF(renderer_, &all);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::Copy(SDL_Texture* texture, const SDL_FRect& dst, double angle, int flip, const SDL_FPoint* about,
                       const TexturePixels* pixels) {
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  const int x0 = static_cast<int>(std::lround(dst.x)), y0 = static_cast<int>(std::lround(dst.y));
  SDL_Rect to{x0, y0, static_cast<int>(std::lround(dst.x + dst.w)) - x0, static_cast<int>(std::lround(dst.y + dst.h)) - y0};
  const bool plain = angle == 0 && flip == SDL_FLIP_NONE;
  // A texture made for this size is copied pixel for pixel, however dst's edges round.
  const bool sameSize = pixels && std::fabs(dst.w - static_cast<float>(pixels->width)) < 1 &&
                        std::fabs(dst.h - static_cast<float>(pixels->height)) < 1;
  if (sameSize) to = {x0, y0, pixels->width, pixels->height};

  if (pixels && frame_surface_ && !SDL_GetRenderTarget(renderer_)) {
    DirectPaint paint;
    SDL_GetTextureAlphaMod(texture, &paint.alpha);
    SDL_GetTextureColorMod(texture, &paint.r, &paint.g, &paint.b);
    SDL_RenderFlush(renderer_);  // what SDL drew so far lies under this
    if (plain && sameSize) {
      direct_.Add(frame_surface_, clips_.back(), *pixels, x0, y0, paint);
    } else {
      DirectPlacement at{dst.x, dst.y, dst.w, dst.h, static_cast<float>(angle), about ? about->x : dst.w / 2,
                         about ? about->y : dst.h / 2, (flip & SDL_FLIP_HORIZONTAL) != 0, (flip & SDL_FLIP_VERTICAL) != 0};
      direct_.Add(frame_surface_, clips_.back(), *pixels, at, paint);
    }
    return;
  }
  direct_.Run();  // the queued copies lie under what SDL draws next
  if (!plain) {
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, angle, about, static_cast<SDL_RendererFlip>(flip));
    return;
  }
  // Whole pixels, so a texture made at the drawn size is copied without scaling.
  if (!sameSize) {
    SDL_RenderCopy(renderer_, texture, nullptr, &to);
    return;
  }
  // Through SDL: opaque parts copied plainly unless the whole is faded, empty parts skipped.
  Uint8 alpha = 255;
  SDL_GetTextureAlphaMod(texture, &alpha);
  for (const OpacityPiece& piece : pixels->pieces) {
    const SDL_Rect part{x0 + piece.rect.x, y0 + piece.rect.y, piece.rect.w, piece.rect.h};
    SDL_SetTextureBlendMode(texture, piece.opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(renderer_, texture, &piece.rect, &part);
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::DrawSprite(SpriteRenderer& renderer) {
  if (!renderer.sprite) return;
  const float alpha = renderer.color.a * CanvasGroup::GroupAlpha(renderer.object());
  if (alpha <= 0) return;
  const Vec2 size = renderer.worldSize() * (view_.pixelsPerUnit * output_.scale);
  const float w = std::fabs(size.x), h = std::fabs(size.y);
  if (w < 0.5f || h < 0.5f) return;
  const Vec2 centre = WorldToOutput(renderer.object().position());
  const SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
  if (!Meets(dst, output_, std::max(w, h))) return;
  if (walk_ != Walk::Draw) {
    if (walk_ == Walk::NoteSprites) wanted_.push_back({renderer.sprite->file, w, h});
    return;
  }
  SDL_Texture* texture = sprites_.Get(renderer.sprite->file, w, h);
  if (!texture) return;
  Tint(texture, renderer.color, alpha);
  int flip = SDL_FLIP_NONE;
  if (renderer.flipX != (size.x < 0)) flip |= SDL_FLIP_HORIZONTAL;
  if (renderer.flipY != (size.y < 0)) flip |= SDL_FLIP_VERTICAL;
  Copy(texture, dst, -renderer.object().rotation(), flip, nullptr, sprites_.Pixels(texture));
}

void SdlRenderer::DrawLine(LineRenderer& line) {
  const Vec2 a = WorldToOutput(line.WorldPosition(0)), b = WorldToOutput(line.WorldPosition(1));
  const Vec2 d = b - a;
  const float length = d.Length();
  const float thickness = line.width * view_.pixelsPerUnit * output_.scale;
  if (length <= 0 || thickness <= 0) return;
  const Vec2 n = Vec2{-d.y, d.x} * (thickness / 2 / length);
  Color color = line.color;
  color.a *= CanvasGroup::GroupAlpha(line.object());
  if (color.a <= 0) return;
  const auto quad = Quad({SDL_FPoint{a.x + n.x, a.y + n.y}, {b.x + n.x, b.y + n.y}, {b.x - n.x, b.y - n.y},
                          {a.x - n.x, a.y - n.y}},
                         ToSdl(color));
  direct_.Run();
  SDL_RenderGeometry(renderer_, nullptr, quad.data(), static_cast<int>(quad.size()), nullptr, 0);
}

void SdlRenderer::DrawParticles(ParticleSystem& system) {
  const auto& particles = system.particles();
  if (particles.empty()) return;
  const float group = CanvasGroup::GroupAlpha(system.object());
  const float perUnit = view_.pixelsPerUnit * output_.scale;
  SDL_Texture* texture = nullptr;
  const TexturePixels* pixels = nullptr;
  if (system.sprite) {
    const float start = std::max(1.0f, system.startSize * perUnit);
    texture = sprites_.Get(system.sprite->file, start, start);
    if (!texture) return;
    pixels = sprites_.Pixels(texture);
  }
  std::vector<SDL_Vertex> squares;
  for (const Particle& p : particles) {
    const float alpha = p.color.a * group;
    const float size = p.size * perUnit;
    if (alpha <= 0 || size < 0.5f) continue;
    const Vec2 c = WorldToOutput(p.position);
    const SDL_FRect dst{c.x - size / 2, c.y - size / 2, size, size};
    if (texture) {
      Tint(texture, p.color, alpha);
      Copy(texture, dst, -p.rotation, SDL_FLIP_NONE, nullptr, pixels);
      continue;
    }
    const SDL_FPoint centre{c.x, c.y};
    std::array<SDL_FPoint, 4> corners{SDL_FPoint{dst.x, dst.y}, {dst.x + size, dst.y}, {dst.x + size, dst.y + size},
                                      {dst.x, dst.y + size}};
    for (auto& corner : corners) corner = Rotate(corner, centre, -p.rotation);
    const auto quad = Quad(corners, ToSdl(p.color.WithAlpha(alpha)));
    squares.insert(squares.end(), quad.begin(), quad.end());
  }
  if (!squares.empty()) {
    direct_.Run();
    SDL_RenderGeometry(renderer_, nullptr, squares.data(), static_cast<int>(squares.size()), nullptr, 0);
  }
}

void SdlRenderer::DrawUi(Object& object, float alpha) {
  if (!object.activeSelf() || object.destroyRequested()) return;
  for (CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
    if (group->enabled()) alpha *= group->alpha;
  }
  if (alpha <= 0) return;  // nothing under a transparent group shows

  const RectTransform* rect = object.GetComponent<RectTransform>();
  const Rect box = rect ? rect->ScreenRect() : Rect{0, 0, kDesignW, kDesignH};
  if (const ScrollRect* scroll = object.GetComponent<ScrollRect>()) {
    clipObjects_.push_back(scroll->viewport ? scroll->viewport.get() : &object);
  }
  const bool clipped = std::find(clipObjects_.begin(), clipObjects_.end(), &object) != clipObjects_.end();
  if (clipped) PushClip(box);

  const float rotation = -object.rotation();  // the world turns counter-clockwise, the screen clockwise
  const Vec2 scale = rect ? rect->ScreenScale() : Vec2{1, 1};
  if (Image* image = object.GetComponent<Image>(); image && image->enabled()) DrawImage(*image, box, scale, alpha, rotation);
  if (Text* text = object.GetComponent<Text>(); text && text->enabled()) DrawText(*text, box, scale, alpha, rotation);
  for (int i = 0; i < object.childCount(); ++i) DrawUi(*object.GetChild(i), alpha);

  if (clipped) PopClip();
}

void SdlRenderer::DrawImage(Image& image, const Rect& box, Vec2 boxScale, float alpha, float rotation) {
  const Color color = image.drawColor();
  const float a = color.a * alpha;
  if (a <= 0 || box.width <= 0 || box.height <= 0) return;
  if (image.fillMethod != FillMethod::None && image.fillAmount <= 0) return;
  SDL_FRect dst = ToOutput(box);
  if (!Meets(dst, output_, std::max(dst.w, dst.h))) return;

  if (const SpriteRef sprite = image.activeSprite()) {
    if (image.preserveAspect && sprite->size.x > 0 && sprite->size.y > 0) {
      const float fit = std::min(dst.w / sprite->size.x, dst.h / sprite->size.y);
      const float w = sprite->size.x * fit, h = sprite->size.y * fit;
      dst = {dst.x + (dst.w - w) / 2, dst.y + (dst.h - h) / 2, w, h};
    }
    if (walk_ != Walk::Draw) {
      if (walk_ == Walk::NoteSprites) wanted_.push_back({sprite->file, dst.w, dst.h});
      return;
    }
    SDL_Texture* texture = sprites_.Get(sprite->file, dst.w, dst.h);
    if (!texture) return;
    Tint(texture, color, a);
    CopyFilled(texture, dst, image, rotation, sprites_.Pixels(texture));
    return;
  }
  if (walk_ == Walk::NoteSprites) return;

  const float scale = output_.scale * std::min(std::fabs(boxScale.x), std::fabs(boxScale.y));
  if (image.cornerRadius <= 0 && image.outlineWidth <= 0 && rotation == 0) {
    if (walk_ == Walk::Draw) FillRect(dst, color.WithAlpha(a), image);
    return;
  }
  Color outline = image.outlineColor;
  outline.a *= image.tint.a;
  RoundedRectShape shape{static_cast<int>(std::lround(dst.w)), static_cast<int>(std::lround(dst.h)),
                         image.cornerRadius * scale, image.outlineWidth * scale, color, outline};
  float shapeAlpha = 1;
  SDL_Texture* texture = shapes_.Get(shape, &shapeAlpha);
  if (!texture || walk_ != Walk::Draw) return;
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, Byte(shapeAlpha * alpha));
  CopyFilled(texture, dst, image, rotation, shapes_.Pixels(texture));
}

void SdlRenderer::CopyFilled(SDL_Texture* texture, const SDL_FRect& dst, const Image& image, float rotation,
                             const TexturePixels* pixels) {
  const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (image.fillMethod == FillMethod::Radial360 && fill < 1) {
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    // Geometry colours the texture itself, so the modulation moves into the vertices.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const auto fan = RadialFan(dst, fill, image.fillClockwise, {r, g, b, a}, rotation);
    direct_.Run();
    SDL_RenderGeometry(renderer_, texture, fan.data(), static_cast<int>(fan.size()), nullptr, 0);
    return;
  }
  if (image.fillMethod == FillMethod::Horizontal && fill < 1) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    const SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(w * fill))), h};
    const SDL_FRect part{dst.x, dst.y, dst.w * fill, dst.h};
    const SDL_FPoint about{dst.w / 2, dst.h / 2};
    direct_.Run();
    SDL_RenderCopyExF(renderer_, texture, &src, &part, rotation, &about, SDL_FLIP_NONE);
    return;
  }
  Copy(texture, dst, rotation, SDL_FLIP_NONE, nullptr, pixels);
}

void SdlRenderer::FillRect(const SDL_FRect& dst, Color color, const Image& image) {
  const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (image.fillMethod == FillMethod::Radial360 && fill < 1) {
    const auto fan = RadialFan(dst, fill, image.fillClockwise, ToSdl(color), 0);
    direct_.Run();
    SDL_RenderGeometry(renderer_, nullptr, fan.data(), static_cast<int>(fan.size()), nullptr, 0);
    return;
  }
  SDL_FRect part = dst;
  if (image.fillMethod == FillMethod::Horizontal) part.w *= fill;
  SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
  direct_.Run();
  SDL_RenderFillRectF(renderer_, &part);
}

SdlRenderer::LabelEntry* SdlRenderer::Label(Text& text, const Rect& box, Vec2 boxScale) {
  const uint64_t revision = text.revision();
  const Color base = text.color;
  LabelStyle style;
  style.pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize * output_.scale)));
  style.wrap = text.wrap;
  // Laid out at the unscaled box, then drawn scaled, so a scale animation does not re-render it.
  style.maxWidth = std::round(box.width / std::max(1e-3f, boxScale.x) * output_.scale);
  style.horizontal = HorizontalOf(text.alignment) + 1;

  LabelEntry& entry = labels_[&text];
  const bool same = entry.token.lock() == text.TrackToken();
  entry.lastUsed = frame_;
  if (same && entry.revision == revision && entry.style == style) return &entry;

  // The runs as painted: colour spans keep their alpha relative to the label's, which is applied at
  // draw time.
  std::vector<LabelRun> runs;
  for (const TextRun& run : text.runs()) {
    const float a = base.a > 0 ? run.color.a / base.a : 1;
    runs.push_back({run.text, {Quantise(run.color.r), Quantise(run.color.g), Quantise(run.color.b), Quantise(a)}, run.bold});
  }
  entry.revision = revision;
  if (same && entry.runs == runs && entry.style == style) return &entry;

  if (entry.texture) SDL_DestroyTexture(entry.texture);
  entry = LabelEntry{text.TrackToken(), revision, std::move(runs), style, nullptr, 0, 0, frame_};
  ++labelsRendered_;
  if (SDL_Surface* surface = painter_.Paint(entry.runs, style)) {
    entry.texture = MakeTexture(renderer_, surface);
    entry.width = surface->w;
    entry.height = surface->h;
    if (software_) entry.pixels = TexturePixels::From(surface);
    SDL_FreeSurface(surface);
    if (entry.texture) ++labelTexturesCreated_;
  }
  return &entry;
}

void SdlRenderer::DrawText(Text& text, const Rect& box, Vec2 boxScale, float alpha, float rotation) {
  const float a = text.color.a * alpha;
  if (walk_ == Walk::NoteSprites || a <= 0 || text.text.empty()) return;
  const SDL_FRect area = ToOutput(box);
  if (!Meets(area, output_, std::max(area.w, area.h))) return;
  LabelEntry* label = Label(text, box, boxScale);
  if (!label || !label->texture || walk_ != Walk::Draw) return;

  const float w = label->width * boxScale.x, h = label->height * boxScale.y;
  const int horizontal = HorizontalOf(text.alignment), vertical = VerticalOf(text.alignment);
  const float x = horizontal < 0 ? area.x : horizontal > 0 ? area.x + area.w - w : area.x + (area.w - w) / 2;
  const float y = vertical > 0 ? area.y : vertical < 0 ? area.y + area.h - h : area.y + (area.h - h) / 2;
  const SDL_FRect dst{std::round(x), std::round(y), w, h};
  SDL_SetTextureAlphaMod(label->texture, Byte(a));
  const SDL_FPoint about{area.x + area.w / 2 - dst.x, area.y + area.h / 2 - dst.y};
  Copy(label->texture, dst, rotation, SDL_FLIP_NONE, &about, label->pixels.width > 0 ? &label->pixels : nullptr);
}

void SdlRenderer::PushClip(const Rect& design) {
  const SDL_FRect r = ToOutput(design);
  SDL_Rect clip{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)), 0, 0};
  clip.w = static_cast<int>(std::ceil(r.x + r.w)) - clip.x;
  clip.h = static_cast<int>(std::ceil(r.y + r.h)) - clip.y;
  if (!clips_.empty()) {
    SDL_Rect inside;
    if (!SDL_IntersectRect(&clip, &clips_.back(), &inside)) inside = {clips_.back().x, clips_.back().y, 0, 0};
    clip = inside;
  }
  clips_.push_back(clip);
  SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlRenderer::PopClip() {
  clips_.pop_back();
  SDL_RenderSetClipRect(renderer_, clips_.empty() ? nullptr : &clips_.back());
}

void SdlRenderer::EndFrame() {
  ++frame_;
  sprites_.EndFrame();
  shapes_.EndFrame();
  std::erase_if(labels_, [&](const auto& item) {
    const LabelEntry& entry = item.second;
    if (!entry.token.expired() && *entry.token.lock() && frame_ - entry.lastUsed <= kKeepLabelFrames) return false;
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    return true;
  });
}

}  // namespace eng
