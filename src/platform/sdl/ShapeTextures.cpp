#include "platform/sdl/ShapeTextures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/core/Log.h"

namespace eng {
namespace {

// A picture last used in frame 10 survives the end of frame 130 and goes at the end of frame 131.
constexpr int64_t kKeepFrames = 120;

std::string Hex(Color c) {
  // Exactly '#', six hex digits and the terminator; the clamp below keeps each channel to two
  // digits.
  char text[8];
  auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(c.r), channel(c.g), channel(c.b));
  return text;
}

// Opacities are rounded to 1/255 so a shape read back at the same look hits the cache.
float Quantise(float alpha) { return std::round(std::clamp(alpha, 0.0f, 1.0f) * 255) / 255; }

}  // namespace

ShapeTextures::~ShapeTextures() = default;

std::string ShapeTextures::Svg(const RoundedRectShape& shape) {
  const float w = static_cast<float>(shape.width), h = static_cast<float>(shape.height);
  const float stroke = std::clamp(shape.outlineWidth, 0.0f, std::min(w, h) / 2);
  // SVG centres a stroke on the path, so the rectangle moves in by half of it to keep the outer
  // edge on the bounds. With width 100, outline 4 and radius 10, the path starts at 2, is 96 wide
  // and has radius 8; the stroke then spans 0 to 100 with an outer radius of 10.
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

// The shape as Get makes it, or nullopt when it would not show.
std::optional<RoundedRectShape> ShapeTextures::Drawn(const RoundedRectShape& shape) {
  const bool outlined = shape.outlineWidth > 0 && shape.outline.a > 0;
  if (shape.width <= 0 || shape.height <= 0 || (shape.fill.a <= 0 && !outlined)) return std::nullopt;
  RoundedRectShape drawn = shape;
  if (!outlined) drawn.outlineWidth = 0;
  return drawn;
}

bool ShapeTextures::Holds(const RoundedRectShape& shape) const {
  const std::optional<RoundedRectShape> drawn = Drawn(shape);
  return !drawn || entries_.contains(Svg(*drawn));
}

Picture* ShapeTextures::Get(const RoundedRectShape& shape, float* alpha) {
  // Translucent shapes keep their alpha in the pixels: the software renderer blends with an alpha
  // modulation at a quarter of its plain speed. A fading shape is the rarer case, so it pays instead.
  *alpha = 1;
  const std::optional<RoundedRectShape> drawn = Drawn(shape);
  if (!drawn) return nullptr;
  const std::string svg = Svg(*drawn);
  if (auto it = entries_.find(svg); it != entries_.end()) {
    it->second.picture.lastUsed = frame_;
    return &it->second.picture;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, shape.width, shape.height) : nullptr;
  if (rw) SDL_RWclose(rw);
  Picture picture(renderer_, surface, keepPixels_);
  if (surface) SDL_FreeSurface(surface);
  if (picture.empty()) {
    if (!reported_) Log::Error(std::string("Cannot draw a rounded rectangle: ") + SDL_GetError());
    reported_ = true;
    return nullptr;
  }
  ++created_;
  picture.lastUsed = frame_;
  Entry& entry = entries_[svg];
  entry = {std::move(picture)};
  return &entry.picture;
}

size_t ShapeTextures::bytes() const {
  size_t total = 0;
  for (const auto& [key, entry] : entries_) total += entry.picture.bytes();

  return total;
}

void ShapeTextures::EndFrame(bool sceneChanged) {
  std::erase_if(entries_, [&](auto& item) {
    const int64_t unused = frame_ - item.second.picture.lastUsed;
    return unused > kKeepFrames || (sceneChanged && unused > 0);
  });
  // A shape that grows or fades is a new shape every frame: past the budget the oldest go.
  size_t held = bytes();
  // The total includes pictures drawn this frame, which are not candidates below, so it can stay
  // over budget.
  if (held > budget_) {
    std::vector<std::map<std::string, Entry>::iterator> order;
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->second.picture.lastUsed < frame_) order.push_back(it);
    }
    std::sort(order.begin(), order.end(), [](auto a, auto b) { return a->second.picture.lastUsed < b->second.picture.lastUsed; });
    for (auto it : order) {
      if (held <= budget_) break;
      held -= it->second.picture.bytes();
      entries_.erase(it);
    }
  }
  for (auto& [key, entry] : entries_) entry.picture.DropTextureUnusedSince(frame_ - 60);
  ++frame_;
}

}  // namespace eng
