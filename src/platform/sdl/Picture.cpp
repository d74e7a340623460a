/*
 * Holds one image as premultiplied pixels in memory or as an SDL texture, and builds the second
 * from the first on request. The filling constructors set width_, height_ and serial_ only after
 * their storage holds something, so width 0 marks a picture that failed. Texture() and
 * DropTextureUnusedSince() work through textureUsed_: one stamps the frame, the other frees a
 * texture whose stamp is too old. A move hands the texture over, so a single Picture destroys it.
 */
#include "platform/sdl/Picture.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

namespace eng {
namespace {

// Counts from 1, so serial 0 is left to pictures that were never filled.
uint64_t NextSerial() {
  static std::atomic<uint64_t> serial{0};
  return ++serial;
}

}  // namespace

SDL_Surface* ToArgb(SDL_Surface* surface) {
  if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  // The input is freed even when the conversion failed, so the caller must go on with the returned
  // pointer alone.
  SDL_FreeSurface(surface);
  return converted;
}

SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

Picture::Picture(SDL_Renderer* renderer, SDL_Surface* surface, bool keepPixels) : renderer_(renderer) {
  if (!surface) return;
  if (keepPixels) {
    pixels_ = TexturePixels::From(surface);
    if (pixels_.width == 0) return;
  } else {
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    texture_ = argb ? MakeTexture(renderer, argb) : nullptr;
    // Only the converted copy is freed here; surface itself belongs to the caller.
    if (argb && argb != surface) SDL_FreeSurface(argb);
    if (!texture_) return;
  }
  width_ = surface->w;
  height_ = surface->h;
  serial_ = NextSerial();
}

Picture::Picture(SDL_Renderer* renderer, TexturePixels pixels) : renderer_(renderer), pixels_(std::move(pixels)) {
  if (pixels_.width == 0) return;
  width_ = pixels_.width;
  height_ = pixels_.height;
  serial_ = NextSerial();
}

Picture::~Picture() { Release(); }

Picture::Picture(Picture&& other) noexcept
    : renderer_(other.renderer_),
      serial_(other.serial_),
      width_(other.width_),
      height_(other.height_),
      pixels_(std::move(other.pixels_)),
      texture_(std::exchange(other.texture_, nullptr)),
      textureUsed_(other.textureUsed_) {
  lastUsed = other.lastUsed;
  other.width_ = other.height_ = 0;
}

Picture& Picture::operator=(Picture&& other) noexcept {
  if (this == &other) return *this;
  // The old texture has to go before texture_ is overwritten, or nothing would point to it any
  // more.
  Release();
  renderer_ = other.renderer_;
  serial_ = other.serial_;
  width_ = std::exchange(other.width_, 0);
  height_ = std::exchange(other.height_, 0);
  pixels_ = std::move(other.pixels_);
  texture_ = std::exchange(other.texture_, nullptr);
  textureUsed_ = other.textureUsed_;
  lastUsed = other.lastUsed;
  return *this;
}

void Picture::Release() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
}

SDL_Texture* Picture::Texture(int64_t frame) {
  // Stamped even when the texture already exists, since this is what keeps it from being dropped.
  textureUsed_ = frame;
  if (texture_ || pixels_.width == 0) return texture_;
  // SDL blends straight (not premultiplied) colours: undo the premultiplication for its copy.
  std::vector<uint32_t> straight(pixels_.premultiplied.size());
  for (size_t i = 0; i < straight.size(); ++i) {
    const uint32_t p = pixels_.premultiplied[i], a = p >> 24;
    if (a == 0 || a == 0xFF) {
      straight[i] = a == 0 ? 0 : p;
      continue;
    }
    // Divides by alpha with rounding: 64 at alpha 128 gives (64 * 255 + 64) / 128 = 128. The cap
    // at 255 keeps a channel larger than its alpha from spilling into the next channel's bits.
    auto channel = [&](int shift) {
      return std::min<uint32_t>(255, (((p >> shift) & 0xFF) * 255 + a / 2) / a) << shift;
    };
    straight[i] = (a << 24) | channel(16) | channel(8) | channel(0);
  }
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width_, height_);
  if (!texture_) return nullptr;
  SDL_UpdateTexture(texture_, nullptr, straight.data(), width_ * 4);
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
  return texture_;
}

void Picture::DropTextureUnusedSince(int64_t frame) {
  // Without kept pixels the texture is the only copy and could not be made again, so it stays.
  if (texture_ && pixels_.width > 0 && textureUsed_ < frame) Release();
}

size_t Picture::bytes() const {
  const size_t area = static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4;
  // Both copies count: 100x50 is 20000 bytes as pixels alone and 40000 once a texture was made
  // too.
  return (pixels_.width > 0 ? area : 0) + (texture_ ? area : 0);
}

}  // namespace eng
