#pragma once
// The orthographic view of the world. orthographicSize is half the view height in world units, so the
// default 5.4 makes one world unit 100 design pixels. The camera looks along +z from its object's
// position and does not turn: its object's rotation is ignored.
//
// Screen points are design pixels (1920x1080, origin bottom left); their z is the distance along the
// view from the camera. Viewport points run 0..1 across the screen.
#include "platform/core/World.h"
#include "platform/gfx/Ray.h"

namespace eng {

class Camera : public Component {
 public:
  // A pale sky behind whatever a scene does not paint.
  static constexpr Color kDefaultBackground = Color::Hex(0x8ECAE6);

  float orthographicSize = 5.4f;
  Color background = kDefaultBackground;
  bool isMain = true;

  // The first shown, enabled camera marked isMain (kept-alive objects first); nullptr when none.
  static Camera* main(World& world);

  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;
  // Starts at the camera's depth and runs along +z.
  Ray ScreenPointToRay(Vec2 screen) const;

  // World units per design pixel (a non-positive size falls back to the default, with one warning).
  float UnitsPerPixel() const;

 private:
  mutable bool warnedSize_ = false;
};

}  // namespace eng
