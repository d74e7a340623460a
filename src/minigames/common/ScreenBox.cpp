/*
 * Reduces an object's collider to a local centre and half extents, then carries the four corners
 * through the object's transform and the main camera to get an upright screen rectangle. The
 * collider kinds are tried in a fixed order and the first one found decides the box.
 */
#include "minigames/common/ScreenBox.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/gfx/BoxCollider.h"
#include "platform/gfx/BoxCollider2D.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/CircleCollider2D.h"

namespace {

std::optional<eng::Rect> BoxThrough(const eng::Camera& camera, const eng::Object& thing, eng::Vec2 centre, eng::Vec2 half) {
  const std::array<eng::Vec2, 4> corners = {{{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}};
  // Starts inside out, so the first corner sets both ends and the others can only widen the box.
  eng::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (const eng::Vec2 c : corners) {
    const eng::Vec3 world = thing.TransformPoint({centre.x + c.x * half.x, centre.y + c.y * half.y, 0});
    const eng::Vec3 screen = camera.WorldToScreenPoint(world);
    lo = {std::min(lo.x, screen.x), std::min(lo.y, screen.y)};
    hi = {std::max(hi.x, screen.x), std::max(hi.y, screen.y)};
  }
  return eng::Rect::MinMax(lo, hi);
}

}  // namespace

std::optional<eng::Rect> ScreenBoxOf(const eng::Object& thing) {
  const eng::Camera* camera = eng::Camera::main(thing.world());
  if (!camera) return std::nullopt;
  if (const auto* box = thing.GetComponent<eng::BoxCollider2D>()) return BoxThrough(*camera, thing, box->offset, box->size * 0.5f);
  if (const auto* circle = thing.GetComponent<eng::CircleCollider2D>()) {
    const eng::Vec3 scale = thing.lossyScale();
    // The radius follows the larger scale; undo the local scale so the corners land on the circle.
    const float r = circle->radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
    // Radius 0.5 at scale (2, 1) gives r = 1 and half (0.5, 1), which the transform stretches to 1
    // by 1. A zero scale yields 0 instead of dividing by it.
    const eng::Vec2 half{scale.x != 0 ? r / std::fabs(scale.x) : 0, scale.y != 0 ? r / std::fabs(scale.y) : 0};
    return BoxThrough(*camera, thing, circle->offset, half);
  }
  if (const auto* box = thing.GetComponent<eng::BoxCollider>()) {
    // Depth is dropped: the corners lie at local z 0, whatever center.z and size.z hold.
    return BoxThrough(*camera, thing, {box->center.x, box->center.y}, {box->size.x / 2, box->size.y / 2});
  }
  return std::nullopt;
}
