// The frame as a whole: setting up, the walk's order, clips, and what is kept between frames. The
// fingerprint walk, the world pass, the canvases and the direct path are in SdlRenderer*.cpp.
#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "platform/app/ProcessInfo.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/CanvasGroup.h"
#include "platform/gfx/DrawOrder.h"
#include "platform/gfx/LineRenderer.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/sdl/DrawMath.h"

namespace eng {

using draw::Byte;
using draw::kDesignH;
using draw::kDesignW;

namespace {

constexpr int64_t kKeepLabelFrames = 300;
constexpr size_t kLeastSpriteBudget = size_t{8} << 20;
constexpr size_t kLeastShapeBudget = size_t{1} << 20;

bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Threads besides the caller's that blend a software frame: a busy frame's pixels are shared out,
// up to four ways, on the cores the process may use.
unsigned DirectHelpers(bool direct) {
  constexpr unsigned kMostThreads = 4;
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

void SdlRenderer::Draw(World& world, const Letterbox& output) {
  BeginFrame(world, output);
  ReadyToShow(world, false);
  hiddenUpTo_ = 0;
  DrawFrame(world);
  lastValid_ = false;  // the target may not be the one DrawIfChanged draws into
  lastCoverCall_ = 0;
  EndFrame();
}

void SdlRenderer::BeginFrame(World& world, const Letterbox& output) {
  output_ = output;
  textScaleNow_ = textScale_ ? textScale_() : 1.0f;
  // Pictures enough to paint the screen twice over; what the frame draws stays whatever it costs.
  const double screen = static_cast<double>(output_.width()) * output_.height() * 4;
  sprites_.SetBudget(std::max(kLeastSpriteBudget, static_cast<size_t>(2 * screen)));
  shapes_.SetBudget(std::max(kLeastShapeBudget, static_cast<size_t>(screen / 4)));
  Camera* camera = Camera::main(world);
  view_ = camera ? WorldView{camera->object().position(), 1 / camera->UnitsPerPixel()} : WorldView{};
  sprites_.BeginFrame();
  sceneChanged_ = false;
  if (world.sceneLoads() == lastSceneLoad_) return;
  lastSceneLoad_ = world.sceneLoads();
  scenePending_ = true;
  NoteScene(world);
  noted_ = true;
}

void SdlRenderer::NoteScene(World& world) {
  clips_.clear();
  clipObjects_.clear();
  PushClip({0, 0, kDesignW, kDesignH});
  groupAlphas_.clear();
  walk_ = Walk::NoteSprites;
  wanted_.clear();
  for (const WorldDrawable& d : SortedWorldDrawables(world)) {
    if (auto* const* sprite = std::get_if<SpriteRenderer*>(&d.component)) DrawSprite(**sprite);
  }
  WalkCanvases(world);
  clipObjects_.clear();
  sprites_.KeepOnly(wanted_);
  // The old scene's labels, whose texts are gone, go now too.
  std::erase_if(labels_, [](const auto& item) { return item.second.token.expired() || !*item.second.token.lock(); });
  sprites_.Prepare(wanted_);
  wanted_.clear();
  walk_ = Walk::Draw;
  PopClip();
}

bool SdlRenderer::PaintScene(World& world, const std::chrono::steady_clock::time_point* deadline) {
  clips_.clear();
  clipObjects_.clear();
  PushClip({0, 0, kDesignW, kDesignH});
  groupAlphas_.clear();
  walk_ = Walk::PaintRest;
  paintDeadline_ = deadline;
  paintLeft_ = false;
  WalkCanvases(world);
  clipObjects_.clear();
  paintDeadline_ = nullptr;
  walk_ = Walk::Draw;
  PopClip();
  return !paintLeft_;
}

bool SdlRenderer::PastPaintDeadline() {
  if (!paintDeadline_ || std::chrono::steady_clock::now() < *paintDeadline_) return false;
  paintLeft_ = true;
  return true;
}

bool SdlRenderer::ReadyToShow(World& world, bool mayWait) {
  const bool noted = std::exchange(noted_, false);  // by this frame's BeginFrame
  if (!scenePending_) return true;
  if (mayWait) {
    // Read at the sizes of the first frame: once the reads are in, sizes that moved meanwhile (a
    // pop-in) are read too.
    if (!noted && !sprites_.Reading()) NoteScene(world);
    const auto deadline = std::chrono::steady_clock::now() + kPaintShare;
    const bool painted = PaintScene(world, &deadline);
    if (!painted || sprites_.Reading()) return false;
  } else {
    PaintScene(world, nullptr);
  }
  scenePending_ = false;
  sceneChanged_ = true;
  return true;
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
  if (walk_ == Walk::Fingerprint) {
    fingerprint_.Mix(uint64_t(uint32_t(clip.x)) << 32 | uint32_t(clip.y));
    fingerprint_.Mix(uint64_t(uint32_t(clip.w)) << 32 | uint32_t(clip.h));
    return;
  }
  SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlRenderer::PopClip() {
  clips_.pop_back();
  if (walk_ == Walk::Fingerprint) {
    fingerprint_.Mix(0x9e3779b97f4a7c15ull);
    return;
  }
  SDL_RenderSetClipRect(renderer_, clips_.empty() ? nullptr : &clips_.back());
}

void SdlRenderer::EndFrame() {
  sprites_.EndFrame(sceneChanged_);
  shapes_.EndFrame(sceneChanged_);
  fonts_.EndFrame(sceneChanged_);
  std::erase_if(labels_, [&](const auto& item) {
    const LabelEntry& entry = item.second;
    const int64_t unused = frame_ - entry.lastUsed;
    return entry.token.expired() || !*entry.token.lock() || unused > kKeepLabelFrames || (sceneChanged_ && unused > 0);
  });
  for (auto& [text, entry] : labels_) entry.picture.DropTextureUnusedSince(frame_ - 60);
  std::erase_if(scaling_, [&](const auto& item) {
    const int64_t unseen = frame_ - item.second.seen;
    return unseen > 60 || (sceneChanged_ && unseen > 0);
  });
  ++frame_;
}

}  // namespace eng
