/*
 * Finds the main camera and converts points between screen, viewport and world. Conversions to and
 * from the world share UnitsPerPixel and the object's position, so the two directions mirror each
 * other; viewport points pass through screen points on the way.
 */
#include "platform/gfx/Camera.h"

#include "platform/core/Log.h"
#include "platform/gfx/SceneWalk.h"
#include "platform/gfx/Screen.h"

namespace eng {
namespace {

constexpr float kDefaultSize = 5.4f;
constexpr Vec2 kHalfScreen{kDesignWidth / 2.0f, kDesignHeight / 2.0f};

}  // namespace

Camera* Camera::main(World& world) {
  Camera* found = nullptr;
  WalkObjects(world, [&](Object& o) {
    // Once a camera is found, later visits leave it alone, so the first match in walk order wins.
    if (found) return false;
    for (Camera* c : o.GetComponents<Camera>()) {
      if (c->enabled() && c->isMain) {
        found = c;
        return false;
      }
    }
    return true;
  });
  return found;
}

float Camera::UnitsPerPixel() const {
  float size = orthographicSize;
  // The negated test also sends a NaN size to the fallback, which a plain "size <= 0" would let
  // through.
  if (!(size > 0)) {
    if (!warnedSize_) {
      warnedSize_ = true;
      Log::Warning("Camera on " + object().Path() + " has orthographicSize " + std::to_string(size) +
                   "; using 5.4");
    }
    size = kDefaultSize;
  }
  // The size is half the view height, hence the doubling: 5.4 gives 10.8 / 1080 = 0.01 units per
  // pixel.
  return 2 * size / kDesignHeight;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Vec3 eye = object().position();
  const float upp = UnitsPerPixel();
  // With the eye at x 0 and 0.01 units per pixel, screen x 1060 is 100 pixels right of centre, so
  // world x is 1.
  return {eye.x + (screen.x - kHalfScreen.x) * upp, eye.y + (screen.y - kHalfScreen.y) * upp, eye.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 eye = object().position();
  const float upp = UnitsPerPixel();
  return {kHalfScreen.x + (world.x - eye.x) / upp, kHalfScreen.y + (world.y - eye.y) / upp, world.z - eye.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
  return {viewport.x * kDesignWidth, viewport.y * kDesignHeight, viewport.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
  return {screen.x / kDesignWidth, screen.y / kDesignHeight, screen.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const { return ScreenToWorldPoint(ViewportToScreenPoint(viewport)); }

Vec3 Camera::WorldToViewportPoint(Vec3 world) const { return ScreenToViewportPoint(WorldToScreenPoint(world)); }

Ray Camera::ScreenPointToRay(Vec2 screen) const { return {ScreenToWorldPoint({screen.x, screen.y, 0}), {0, 0, 1}}; }

}  // namespace eng
