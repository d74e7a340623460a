#pragma once
// Rounded rectangles (with an optional outline) for images without a sprite, rasterised through
// SDL_image's SVG reader at the exact pixel size they are shown, so corners and outlines are smooth
// and match the sprites' look. Colours and their alphas are baked in.
#include <cstdint>
#include <map>
#include <string>

#include "platform/core/Math.h"
#include "platform/sdl/DirectBlend.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

struct RoundedRectShape {
  int width = 0, height = 0;  // output pixels
  float radius = 0;
  float outlineWidth = 0;
  Color fill;
  Color outline;
};

class ShapeTextures {
 public:
  ShapeTextures(SDL_Renderer* renderer, bool keepPixels) : renderer_(renderer), keepPixels_(keepPixels) {}
  ~ShapeTextures();
  ShapeTextures(const ShapeTextures&) = delete;
  ShapeTextures& operator=(const ShapeTextures&) = delete;

  // The shape; alpha receives the extra alpha to draw it with. nullptr when it cannot be made or
  // would not show.
  SDL_Texture* Get(const RoundedRectShape& shape, float* alpha);
  void EndFrame();
  int texturesCreated() const { return created_; }
  // The kept pixels of a shape made here; nullptr when none are kept.
  const TexturePixels* Pixels(SDL_Texture* texture) const;

  // The SVG document for a shape.
  static std::string Svg(const RoundedRectShape& shape);

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int64_t lastUsed = 0;
    TexturePixels pixels;
  };

  SDL_Renderer* renderer_;
  std::map<std::string, Entry> entries_;
  int64_t frame_ = 0;
  int created_ = 0;
  bool reported_ = false;
  bool keepPixels_;
};

}  // namespace eng
