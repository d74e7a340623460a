#pragma once
// One picture ready to draw (a sprite at one size, a shape, a label), holding one copy of its
// pixels: for a software frame our premultiplied pixels, which are blended straight into the frame
// (DirectBlend.h); for a GPU, SDL's texture. The few ways of drawing that only SDL can do (fill
// masks, drawing into a texture for a screenshot of a window) get a texture made on demand from the
// kept pixels, which is dropped again when it goes unused.
#include <cstddef>
#include <cstdint>

#include "platform/sdl/DirectBlend.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace eng {

class Picture {
 public:
  Picture() = default;
  // From a surface in ARGB8888 or RGBA32 (the caller keeps it); empty() when SDL could not take it.
  Picture(SDL_Renderer* renderer, SDL_Surface* surface, bool keepPixels);
  // Kept pixels made elsewhere (on a reading thread).
  Picture(SDL_Renderer* renderer, TexturePixels pixels);
  ~Picture();
  Picture(Picture&& other) noexcept;
  Picture& operator=(Picture&& other) noexcept;
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  bool empty() const { return width_ == 0; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Different for every picture made, so a frame's fingerprint tells an old picture from its successor.
  uint64_t serial() const { return serial_; }
  // The kept pixels; nullptr for a GPU's picture.
  const TexturePixels* pixels() const { return pixels_.width > 0 ? &pixels_ : nullptr; }
  // SDL's texture, made now from the kept pixels if there is none; nullptr if SDL cannot make it.
  SDL_Texture* Texture(int64_t frame);
  // Drops a texture made on demand when it has not been asked for since frame.
  void DropTextureUnusedSince(int64_t frame);
  // Memory held for the picture, for the cache's budget.
  size_t bytes() const;

  // The last frame that drew it: its cache frees it by this.
  int64_t lastUsed = 0;

 private:
  void Release();

  SDL_Renderer* renderer_ = nullptr;
  uint64_t serial_ = 0;
  int width_ = 0, height_ = 0;
  TexturePixels pixels_;
  SDL_Texture* texture_ = nullptr;
  int64_t textureUsed_ = 0;
};

// A surface in ARGB8888 (the given one is freed), or nullptr.
SDL_Surface* ToArgb(SDL_Surface* surface);
// A texture from an ARGB surface with alpha blending on; the surface stays the caller's.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface);

}  // namespace eng
