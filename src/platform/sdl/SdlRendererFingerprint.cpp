// The fingerprint walk: the frame walked once drawing nothing, to tell whether it would come out as
// the last one, and which of its calls lie under a picture that covers the canvas.
#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/app/PlatformCaps.h"
#include "platform/sdl/DrawMath.h"

namespace eng {

using draw::kDesignH;
using draw::kDesignW;

bool SdlRenderer::DrawIfChanged(World& world, const Letterbox& output) {
  BeginFrame(world, output);
  // The screen shows the last frame (a GPU's is kept in gpuFrame_): a new scene may wait behind it.
  const bool shown = lastValid_ && (software_ || gpuFrame_);
  const auto started = std::chrono::steady_clock::now();
  if (!waiting_) waitStarted_ = started;
  const bool mayWait = platform::kThreads && shown && started - waitStarted_ < kMostWait;
  waiting_ = true;
  if (!ReadyToShow(world, mayWait)) return KeepLastFrame(world);
  // Sprites never seen before (a results screen coming up) are read by the workers and labels are
  // painted a share each frame, the last frame staying up meanwhile: no frame pays for them all.
  const auto deadline = started + kPaintShare;
  paintDeadline_ = mayWait ? &deadline : nullptr;
  paintLeft_ = false;
  WalkFingerprint(world);
  paintDeadline_ = nullptr;
  if ((sprites_.collected() > 0 || paintLeft_) && mayWait) {
    PaintScene(world, &deadline);
    return KeepLastFrame(world);
  }
  waiting_ = false;
  // Sprites the walk left out for reading are drawn now, so the frame changed.
  bool same = lastValid_ && fingerprint_.value() == lastFingerprint_ && sprites_.collected() == 0;
  lastFingerprint_ = fingerprint_.value();
  lastValid_ = true;
  if (software_) {
    if (!same) DrawFrame(world);  // the software frame keeps its pixels from the last time
  } else {
    same = DrawThroughGpuFrame(world, same);
  }
  EndFrame();
  if (!same) ++framesDrawn_;
  return !same;
}

bool SdlRenderer::KeepLastFrame(World& world) {
  if (!software_) DrawThroughGpuFrame(world, true);
  return false;
}

void SdlRenderer::WalkFingerprint(World& world) {
  walk_ = Walk::Fingerprint;
  for (assumeCovered_ = lastCoverCall_ > 0;; assumeCovered_ = false) {
    coverCall_ = 0;
    drawnPictures_.clear();
    sprites_.CollectFirstReads(true);
    DrawFrame(world);
    sprites_.CollectFirstReads(false);
    if (!assumeCovered_ || coverCall_ == lastCoverCall_) break;
  }
  assumeCovered_ = false;
  walk_ = Walk::Draw;
  lastCoverCall_ = sprites_.collected() == 0 ? coverCall_ : 0;
  // Calls are only numbered alike in both walks when the first left nothing out.
  hiddenUpTo_ = sprites_.collected() == 0 ? std::max(0, coverCall_ - 1) : 0;
  if (hiddenUpTo_ > 0) ForgetCoveredPictures();
}

void SdlRenderer::ForgetCoveredPictures() {
  std::set<Picture*> shown;
  for (const auto& [call, picture] : drawnPictures_) {
    if (call > hiddenUpTo_) shown.insert(picture);
  }
  for (const auto& [call, picture] : drawnPictures_) {
    if (call <= hiddenUpTo_ && !shown.contains(picture)) picture->lastUsed = std::min(picture->lastUsed, frame_ - 1);
  }
}

bool SdlRenderer::DrawThroughGpuFrame(World& world, bool same) {
  // A GPU's back buffer holds nothing useful after presenting: the frame lives in a texture.
  int w = 0, h = 0, tw = 0, th = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (gpuFrame_ && (SDL_QueryTexture(gpuFrame_, nullptr, nullptr, &tw, &th) != 0 || tw != w || th != h)) {
    SDL_DestroyTexture(gpuFrame_);
    gpuFrame_ = nullptr;
  }
  if (!gpuFrame_) {
    gpuFrame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    same = false;
  }
  if (!gpuFrame_ || SDL_SetRenderTarget(renderer_, gpuFrame_) != 0) {
    DrawFrame(world);  // no texture to keep it in: draw every frame
    lastValid_ = false;
    return false;
  }
  if (!same) DrawFrame(world);
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetTextureBlendMode(gpuFrame_, SDL_BLENDMODE_NONE);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderCopy(renderer_, gpuFrame_, nullptr, nullptr);
  return same;
}

void SdlRenderer::StartFingerprint() {
  fingerprint_.Start();
  fingerprint_.MixFloats({output_.x, output_.y, output_.scale, output_.width(), output_.height()});
}

bool SdlRenderer::Hidden() {
  const int call = ++calls_;
  if (walk_ == Walk::Fingerprint) return assumeCovered_ && call < lastCoverCall_;
  return walk_ == Walk::Draw && call <= hiddenUpTo_;
}

void SdlRenderer::NoteDrawn(Picture& picture, const SDL_FRect& dst, double angle, int flip, DirectPaint paint) {
  drawnPictures_.emplace_back(calls_, &picture);
  const TexturePixels* pixels = picture.pixels();
  if (angle != 0 || flip != SDL_FLIP_NONE || paint.alpha != 255 || !pixels || pixels->pieces.size() != 1) return;
  const OpacityPiece& piece = pixels->pieces.front();
  if (!piece.opaque || piece.rect.w != picture.width() || piece.rect.h != picture.height()) return;
  if (std::fabs(dst.w - static_cast<float>(picture.width())) >= 1 || std::fabs(dst.h - static_cast<float>(picture.height())) >= 1) {
    return;
  }
  // Whole pixels as Copy places them, over the whole canvas, and not clipped inside it.
  const float x0 = std::round(dst.x), y0 = std::round(dst.y);
  const SDL_FRect canvas = ToOutput(Rect{0, 0, kDesignW, kDesignH});
  const bool covers = x0 <= canvas.x + 0.5f && y0 <= canvas.y + 0.5f && x0 + picture.width() >= canvas.x + canvas.w - 0.5f &&
                      y0 + picture.height() >= canvas.y + canvas.h - 0.5f;
  if (!covers || clips_.size() != 1) return;
  coverCall_ = calls_;
  StartFingerprint();  // what lies under it cannot show, so cannot change the frame
}

}  // namespace eng
