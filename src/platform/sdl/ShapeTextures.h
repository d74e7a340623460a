#pragma once
// Rounded rectangles (with an optional outline) for images without a sprite, rasterised through
// SDL_image's SVG reader at the exact pixel size they are shown, so corners and outlines are smooth
// and match the sprites' look. Colours and their alphas are baked in.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/core/Math.h"
#include "platform/sdl/Picture.h"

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
  Picture* Get(const RoundedRectShape& shape, float* alpha);
  // Whether Get would find the shape made already (or not worth making).
  bool Holds(const RoundedRectShape& shape) const;
  // Frees shapes unused for a while, or, at a new scene's first frame, every one it did not draw.
  void EndFrame(bool sceneChanged = false);
  int texturesCreated() const { return created_; }
  size_t bytes() const;
  // The most the shapes not drawn in the current frame may hold.
  void SetBudget(size_t bytes) { budget_ = bytes; }

  // The SVG document for a shape.
  static std::string Svg(const RoundedRectShape& shape);

 private:
  struct Entry {
    Picture picture;
  };
  static std::optional<RoundedRectShape> Drawn(const RoundedRectShape& shape);

  SDL_Renderer* renderer_;
  std::map<std::string, Entry> entries_;
  int64_t frame_ = 0;
  int created_ = 0;
  bool reported_ = false;
  bool keepPixels_;
  size_t budget_ = size_t{4} << 20;
};

}  // namespace eng
