// The direct path: pictures and fills blended straight into a software frame (DirectBatch), and
// SDL's own copies where that cannot be.
#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <cmath>

#include "platform/sdl/DirectFill.h"
#include "platform/sdl/DrawMath.h"

namespace eng {

using draw::ToSdl;

SDL_Surface* SdlRenderer::DirectFrame() {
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

void SdlRenderer::Copy(Picture& picture, const SDL_FRect& dst, double angle, int flip, DirectPaint paint,
                       const SDL_FPoint* about) {
  if (walk_ == Walk::Fingerprint) {
    fingerprint_.Mix(picture.serial());
    fingerprint_.MixFloats(
        {dst.x, dst.y, dst.w, dst.h, static_cast<float>(angle), about ? about->x : -1, about ? about->y : -1});
    fingerprint_.Mix(static_cast<uint64_t>(flip));
    fingerprint_.MixPaint(paint);
    NoteDrawn(picture, dst, angle, flip, paint);
    return;
  }
  const int x0 = static_cast<int>(std::lround(dst.x)), y0 = static_cast<int>(std::lround(dst.y));
  SDL_Rect to{x0, y0, static_cast<int>(std::lround(dst.x + dst.w)) - x0, static_cast<int>(std::lround(dst.y + dst.h)) - y0};
  const bool plain = angle == 0 && flip == SDL_FLIP_NONE;
  // A picture made for this size is copied pixel for pixel, however dst's edges round.
  const bool sameSize = std::fabs(dst.w - static_cast<float>(picture.width())) < 1 &&
                        std::fabs(dst.h - static_cast<float>(picture.height())) < 1;
  if (sameSize) to = {x0, y0, picture.width(), picture.height()};
  const TexturePixels* pixels = picture.pixels();

  if (SDL_Surface* frame = pixels ? DirectFrame() : nullptr) {
    if (plain && sameSize) {
      direct_.Add(frame, clips_.back(), *pixels, x0, y0, paint);
    } else {
      DirectPlacement at{dst.x, dst.y, dst.w, dst.h, static_cast<float>(angle), about ? about->x : dst.w / 2,
                         about ? about->y : dst.h / 2, (flip & SDL_FLIP_HORIZONTAL) != 0, (flip & SDL_FLIP_VERTICAL) != 0};
      direct_.Add(frame, clips_.back(), *pixels, at, paint);
    }
    return;
  }
  SDL_Texture* texture = Painted(picture, paint);
  if (!texture) return;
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

SDL_Texture* SdlRenderer::Painted(Picture& picture, DirectPaint paint) {
  SDL_Texture* texture = picture.Texture(frame_);
  if (!texture) return nullptr;
  SDL_SetTextureColorMod(texture, paint.r, paint.g, paint.b);
  SDL_SetTextureAlphaMod(texture, paint.alpha);
  return texture;
}

}  // namespace eng
