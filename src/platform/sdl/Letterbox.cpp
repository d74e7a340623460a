#include "platform/sdl/Letterbox.h"

#include <algorithm>

#include "platform/gfx/Screen.h"

namespace eng {

float Letterbox::width() const { return kDesignWidth * scale; }
float Letterbox::height() const { return kDesignHeight * scale; }

Letterbox Letterbox::Fit(float windowWidth, float windowHeight) {
  Letterbox box;
  if (windowWidth <= 0 || windowHeight <= 0) return box;  // a minimised window: keep the mapping usable
  const float byWidth = windowWidth / kDesignWidth, byHeight = windowHeight / kDesignHeight;
  box.scale = std::min(byWidth, byHeight);
  // The side that fits has no bar at all, not a rounding error's worth.
  box.x = byWidth <= byHeight ? 0 : (windowWidth - box.width()) * 0.5f;
  box.y = byHeight <= byWidth ? 0 : (windowHeight - box.height()) * 0.5f;
  return box;
}

Vec2 Letterbox::WindowToDesign(Vec2 window) const {
  return {(window.x - x) / scale, kDesignHeight - (window.y - y) / scale};
}

Vec2 Letterbox::DesignToWindow(Vec2 design) const {
  return {x + design.x * scale, y + (kDesignHeight - design.y) * scale};
}

}  // namespace eng
