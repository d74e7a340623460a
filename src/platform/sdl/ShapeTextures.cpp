#include "platform/sdl/ShapeTextures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/sdl/SpriteTextures.h"

namespace eng {
namespace {

constexpr int64_t kKeepFrames = 300;

std::string Hex(Color c) {
  char text[8];
  auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(c.r), channel(c.g), channel(c.b));
  return text;
}

// Opacities are rounded to 1/255 so a shape read back at the same look hits the cache.
float Quantise(float alpha) { return std::round(std::clamp(alpha, 0.0f, 1.0f) * 255) / 255; }

}  // namespace

ShapeTextures::~ShapeTextures() {
  for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.texture);
}

std::string ShapeTextures::Svg(const RoundedRectShape& shape) {
  const float w = static_cast<float>(shape.width), h = static_cast<float>(shape.height);
  const float stroke = std::clamp(shape.outlineWidth, 0.0f, std::min(w, h) / 2);
  const float inset = stroke / 2;
  const float radius = std::clamp(shape.radius - inset, 0.0f, std::min(w, h) / 2 - inset);
  char text[512];
  std::snprintf(text, sizeof text,
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\">"
                "<rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\" rx=\"%.2f\" ry=\"%.2f\" "
                "fill=\"%s\" fill-opacity=\"%.3f\" stroke=\"%s\" stroke-opacity=\"%.3f\" stroke-width=\"%.2f\"/></svg>",
                shape.width, shape.height, shape.width, shape.height, inset, inset, w - stroke, h - stroke, radius,
                radius, Hex(shape.fill).c_str(), Quantise(shape.fill.a), Hex(shape.outline).c_str(),
                stroke > 0 ? Quantise(shape.outline.a) : 0.0f, stroke);
  return text;
}

SDL_Texture* ShapeTextures::Get(const RoundedRectShape& shape, float* alpha) {
  const bool outlined = shape.outlineWidth > 0 && shape.outline.a > 0;
  // Translucent shapes keep their alpha in the pixels: the software renderer blends with an alpha
  // modulation at a quarter of its plain speed. A fading shape is the rarer case, so it pays instead.
  *alpha = 1;
  if (shape.width <= 0 || shape.height <= 0 || (shape.fill.a <= 0 && !outlined)) return nullptr;
  RoundedRectShape drawn = shape;
  if (!outlined) drawn.outlineWidth = 0;
  const std::string svg = Svg(drawn);
  if (auto it = entries_.find(svg); it != entries_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* surface = rw ? ToArgb(IMG_LoadSizedSVG_RW(rw, shape.width, shape.height)) : nullptr;
  if (rw) SDL_RWclose(rw);
  SDL_Texture* texture = surface ? MakeTexture(renderer_, surface) : nullptr;
  TexturePixels pixels = texture && keepPixels_ ? TexturePixels::From(surface) : TexturePixels{};
  if (surface) SDL_FreeSurface(surface);
  if (!texture) {
    if (!reported_) Log::Error(std::string("Cannot draw a rounded rectangle: ") + SDL_GetError());
    reported_ = true;
    return nullptr;
  }
  ++created_;
  entries_[svg] = {texture, frame_, std::move(pixels)};
  return texture;
}

const TexturePixels* ShapeTextures::Pixels(SDL_Texture* texture) const {
  for (const auto& [key, entry] : entries_) {
    if (entry.texture == texture) return entry.pixels.width > 0 ? &entry.pixels : nullptr;
  }
  return nullptr;
}

void ShapeTextures::EndFrame() {
  ++frame_;
  std::erase_if(entries_, [&](auto& item) {
    if (frame_ - item.second.lastUsed <= kKeepFrames) return false;
    SDL_DestroyTexture(item.second.texture);
    return true;
  });
}

}  // namespace eng
