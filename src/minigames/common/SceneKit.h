#pragma once
// The pieces every mini-game scene is made of: the camera, the painted background, world sprites, the
// scene's own canvas and its boxes, pictures and labels. Positions on the canvas are design pixels
// from the screen's centre; world positions are units (100 design pixels each, the camera at the
// origin), so art placed by its SVG pixel coordinates lines up with the text drawn over it.
#include <string>

#include "names/GameNames.h"
#include "names/Palette.h"
#include "platform/core/World.h"
#include "platform/ui/UiBuilder.h"

namespace eng {
class Camera;
class Canvas;
class Image;
class SpriteRenderer;
class Text;
}  // namespace eng

// The UI builder with the world pieces of a mini-game scene.
class SceneKit : public eng::UiBuilder {
 public:
  explicit SceneKit(eng::World& world) : UiBuilder(world) {}

  // How most mini-game scenes begin: the camera and the painted background behind everything.
  void Scenery(const std::string& background) {
    Camera();
    Background(background);
  }
  // The mini-game's controller on /LocalManager, with its name and the time limit kept at an
  // illegal level.
  template <class Game>
  Game& Controller(const std::string& gameName, float timeLimit) {
    Game& game = world().CreateObject(names::kLocalManager).template AddComponent<Game>();
    game.gameName = gameName;
    game.timeLimit = timeLimit;
    return game;
  }

  // "Main Camera" looking at the origin with the default view (10.8 units high).
  eng::Camera& Camera(eng::Color background = palette::Sky);
  // A full-screen painting behind everything else.
  eng::SpriteRenderer& Background(const std::string& sprite);
  // A world sprite at a local position and uniform scale.
  eng::SpriteRenderer& Sprite(const std::string& name, eng::Object* parent, const std::string& sprite,
                              eng::Vec3 localPosition, float scale, int sortingOrder);

  // A screen canvas of the scene.
  eng::Canvas& Canvas(const std::string& name, int sortingOrder = 0);

  // Where a world point shows on a centred canvas (the scene's camera at the origin).
  static eng::Vec2 CanvasPoint(eng::Vec3 world);
  // Centre, in sprite-local units, of a rectangle given in a sprite's SVG pixels (origin top left).
  static eng::Vec2 SpriteRectCentre(eng::Vec2 spriteSize, float x, float y, float width, float height);
};
