/*
 * Builds the basic objects of a scene in the kit's world. The builders each create an object, add
 * its components and return the new component by reference, so the caller can adjust it further or
 * parent more objects to it. The two conversions at the end touch no scene state and share one
 * pixel-to-unit scale.
 */
#include "minigames/common/SceneKit.h"

#include "platform/gfx/Camera.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

constexpr float kPixelsPerUnit = 100;
constexpr float kCameraDepth = -10;
// With the camera at z -10 this puts the painting 60 units in front of it.
constexpr float kBackgroundDepth = 50;
constexpr int kBackgroundOrder = -100;

}  // namespace

eng::Camera& SceneKit::Camera(eng::Color background) {
  eng::Object& o = world().CreateObject("Main Camera");
  o.localPosition = {0, 0, kCameraDepth};
  auto& camera = o.AddComponent<eng::Camera>();
  camera.background = background;
  return camera;
}

eng::SpriteRenderer& SceneKit::Background(const std::string& sprite) {
  return Sprite("Background", nullptr, sprite, {0, 0, kBackgroundDepth}, 1, kBackgroundOrder);
}

eng::SpriteRenderer& SceneKit::Sprite(const std::string& name, eng::Object* parent, const std::string& sprite,
                                      eng::Vec3 localPosition, float scale, int sortingOrder) {
  eng::Object& o = world().CreateObject(name, parent);
  o.localPosition = localPosition;
  o.localScale = {scale, scale, 1};
  auto& renderer = o.AddComponent<eng::SpriteRenderer>();
  renderer.sprite = eng::Sprite::Load(sprite);
  renderer.sortingOrder = sortingOrder;
  return renderer;
}

eng::Canvas& SceneKit::Canvas(const std::string& name, int sortingOrder) {
  eng::Object& o = world().CreateObject(name);
  o.AddComponent<eng::RectTransform>();
  auto& canvas = o.AddComponent<eng::Canvas>();
  canvas.sortingOrder = sortingOrder;
  return canvas;
}




// Depth is dropped, and y keeps its sign: world (-4.7, 1.74) becomes canvas (-470, 174).
eng::Vec2 SceneKit::CanvasPoint(eng::Vec3 world) { return {world.x * kPixelsPerUnit, world.y * kPixelsPerUnit}; }

// For a 420x450 sprite, the rectangle at (60, 46) sized 300x404 gives x = 60 + 150 - 210 = 0 and y
// = 225 - 248 = -23 pixels, so (0, -0.23).
eng::Vec2 SceneKit::SpriteRectCentre(eng::Vec2 spriteSize, float x, float y, float width, float height) {
  // SVG y grows downwards; the world's grows upwards.
  return {(x + width / 2 - spriteSize.x / 2) / kPixelsPerUnit, (spriteSize.y / 2 - (y + height / 2)) / kPixelsPerUnit};
}
