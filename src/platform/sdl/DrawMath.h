#pragma once
// Small conversions the renderer's passes share (SdlRenderer*.cpp): colour channels to bytes, a box
// against the output, a point turned about another.
#include <SDL_pixels.h>
#include <SDL_rect.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"
#include "platform/gfx/Screen.h"
#include "platform/sdl/Letterbox.h"

namespace eng::draw {

inline constexpr float kDesignW = static_cast<float>(kDesignWidth);
inline constexpr float kDesignH = static_cast<float>(kDesignHeight);

inline Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
inline SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// Whether r comes within margin of the output's canvas: anything farther cannot show.
inline bool Meets(const SDL_FRect& r, const Letterbox& box, float margin) {
  return r.x + r.w + margin >= box.x && r.y + r.h + margin >= box.y && r.x - margin <= box.x + box.width() &&
         r.y - margin <= box.y + box.height();
}

inline SDL_FPoint Rotate(SDL_FPoint p, SDL_FPoint about, float degreesClockwise) {
  if (degreesClockwise == 0) return p;
  const float rad = degreesClockwise * static_cast<float>(M_PI) / 180;
  const float c = std::cos(rad), s = std::sin(rad);
  const float dx = p.x - about.x, dy = p.y - about.y;
  return {about.x + dx * c - dy * s, about.y + dx * s + dy * c};
}

}  // namespace eng::draw
