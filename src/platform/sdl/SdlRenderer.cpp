/*
 * Paints a world through SDL, anew only when the picture would differ. DrawIfChanged sends
 * DrawFrame through the scene with walk_ set to Fingerprint, which hashes what would be drawn,
 * then again with Walk::Draw if the hash changed. Both walks share the drawing methods, which
 * branch on walk_ and number themselves through Hidden, so both have to make the same calls in the
 * same order. On a software frame, fills and copies queue in direct_, which has to run before SDL
 * draws over them. BeginFrame comes first and sets the view; EndFrame comes last, trims the caches
 * and advances frame_.
 */
#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <set>
#include <thread>

#include "platform/app/ProcessInfo.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/CanvasGroup.h"
#include "platform/gfx/DrawOrder.h"
#include "platform/gfx/LineRenderer.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/sdl/DirectFill.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace eng {
namespace {

// EndFrame drops a label once it has gone unused for more than this many frames.
constexpr int64_t kKeepLabelFrames = 300;
constexpr size_t kLeastSpriteBudget = size_t{8} << 20;
constexpr size_t kLeastShapeBudget = size_t{1} << 20;
constexpr float kDesignW = static_cast<float>(kDesignWidth);
constexpr float kDesignH = static_cast<float>(kDesignHeight);

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
// Rounds to the steps a byte can show, so two colours that paint alike also compare equal in
// Label.
float Quantise(float v) { return std::round(std::clamp(v, 0.0f, 1.0f) * 255) / 255; }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// Errs towards drawing: callers pass the longer side as the margin, because a turned box reaches
// beyond its unturned edges.
bool Meets(const SDL_FRect& r, const Letterbox& box, float margin) {
  return r.x + r.w + margin >= box.x && r.y + r.h + margin >= box.y && r.x - margin <= box.x + box.width() &&
         r.y - margin <= box.y + box.height();
}

// Output y grows downwards, so a positive angle turns clockwise: (1, 0) about the origin by 90
// degrees gives (0, 1), which is below.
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
  // The sweep is cut at each box corner it passes, as a triangle cannot bend round one. A fill of
  // 0.3 ends at 108 degrees and gives the angles 0, 45 and 108, so two triangles.
  std::vector<float> angles{0};
  const float end = std::clamp(fill, 0.0f, 1.0f) * 360;
  for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
    if (corner < end) angles.push_back(corner);
  }
  angles.push_back(end);
  const SDL_FPoint centre{dst.x + dst.w / 2, dst.y + dst.h / 2};
  // u and v run from -1 to 1 across the box. Texture coordinates come from them before the turn,
  // so the picture turns with its box.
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
      // Stretches the direction until it touches the square: at 45 degrees both parts are about
      // 0.707, k is about 1.414 and the point is the corner (1, -1). The larger part is never
      // below 0.707, so this cannot divide by zero.
      const float k = 1 / std::max(std::fabs(sx), std::fabs(sy));
      fan.push_back(vertex(sx * k, sy * k));
    }
  }
  return fan;
}

// The corners go round the outline in order; the two triangles share the diagonal from 0 to 2.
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

// Threads besides the caller's that blend a software frame: a busy frame's pixels are shared out,
// up to four ways, on the cores the process may use.
unsigned DirectHelpers(bool direct) {
  constexpr unsigned kMostThreads = 4;
  // The calling thread blends too, hence the minus one: eight usable cores give three helpers, one
  // core gives none.
  return direct ? std::min(UsableCores(), kMostThreads) - 1 : 0;
}
}  // namespace

// Helper threads are asked for only when there is a frame surface and the renderer is a software
// one; direct_ reads software_ here, so software_ has to be initialised before it.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* frame)
    : renderer_(renderer),
      frame_surface_(frame),
      software_(IsSoftware(renderer)),
      direct_(DirectHelpers(frame && software_)),
      painter_(fonts_),
      sprites_(renderer, software_),
      shapes_(renderer, software_) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
  // SDL frees a renderer's textures along with it, so this object has to go before the
  // SDL_Renderer does.
  if (gpuFrame_) SDL_DestroyTexture(gpuFrame_);
}

SdlRenderer::Stats SdlRenderer::stats() const {
  size_t bytes = sprites_.bytes() + shapes_.bytes();
  for (const auto& [text, entry] : labels_) bytes += entry.picture.bytes();
  return {sprites_.texturesCreated() + shapes_.texturesCreated() + labelTexturesCreated_, labelsRendered_, framesDrawn_,
          bytes};
}

DirectPaint SdlRenderer::PaintOf(Color color, float alpha) {
  return {Byte(alpha), Byte(color.r), Byte(color.g), Byte(color.b)};
}

void SdlRenderer::Mix(uint64_t value) {
  // FNV-1a over 64-bit words: cheap, and a changed frame that hashes the same is all but impossible.
  fingerprint_ = (fingerprint_ ^ value) * 0x100000001b3ull;
}

void SdlRenderer::MixFloats(std::initializer_list<float> values) {
  for (float v : values) {
    uint32_t bits = 0;
    // The raw bits are hashed, so the smallest movement counts as a change. At worst two equal
    // values such as 0 and -0 cost one needless redraw.
    std::memcpy(&bits, &v, sizeof bits);
    Mix(bits);
  }
}

void SdlRenderer::MixPaint(const DirectPaint& paint) {
  Mix(uint64_t{paint.alpha} << 24 | uint64_t{paint.r} << 16 | uint64_t{paint.g} << 8 | paint.b);
}

// The colour and alpha mods stay on the texture after a draw, so they are set again for each use.
SDL_Texture* SdlRenderer::Painted(Picture& picture, DirectPaint paint) {
  SDL_Texture* texture = picture.Texture(frame_);
  if (!texture) return nullptr;
  SDL_SetTextureColorMod(texture, paint.r, paint.g, paint.b);
  SDL_SetTextureAlphaMod(texture, paint.alpha);
  return texture;
}

SDL_Surface* SdlRenderer::DirectFrame() {
  // While a texture is the render target, frame_surface_ is not what is being drawn into. A null
  // result sends the caller down its SDL path.
  if (!frame_surface_ || SDL_GetRenderTarget(renderer_)) return nullptr;
  // The blends write 32-bit pixels with alpha, red, green and blue from the top byte down.
  const Uint32 format = frame_surface_->format->format;
  if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return nullptr;
  SDL_RenderFlush(renderer_);  // what SDL drew so far lies under what is queued next
  return frame_surface_;
}

uint32_t SdlRenderer::DirectColor(Color color) {
  const SDL_Color c = ToSdl(color);
  return PremultipliedColor(c.r, c.g, c.b, c.a);
}

Vec2 SdlRenderer::ToOutput(Vec2 design) const { return output_.DesignToWindow(design); }

SDL_FRect SdlRenderer::ToOutput(const Rect& design) const {
  // Design y grows upwards and output y downwards, so the top left corner is the one at y plus
  // height.
  const Vec2 topLeft = output_.DesignToWindow({design.x, design.y + design.height});
  return {topLeft.x, topLeft.y, design.width * output_.scale, design.height * output_.scale};
}

// The camera sits at the middle of the canvas: at 100 pixels per unit, a point one unit to its
// right lands 100 design pixels right of the centre.
Vec2 SdlRenderer::WorldToOutput(Vec3 world) const {
  const Vec2 design{(world.x - view_.camera.x) * view_.pixelsPerUnit + kDesignW / 2,
                    (world.y - view_.camera.y) * view_.pixelsPerUnit + kDesignH / 2};
  return ToOutput(design);
}

// Draws unconditionally in Walk::Draw, the value walk_ is left at between frames. With hiddenUpTo_
// at 0 no call is skipped.
void SdlRenderer::Draw(World& world, const Letterbox& output) {
  BeginFrame(world, output);
  hiddenUpTo_ = 0;
  DrawFrame(world);
  lastValid_ = false;  // the target may not be the one DrawIfChanged draws into
  lastCoverCall_ = 0;
  EndFrame();
}

// Returns true when the frame was painted anew, false when the last one was shown again.
bool SdlRenderer::DrawIfChanged(World& world, const Letterbox& output) {
  BeginFrame(world, output);
  walk_ = Walk::Fingerprint;
  // If a picture covered the canvas last frame, the walk first bets that the same call does so
  // again and skips the calls before it. With a cover at call 40, calls 1 to 39 are skipped; if
  // the last cover found is not 40, a second walk skips nothing. There are at most two rounds.
  for (assumeCovered_ = lastCoverCall_ > 0;; assumeCovered_ = false) {
    coverCall_ = 0;
    drawnPictures_.clear();
    // A sprite left out for reading never reaches Copy and so is missing from the fingerprint,
    // which is why collected() is checked before the result is relied on.
    sprites_.CollectFirstReads(true);
    DrawFrame(world);
    sprites_.CollectFirstReads(false);
    if (!assumeCovered_ || coverCall_ == lastCoverCall_) break;
  }
  assumeCovered_ = false;
  walk_ = Walk::Draw;
  // A left-out sprite can make CoversCanvas fail, which adds the background's call and shifts the
  // later numbers by one. The cover's number is then not carried over to the next frame.
  lastCoverCall_ = sprites_.collected() == 0 ? coverCall_ : 0;
  // Calls are only numbered alike in both walks when the first left nothing out.
  hiddenUpTo_ = sprites_.collected() == 0 ? std::max(0, coverCall_ - 1) : 0;
  if (hiddenUpTo_ > 0) {
    // Pictures only covered ones drew count as not drawn this frame, so the caches may free them.
    std::set<Picture*> shown;
    // A picture drawn both under and over the cover is still needed, so the ones seen above it are
    // gathered first.
    for (const auto& [call, picture] : drawnPictures_) {
      if (call > hiddenUpTo_) shown.insert(picture);
    }
    for (const auto& [call, picture] : drawnPictures_) {
      // The smaller value is kept, so a stamp already older than the last frame is not made
      // younger.
      if (call <= hiddenUpTo_ && !shown.contains(picture)) picture->lastUsed = std::min(picture->lastUsed, frame_ - 1);
    }
  }
  // Sprites the walk left out for reading are drawn now, so the frame changed.
  bool same = lastValid_ && fingerprint_ == lastFingerprint_ && sprites_.collected() == 0;
  lastFingerprint_ = fingerprint_;
  lastValid_ = true;
  if (software_) {
    if (!same) DrawFrame(world);  // the software frame keeps its pixels from the last time
  } else {
    // A GPU's back buffer holds nothing useful after presenting: the frame lives in a texture.
    int w = 0, h = 0, tw = 0, th = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // A texture of another size, or one that can no longer be queried, cannot be shown again and
    // is made anew below.
    if (gpuFrame_ && (SDL_QueryTexture(gpuFrame_, nullptr, nullptr, &tw, &th) != 0 || tw != w || th != h)) {
      SDL_DestroyTexture(gpuFrame_);
      gpuFrame_ = nullptr;
    }
    if (!gpuFrame_) {
      gpuFrame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
      // A new texture holds no earlier frame, so it has to be painted even if the fingerprint
      // matches.
      same = false;
    }
    if (!gpuFrame_ || SDL_SetRenderTarget(renderer_, gpuFrame_) != 0) {
      DrawFrame(world);  // no texture to keep it in: draw every frame
      // Nothing was kept, so the next frame must not be taken for a repeat of this one.
      lastValid_ = false;
      same = false;
    } else {
      if (!same) DrawFrame(world);
      // Back to the window before the copy. Blending is off so the texture replaces what is there
      // whatever its alpha, and a leftover clip would cut the copy short.
      SDL_SetRenderTarget(renderer_, nullptr);
      SDL_SetTextureBlendMode(gpuFrame_, SDL_BLENDMODE_NONE);
      SDL_RenderSetClipRect(renderer_, nullptr);
      SDL_RenderCopy(renderer_, gpuFrame_, nullptr, nullptr);
    }
  }
  EndFrame();
  if (!same) ++framesDrawn_;
  return !same;
}

// Has to run before any walk: ToOutput and WorldToOutput read output_ and view_, which are set
// here. After a scene load it also prepares the new scene's pictures, so that work is not spread
// over its first frames.
void SdlRenderer::BeginFrame(World& world, const Letterbox& output) {
  output_ = output;
  // Pictures enough to paint the screen twice over; what the frame draws stays whatever it costs.
  const double screen = static_cast<double>(output_.width()) * output_.height() * 4;
  // At 1920 by 1080 a screen is 8,294,400 bytes, so sprites get 16,588,800 and shapes 2,073,600.
  // At 1280 by 720 both results fall below the floors, which apply instead.
  sprites_.SetBudget(std::max(kLeastSpriteBudget, static_cast<size_t>(2 * screen)));
  shapes_.SetBudget(std::max(kLeastShapeBudget, static_cast<size_t>(screen / 4)));
  Camera* camera = Camera::main(world);
  view_ = camera ? WorldView{camera->object().position(), 1 / camera->UnitsPerPixel()} : WorldView{};
  sprites_.BeginFrame();
  sceneChanged_ = world.sceneLoads() != lastSceneLoad_;
  lastSceneLoad_ = world.sceneLoads();
  if (!sceneChanged_) return;
  clips_.clear();
  clipObjects_.clear();
  // The preparing walks push clips of their own, which are cut to this one, just as in DrawFrame.
  PushClip({0, 0, kDesignW, kDesignH});
  Prepare(world);
  PopClip();
}

void SdlRenderer::StartFingerprint() {
  fingerprint_ = 0xcbf29ce484222325ull;
  // The letterbox goes in first, so a resized or shifted output counts as a change even when the
  // scene stands still.
  MixFloats({output_.x, output_.y, output_.scale, output_.width(), output_.height()});
}

// Numbers the drawing call and says whether to skip it. A drawing method has to call this exactly
// once, before any early return, or the numbers of the two walks drift apart and the wrong calls
// are skipped.
bool SdlRenderer::Hidden() {
  const int call = ++calls_;
  // The cover's own call is not skipped, as it has to be found again. In the drawing walk
  // hiddenUpTo_ already stops one short of it.
  if (walk_ == Walk::Fingerprint) return assumeCovered_ && call < lastCoverCall_;
  return walk_ == Walk::Draw && call <= hiddenUpTo_;
}

// Records the picture under the current call, then tests whether it hides everything beneath. The
// early returns are the cases where something below could show through.
void SdlRenderer::NoteDrawn(Picture& picture, const SDL_FRect& dst, double angle, int flip, DirectPaint paint) {
  drawnPictures_.emplace_back(calls_, &picture);
  const TexturePixels* pixels = picture.pixels();
  if (angle != 0 || flip != SDL_FLIP_NONE || paint.alpha != 255 || !pixels || pixels->pieces.size() != 1) return;
  const OpacityPiece& piece = pixels->pieces.front();
  // The single opaque piece has to span the whole picture; otherwise its rim is see-through.
  if (!piece.opaque || piece.rect.w != picture.width() || piece.rect.h != picture.height()) return;
  // This is the tolerance Copy uses for sameSize. Within it Copy draws the picture at its own
  // size, so the test below measures the picture and not dst.
  if (std::fabs(dst.w - static_cast<float>(picture.width())) >= 1 || std::fabs(dst.h - static_cast<float>(picture.height())) >= 1) {
    return;
  }
  // Whole pixels as Copy places them, over the whole canvas, and not clipped inside it.
  const float x0 = std::round(dst.x), y0 = std::round(dst.y);
  const SDL_FRect canvas = ToOutput(Rect{0, 0, kDesignW, kDesignH});
  const bool covers = x0 <= canvas.x + 0.5f && y0 <= canvas.y + 0.5f && x0 + picture.width() >= canvas.x + canvas.w - 0.5f &&
                      y0 + picture.height() >= canvas.y + canvas.h - 0.5f;
  // One clip on the stack is the canvas itself; a further one belongs to a scroll area and could
  // cut the picture.
  if (!covers || clips_.size() != 1) return;
  coverCall_ = calls_;
  StartFingerprint();  // what lies under it cannot show, so cannot change the frame
}

// Multiplies the enabled groups on the object and on its ancestors: 0.5 on the object under a
// parent at 0.5 gives 0.25.
float SdlRenderer::GroupAlpha(const Object& object) {
  float alpha = 1;
  for (CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
    if (group->enabled()) alpha *= group->alpha;
  }
  const Object* parent = object.parent();
  if (!parent) return alpha;
  // The parents' share is kept for the walk: a crowd's pictures hang off a few parents each, and
  // looking for groups among their components is most of what a crowd's walk costs.
  if (auto it = groupAlphas_.find(parent); it != groupAlphas_.end()) return alpha * it->second;
  const float above = GroupAlpha(*parent);
  // Kept for one walk only: DrawFrame and Prepare clear the map, as groups may fade between
  // frames. Nothing may change a group's alpha during a walk.
  groupAlphas_.emplace(parent, above);
  return alpha * above;
}

// The one path for both walks, back to front: background, world drawables, then canvases. A step
// taken in one walk and not in the other would break the call numbers.
void SdlRenderer::DrawFrame(World& world) {
  groupAlphas_.clear();
  clips_.clear();
  clipObjects_.clear();
  // Numbering starts afresh for each walk, so call 12 means the same drawable in both.
  calls_ = 0;
  const bool bars = output_.x > 0 || output_.y > 0;
  if (walk_ == Walk::Fingerprint) {
    StartFingerprint();
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (bars) {  // bars to paint black
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderClear(renderer_);
    }
  }
  PushClip({0, 0, kDesignW, kDesignH});  // nothing spills into the bars

  Camera* camera = Camera::main(world);
  const std::vector<WorldDrawable> drawables = SortedWorldDrawables(world);
  // The background is left out when the rearmost drawable hides it completely, which saves filling
  // the canvas twice.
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
  // Writes whatever is still queued; without this, fills and copies added after the last SDL draw
  // would not reach the frame.
  if (walk_ == Walk::Draw) direct_.Run();
  PopClip();
}

void SdlRenderer::WalkCanvases(World& world) {
  for (Canvas* canvas : Canvas::Sorted(world)) {
    Object& root = canvas->object();
    // A canvas may hang below other objects, so the walk starts with its ancestors' alpha. The
    // root's own groups are left to DrawUi, which would otherwise count them twice.
    DrawUi(root, root.parent() ? GroupAlpha(*root.parent()) : 1.0f);
  }
}

// Walks the new scene twice without drawing. The first walk notes the sprites and sizes in
// wanted_; the second makes the labels and shapes. walk_ ends at Draw, which Draw relies on.
void SdlRenderer::Prepare(World& world) {
  groupAlphas_.clear();
  walk_ = Walk::NoteSprites;
  wanted_.clear();
  for (const WorldDrawable& d : SortedWorldDrawables(world)) {
    // Only sprite renderers are noted among the world's drawables; sprites used by particles are
    // left to be fetched when drawn.
    if (auto* const* sprite = std::get_if<SpriteRenderer*>(&d.component)) DrawSprite(**sprite);
  }
  WalkCanvases(world);
  clipObjects_.clear();
  // wanted_ has to be complete by now, for both worlds of drawables and canvases: it decides which
  // sprites stay as well as which are prepared.
  sprites_.KeepOnly(wanted_);
  // The old scene's labels, whose texts are gone, go now too.
  std::erase_if(labels_, [](const auto& item) { return item.second.token.expired() || !*item.second.token.lock(); });
  sprites_.Prepare(wanted_);
  wanted_.clear();
  // In this walk Label and shapes_.Get do their work and the callers return before copying
  // anything.
  walk_ = Walk::PaintRest;
  WalkCanvases(world);
  clipObjects_.clear();
  walk_ = Walk::Draw;
}

// True only when the sprite surely hides the whole canvas. Any doubt gives false, which costs no
// more than a background that is painted over.
bool SdlRenderer::CoversCanvas(const WorldDrawable& drawable) {
  auto* const* sprite = std::get_if<SpriteRenderer*>(&drawable.component);
  if (!sprite || !(*sprite)->sprite || (*sprite)->object().rotation() != 0) return false;
  SpriteRenderer& r = **sprite;
  if (r.color.a < 1 || GroupAlpha(r.object()) < 1) return false;
  const Vec2 size = r.worldSize() * (view_.pixelsPerUnit * output_.scale);
  const Vec2 centre = WorldToOutput(r.object().position());
  const float w = std::fabs(size.x), h = std::fabs(size.y);
  const SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
  // Each edge of the sprite has to reach or pass the matching edge of the canvas.
  if (dst.x > output_.x || dst.y > output_.y || dst.x + w < output_.x + output_.width() ||
      dst.y + h < output_.y + output_.height()) {
    return false;
  }
  // Asks for the same file and size as DrawSprite, so both talk about the same picture.
  Picture* picture = sprites_.Get(r.sprite->file, w, h);
  const TexturePixels* pixels = picture ? picture->pixels() : nullptr;
  // A scaled picture is refused too, as its pixels must match the drawn size for its opaque piece
  // to vouch for the result.
  return pixels && pixels->pieces.size() == 1 && pixels->pieces.front().opaque &&
         pixels->width == static_cast<int>(std::lround(w)) && pixels->height == static_cast<int>(std::lround(h));
}

void SdlRenderer::DrawBackground(Camera* camera) {
  if (Hidden()) return;
  const Color c = camera ? camera->background : palette::Ink;
  if (walk_ == Walk::Fingerprint) {
    // The colour is enough: the area follows from output_, which the fingerprint already holds.
    MixPaint(PaintOf(c, 1));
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
  // The other fills count on blending being on, as the constructor set it, so it is put back.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// In the fingerprint walk this hashes the placement. In the drawing walk it queues the pixels on a
// software frame, or else hands the texture to SDL, turned, scaled or piece by piece.
void SdlRenderer::Copy(Picture& picture, const SDL_FRect& dst, double angle, int flip, DirectPaint paint,
                       const SDL_FPoint* about) {
  if (walk_ == Walk::Fingerprint) {
    Mix(picture.serial());
    MixFloats({dst.x, dst.y, dst.w, dst.h, static_cast<float>(angle), about ? about->x : -1, about ? about->y : -1});
    Mix(static_cast<uint64_t>(flip));
    MixPaint(paint);
    NoteDrawn(picture, dst, angle, flip, paint);
    return;
  }
  const int x0 = static_cast<int>(std::lround(dst.x)), y0 = static_cast<int>(std::lround(dst.y));
  // Both edges are rounded, not the width, so neighbours meet without a gap: x 10.4 and width 5.3
  // give edges 10 and 16, a width of 6.
  SDL_Rect to{x0, y0, static_cast<int>(std::lround(dst.x + dst.w)) - x0, static_cast<int>(std::lround(dst.y + dst.h)) - y0};
  const bool plain = angle == 0 && flip == SDL_FLIP_NONE;
  // A picture made for this size is copied pixel for pixel, however dst's edges round.
  const bool sameSize = std::fabs(dst.w - static_cast<float>(picture.width())) < 1 &&
                        std::fabs(dst.h - static_cast<float>(picture.height())) < 1;
  // For the same dst a picture 5 wide is drawn 5 wide, since stretching it to 6 would blur it.
  if (sameSize) to = {x0, y0, picture.width(), picture.height()};
  const TexturePixels* pixels = picture.pixels();

  // Without pixels DirectFrame is not even asked, as it would flush SDL's queue for nothing.
  if (SDL_Surface* frame = pixels ? DirectFrame() : nullptr) {
    if (plain && sameSize) {
      direct_.Add(frame, clips_.back(), *pixels, x0, y0, paint);
    } else {
      // With no pivot given the turn is about the centre of dst, which is also what SDL does for a
      // null point.
      DirectPlacement at{dst.x, dst.y, dst.w, dst.h, static_cast<float>(angle), about ? about->x : dst.w / 2,
                         about ? about->y : dst.h / 2, (flip & SDL_FLIP_HORIZONTAL) != 0, (flip & SDL_FLIP_VERTICAL) != 0};
      direct_.Add(frame, clips_.back(), *pixels, at, paint);
    }
    return;
  }
  SDL_Texture* texture = Painted(picture, paint);
  if (!texture) return;
  // The mode stays on the texture between draws, so it is set rather than assumed.
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  direct_.Run();  // the queued copies lie under what SDL draws next
  if (!plain) {
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, angle, about, static_cast<SDL_RendererFlip>(flip));
    return;
  }
  // Whole pixels, so a texture made at the drawn size is copied without scaling.
  if (!sameSize || !pixels) {
    SDL_RenderCopy(renderer_, texture, nullptr, &to);
    return;
  }
  // Through SDL: opaque parts copied plainly unless the whole is faded, empty parts skipped.
  for (const OpacityPiece& piece : pixels->pieces) {
    const SDL_Rect part{x0 + piece.rect.x, y0 + piece.rect.y, piece.rect.w, piece.rect.h};
    SDL_SetTextureBlendMode(texture, piece.opaque && paint.alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(renderer_, texture, &piece.rect, &part);
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::DrawSprite(SpriteRenderer& renderer) {
  if (Hidden() || !renderer.sprite) return;
  const float alpha = renderer.color.a * GroupAlpha(renderer.object());
  if (alpha <= 0) return;
  const Vec2 size = renderer.worldSize() * (view_.pixelsPerUnit * output_.scale);
  const float w = std::fabs(size.x), h = std::fabs(size.y);
  // Less than half a pixel would round to nothing.
  if (w < 0.5f || h < 0.5f) return;
  const Vec2 centre = WorldToOutput(renderer.object().position());
  const SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
  if (!Meets(dst, output_, std::max(w, h))) return;
  if (Preparing()) {
    // Only the first preparing walk notes sprites; in the second they are already prepared and
    // there is nothing to do.
    if (walk_ == Walk::NoteSprites) wanted_.push_back({renderer.sprite->file, w, h});
    return;
  }
  Picture* picture = sprites_.Get(renderer.sprite->file, w, h);
  if (!picture) return;
  int flip = SDL_FLIP_NONE;
  // A negative size mirrors the sprite as well, so together with flipX the two cancel out.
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
  // A line whose ends meet has no direction, and its length is divided by below.
  if (length <= 0 || thickness <= 0) return;
  // n stands at right angles to the line and is half its thickness long: for d = (10, 0) and
  // thickness 4 it is (0, 2), so the band reaches 2 pixels to either side.
  const Vec2 n = Vec2{-d.y, d.x} * (thickness / 2 / length);
  Color color = line.color;
  color.a *= GroupAlpha(line.object());
  if (color.a <= 0) return;
  if (walk_ == Walk::Fingerprint) {
    MixFloats({a.x, a.y, b.x, b.y, thickness});
    MixPaint(PaintOf(color, color.a));
    return;
  }
  if (SDL_Surface* frame = DirectFrame()) {
    // One corner and the two edges from it: d along the line, and -2n across its full thickness.
    direct_.Add(frame, clips_.back(), FillQuad{a.x + n.x, a.y + n.y, d.x, d.y, -2 * n.x, -2 * n.y}, DirectColor(color));
    return;
  }
  const auto quad = Quad({SDL_FPoint{a.x + n.x, a.y + n.y}, {b.x + n.x, b.y + n.y}, {b.x - n.x, b.y - n.y},
                          {a.x - n.x, a.y - n.y}},
                         ToSdl(color));
  direct_.Run();
  SDL_RenderGeometry(renderer_, nullptr, quad.data(), static_cast<int>(quad.size()), nullptr, 0);
}

// The whole system counts as one call, however many particles it has, so a cover above it hides
// all of them together.
void SdlRenderer::DrawParticles(ParticleSystem& system) {
  if (Hidden()) return;
  const auto& particles = system.particles();
  if (particles.empty()) return;
  const float group = GroupAlpha(system.object());
  const float perUnit = view_.pixelsPerUnit * output_.scale;
  Picture* picture = nullptr;
  if (system.sprite) {
    // One picture at the starting size serves all particles. Copy scales it as they grow or
    // shrink, so no picture is made for each size.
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
      Copy(*picture, dst, -p.rotation, SDL_FLIP_NONE, PaintOf(p.color, alpha));
      continue;
    }
    const SDL_FPoint centre{c.x, c.y};
    std::array<SDL_FPoint, 4> corners{SDL_FPoint{dst.x, dst.y}, {dst.x + size, dst.y}, {dst.x + size, dst.y + size},
                                      {dst.x, dst.y + size}};
    for (auto& corner : corners) corner = Rotate(corner, centre, -p.rotation);
    const auto quad = Quad(corners, ToSdl(p.color.WithAlpha(alpha)));
    // Plain squares are gathered so that the system takes a single geometry call.
    squares.insert(squares.end(), quad.begin(), quad.end());
  }
  if (!squares.empty() && walk_ == Walk::Fingerprint) {
    for (const SDL_Vertex& v : squares) {
      MixFloats({v.position.x, v.position.y});
      Mix(uint64_t{v.color.r} << 24 | uint64_t{v.color.g} << 16 | uint64_t{v.color.b} << 8 | v.color.a);
    }
    return;
  }
  if (!squares.empty()) {
    direct_.Run();
    SDL_RenderGeometry(renderer_, nullptr, squares.data(), static_cast<int>(squares.size()), nullptr, 0);
  }
}

// Draws the object, then its children over it in order. alpha carries the product of the groups
// above, so GroupAlpha is not needed on the way down.
void SdlRenderer::DrawUi(Object& object, float alpha) {
  if (!object.activeSelf() || object.destroyRequested()) return;
  for (CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
    if (group->enabled()) alpha *= group->alpha;
  }
  if (alpha <= 0) return;  // nothing under a transparent group shows

  const RectTransform* rect = object.GetComponent<RectTransform>();
  // An object without a RectTransform is treated as filling the canvas.
  const Rect box = rect ? rect->ScreenRect() : Rect{0, 0, kDesignW, kDesignH};
  if (const ScrollRect* scroll = object.GetComponent<ScrollRect>()) {
    // The viewport is usually reached later in the walk, so it is noted here and clips when its
    // turn comes. Without one the scroll object clips itself.
    clipObjects_.push_back(scroll->viewport ? scroll->viewport.get() : &object);
  }
  const bool clipped = std::find(clipObjects_.begin(), clipObjects_.end(), &object) != clipObjects_.end();
  // Covers the object's own image and text as well as its children; the matching PopClip at the
  // end has to run on the same condition.
  if (clipped) PushClip(box);

  const float rotation = -object.rotation();  // the world turns counter-clockwise, the screen clockwise
  const Vec2 scale = rect ? rect->ScreenScale() : Vec2{1, 1};
  if (Image* image = object.GetComponent<Image>(); image && image->enabled()) DrawImage(*image, box, scale, alpha, rotation);
  if (Text* text = object.GetComponent<Text>(); text && text->enabled()) DrawText(*text, box, scale, alpha, rotation);
  for (int i = 0; i < object.childCount(); ++i) DrawUi(*object.GetChild(i), alpha);

  if (clipped) PopClip();
}

// Takes one of three ways: a sprite from the cache, a plain rectangle filled directly, or a raster
// made for rounded, outlined or turned boxes.
void SdlRenderer::DrawImage(Image& image, const Rect& box, Vec2 boxScale, float alpha, float rotation) {
  if (Hidden()) return;
  const Color color = image.drawColor();
  const float a = color.a * alpha;
  if (a <= 0 || box.width <= 0 || box.height <= 0) return;
  if (image.fillMethod != FillMethod::None && image.fillAmount <= 0) return;
  SDL_FRect dst = ToOutput(box);
  if (!Meets(dst, output_, std::max(dst.w, dst.h))) return;

  if (const SpriteRef sprite = image.activeSprite()) {
    if (image.preserveAspect && sprite->size.x > 0 && sprite->size.y > 0) {
      // Fits the sprite inside and centres it: a 50 by 50 sprite in a 200 by 100 box gets fit 2,
      // becomes 100 by 100 and moves 50 to the right.
      const float fit = std::min(dst.w / sprite->size.x, dst.h / sprite->size.y);
      const float w = sprite->size.x * fit, h = sprite->size.y * fit;
      dst = {dst.x + (dst.w - w) / 2, dst.y + (dst.h - h) / 2, w, h};
    }
    if (Preparing()) {
      if (walk_ == Walk::NoteSprites) wanted_.push_back({sprite->file, dst.w, dst.h});
      return;
    }
    Picture* picture = sprites_.Get(sprite->file, dst.w, dst.h);
    if (!picture) return;
    CopyFilled(*picture, dst, image, rotation, PaintOf(color, a));
    return;
  }
  // Shapes wait for the second preparing walk, once the sprites are dealt with.
  if (walk_ == Walk::NoteSprites) return;

  // With uneven scaling the smaller factor is used, so corners and outlines do not outgrow the
  // shorter stretch.
  const float scale = output_.scale * std::min(std::fabs(boxScale.x), std::fabs(boxScale.y));
  if (image.cornerRadius <= 0 && image.outlineWidth <= 0 && rotation == 0) {
    if (!Preparing()) FillRect(dst, color.WithAlpha(a), image);
    return;
  }
  Color outline = image.outlineColor;
  outline.a *= image.tint.a;
  // While its scale moves (a pop-in), a shape is drawn scaled from the one made at its own size: a
  // new raster for each frame of the animation would cost more than the rest of the frame.
  float made = 1;  // the scale the shape is made at, of the scale shown
  if (const float s = std::fabs(boxScale.x); s > 0 && s != 1 && s == std::fabs(boxScale.y) && ScaleMoving(image, boxScale)) {
    // A box shown 120 wide at a scale of 1.2 gets a shape 100 wide, and so does the next frame at
    // 1.3, so the same raster can serve both.
    made = s;
  }
  RoundedRectShape shape{static_cast<int>(std::lround(dst.w / made)), static_cast<int>(std::lround(dst.h / made)),
                         image.cornerRadius * scale / made, image.outlineWidth * scale / made, color, outline};
  float shapeAlpha = 1;
  Picture* picture = shapes_.Get(shape, &shapeAlpha);
  // Preparing is tested after Get, so the shape has been asked for before the walk moves on.
  if (!picture || Preparing()) return;
  DirectPaint paint;
  // The colours went into the shape, so the paint carries only the alpha that Get reported times
  // the groups' share.
  paint.alpha = Byte(shapeAlpha * alpha);
  CopyFilled(*picture, dst, image, rotation, paint);
}

// True until the scale has kept still for ten frames. Both walks of a frame may ask: the second
// finds the scale unchanged and gets the same answer.
bool SdlRenderer::ScaleMoving(const Image& image, Vec2 scale) {
  constexpr int64_t kSettleFrames = 10;
  // First seen: taken as still, so a shape that stays scaled is made at the size it is shown.
  auto [it, added] = scaling_.try_emplace(&image, ScaleTrack{scale, frame_ - kSettleFrames, frame_});
  ScaleTrack& track = it->second;
  track.seen = frame_;
  if (!(track.scale == scale)) {
    track.scale = scale;
    track.changed = frame_;
  }
  // A change in frame 100 counts as moving up to frame 109; in frame 110 the shape is made at its
  // shown size.
  return frame_ - track.changed < kSettleFrames;
}

// Handles partly filled pictures itself and passes the rest to Copy. An image whose fill has
// reached 1 counts as a whole picture.
void SdlRenderer::CopyFilled(Picture& picture, const SDL_FRect& dst, const Image& image, float rotation,
                             DirectPaint paint) {
  const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  const bool radial = image.fillMethod == FillMethod::Radial360 && fill < 1;
  const bool horizontal = image.fillMethod == FillMethod::Horizontal && fill < 1;
  if ((radial || horizontal) && walk_ == Walk::Fingerprint) {
    // Recorded as used but not passed to NoteDrawn, since a partly filled picture cannot cover the
    // canvas.
    drawnPictures_.emplace_back(calls_, &picture);
    Mix(picture.serial());
    MixFloats({dst.x, dst.y, dst.w, dst.h, fill, rotation, radial ? 1.0f : 2.0f, image.fillClockwise ? 1.0f : 0.0f});
    MixPaint(paint);
    return;
  }
  if (radial) {
    SDL_Texture* texture = Painted(picture, {});
    if (!texture) return;
    // Geometry colours the texture itself, so the paint goes into the vertices.
    const auto fan = RadialFan(dst, fill, image.fillClockwise, {paint.r, paint.g, paint.b, paint.alpha}, rotation);
    direct_.Run();
    SDL_RenderGeometry(renderer_, texture, fan.data(), static_cast<int>(fan.size()), nullptr, 0);
    return;
  }
  if (horizontal) {
    SDL_Texture* texture = Painted(picture, paint);
    if (!texture) return;
    // Source and target shrink together, so the picture is cut and not squeezed: 80 pixels at a
    // fill of 0.25 show the first 20. At least one column is taken, as an empty source would draw
    // nothing.
    const SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(picture.width() * fill))), picture.height()};
    const SDL_FRect part{dst.x, dst.y, dst.w * fill, dst.h};
    // The pivot is the middle of the whole picture, not of the visible part, so a turned bar stays
    // in place as it fills.
    const SDL_FPoint about{dst.w / 2, dst.h / 2};
    direct_.Run();
    SDL_RenderCopyExF(renderer_, texture, &src, &part, rotation, &about, SDL_FLIP_NONE);
    return;
  }
  Copy(picture, dst, rotation, SDL_FLIP_NONE, paint);
}

// Fills a square-cornered, unturned box, which needs no raster. The fill method is hashed along
// with the amount, as both shape the result.
void SdlRenderer::FillRect(const SDL_FRect& dst, Color color, const Image& image) {
  const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (walk_ == Walk::Fingerprint) {
    MixFloats({dst.x, dst.y, dst.w, dst.h, static_cast<float>(image.fillMethod), fill, image.fillClockwise ? 1.0f : 0.0f});
    MixPaint(PaintOf(color, color.a));
    return;
  }
  if (image.fillMethod == FillMethod::Radial360 && fill < 1) {
    const auto fan = RadialFan(dst, fill, image.fillClockwise, ToSdl(color), 0);
    // The fan goes through SDL, so the queue has to be written first to keep the order.
    direct_.Run();
    SDL_RenderGeometry(renderer_, nullptr, fan.data(), static_cast<int>(fan.size()), nullptr, 0);
    return;
  }
  SDL_FRect part = dst;
  if (image.fillMethod == FillMethod::Horizontal) part.w *= fill;
  if (SDL_Surface* frame = DirectFrame()) {
    direct_.Add(frame, clips_.back(), SoftwareFillPixels(part), DirectColor(color));
    return;
  }
  SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
  direct_.Run();
  SDL_RenderFillRectF(renderer_, &part);
}

// Finds the label's picture and repaints as little as it can: an unchanged revision and style
// return at once, equal runs keep the picture, and anything else is painted anew.
SdlRenderer::LabelEntry* SdlRenderer::Label(Text& text, const Rect& box, Vec2 boxScale) {
  const uint64_t revision = text.revision();
  const Color base = text.color;
  LabelStyle style;
  style.pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize * output_.scale)));
  style.wrap = text.wrap;
  // Laid out at the unscaled box, then drawn scaled, so a scale animation does not re-render it.
  style.maxWidth = std::round(box.width / std::max(1e-3f, boxScale.x) * output_.scale);
  // A box 300 high shown at 1.5 on an output scale of 2 is laid out at 400. The lower bound keeps
  // a scale of zero from dividing.
  style.maxHeight = std::round(box.height / std::max(1e-3f, boxScale.y) * output_.scale);
  style.horizontal = HorizontalOf(text.alignment) + 1;

  LabelEntry& entry = labels_[&text];
  // The map is keyed by address, which a new Text may reuse; the token tells the two apart. An
  // expired token locks to null.
  const bool same = entry.token.lock() == text.TrackToken();
  entry.lastUsed = frame_;
  if (same && entry.revision == revision && entry.style == style) return &entry;

  // The runs as painted: colour spans keep their alpha relative to the label's, which is applied at
  // draw time.
  std::vector<LabelRun> runs;
  for (const TextRun& run : text.runs()) {
    // A run at alpha 0.25 in a label at 0.5 is painted at 0.5, and drawing multiplies the label's
    // half back in. A label at zero would divide by zero, so its runs count as full.
    const float a = base.a > 0 ? run.color.a / base.a : 1;
    runs.push_back({run.text, {Quantise(run.color.r), Quantise(run.color.g), Quantise(run.color.b), Quantise(a)}, run.bold});
  }
  // Stored before the runs are compared, so a revision that changed nothing visible takes the
  // quick way out next time.
  entry.revision = revision;
  if (same && entry.runs == runs && entry.style == style) return &entry;

  // The entry is replaced even if painting yields no surface, so a text that cannot be painted is
  // not tried again until it changes.
  entry = LabelEntry{text.TrackToken(), revision, std::move(runs), style, Picture{}, frame_};
  ++labelsRendered_;
  if (SDL_Surface* surface = painter_.Paint(entry.runs, style)) {
    entry.picture = Picture(renderer_, surface, software_);
    SDL_FreeSurface(surface);
    if (!entry.picture.empty()) ++labelTexturesCreated_;
  }
  return &entry;
}

void SdlRenderer::DrawText(Text& text, const Rect& box, Vec2 boxScale, float alpha, float rotation) {
  if (Hidden()) return;
  const float a = text.color.a * alpha;
  if (walk_ == Walk::NoteSprites || a <= 0 || text.text.empty()) return;
  const SDL_FRect area = ToOutput(box);
  if (!Meets(area, output_, std::max(area.w, area.h))) return;
  LabelEntry* label = Label(text, box, boxScale);
  // In the second preparing walk the label has been painted by now, which is all that walk is for.
  if (!label || label->picture.empty() || Preparing()) return;

  const float w = static_cast<float>(label->picture.width()) * boxScale.x;
  const float h = static_cast<float>(label->picture.height()) * boxScale.y;
  const int horizontal = HorizontalOf(text.alignment), vertical = VerticalOf(text.alignment);
  const float x = horizontal < 0 ? area.x : horizontal > 0 ? area.x + area.w - w : area.x + (area.w - w) / 2;
  const float y = vertical > 0 ? area.y : vertical < 0 ? area.y + area.h - h : area.y + (area.h - h) / 2;
  // Starting on whole pixels lets an unscaled label be copied pixel for pixel, which keeps its
  // edges sharp.
  const SDL_FRect dst{std::round(x), std::round(y), w, h};
  // The pivot is the centre of the box seen from the label's corner, so a label aligned to one
  // side still turns with its box.
  const SDL_FPoint about{area.x + area.w / 2 - dst.x, area.y + area.h / 2 - dst.y};
  DirectPaint paint;
  paint.alpha = Byte(a);
  Copy(label->picture, dst, rotation, SDL_FLIP_NONE, paint, &about);
}

void SdlRenderer::PushClip(const Rect& design) {
  const SDL_FRect r = ToOutput(design);
  // Rounds outwards, so partly covered pixels at the edge stay inside: x 10.4 and width 5.3 give
  // 10 to 16.
  SDL_Rect clip{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)), 0, 0};
  clip.w = static_cast<int>(std::ceil(r.x + r.w)) - clip.x;
  clip.h = static_cast<int>(std::ceil(r.y + r.h)) - clip.y;
  if (!clips_.empty()) {
    SDL_Rect inside;
    // When the two do not meet, the entry is an empty rectangle. Each push adds exactly one entry,
    // so PopClip stays in step.
    if (!SDL_IntersectRect(&clip, &clips_.back(), &inside)) inside = {clips_.back().x, clips_.back().y, 0, 0};
    clip = inside;
  }
  clips_.push_back(clip);
  if (walk_ == Walk::Fingerprint) {
    // The casts to 32 bits come first, so a negative y does not spread its sign over the half that
    // holds x.
    Mix(uint64_t(uint32_t(clip.x)) << 32 | uint32_t(clip.y));
    Mix(uint64_t(uint32_t(clip.w)) << 32 | uint32_t(clip.h));
    return;
  }
  SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlRenderer::PopClip() {
  clips_.pop_back();
  if (walk_ == Walk::Fingerprint) {
    // A fixed mark for the end of a clip: the same picture drawn inside it or just after it gives
    // different fingerprints.
    Mix(0x9e3779b97f4a7c15ull);
    return;
  }
  // The clip around this one applies again; once the last is gone, clipping is off.
  SDL_RenderSetClipRect(renderer_, clips_.empty() ? nullptr : &clips_.back());
}

void SdlRenderer::EndFrame() {
  sprites_.EndFrame(sceneChanged_);
  shapes_.EndFrame(sceneChanged_);
  std::erase_if(labels_, [&](const auto& item) {
    const LabelEntry& entry = item.second;
    const int64_t unused = frame_ - entry.lastUsed;
    // expired is tested first, because a dead token locks to null and must not be read. After a
    // scene change a label goes if this frame did not use it.
    return entry.token.expired() || !*entry.token.lock() || unused > kKeepLabelFrames || (sceneChanged_ && unused > 0);
  });
  // A label out of sight gives up its texture long before its entry is dropped.
  for (auto& [text, entry] : labels_) entry.picture.DropTextureUnusedSince(frame_ - 60);
  std::erase_if(scaling_, [&](const auto& item) {
    const int64_t unseen = frame_ - item.second.seen;
    return unseen > 60 || (sceneChanged_ && unseen > 0);
  });
  // Comes last, as the ages above are measured against the frame just drawn.
  ++frame_;
}

}  // namespace eng
