#pragma once
// The one way the game builds UI in code: the menu, the run's screens and the mini-game scenes all
// use it, so every box, picture, label and button is made with the same argument order:
//
//   name, parent, what it shows (sprite, text...), position, size[, anchor]
//
// Positions are design pixels from the anchor point of the parent's box (its centre unless an anchor
// is given); the box's pivot is the anchor, so a box anchored top-right is placed by its top-right
// corner.
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace eng {

class Button;
class Image;
class Sprite;
using SpriteRef = std::shared_ptr<const Sprite>;

namespace anchor {
inline constexpr Vec2 kCentre{0.5f, 0.5f};
inline constexpr Vec2 kTop{0.5f, 1};
inline constexpr Vec2 kBottom{0.5f, 0};
inline constexpr Vec2 kTopLeft{0, 1};
inline constexpr Vec2 kTopRight{1, 1};
inline constexpr Vec2 kLeft{0, 0.5f};
inline constexpr Vec2 kRight{1, 0.5f};
}  // namespace anchor

class UiBuilder {
 public:
  explicit UiBuilder(World& world) : world_(world) {}

  World& world() const { return world_; }

  Object& Box(const std::string& name, Object& parent, Vec2 position, Vec2 size, Vec2 anchor = anchor::kCentre);
  // A box over the whole parent.
  Object& Stretch(const std::string& name, Object& parent);

  // Decoration: keeps the picture's proportions and lets touches through.
  Image& Picture(const std::string& name, Object& parent, SpriteRef sprite, Vec2 position, Vec2 size,
                 Vec2 anchor = anchor::kCentre);
  Image& Picture(const std::string& name, Object& parent, const std::string& spritePath, Vec2 position, Vec2 size,
                 Vec2 anchor = anchor::kCentre);

  Text& Label(const std::string& name, Object& parent, std::string text, int fontSize, Color color, Vec2 position,
              Vec2 size, bool bold = true, TextAlign align = TextAlign::Center);

  // A flat rounded card in the game's outline style; lets touches through.
  Image& Card(const std::string& name, Object& parent, Color color, Vec2 position, Vec2 size,
             Vec2 anchor = anchor::kCentre);

  // A picture that can be pressed (the pressed picture may be empty).
  eng::Button& Button(const std::string& name, Object& parent, SpriteRef sprite, SpriteRef pressed, Vec2 position,
                 Vec2 size, Vec2 anchor = anchor::kCentre);
  // A button with one centred word.
  eng::Button& Pill(const std::string& name, Object& parent, SpriteRef sprite, SpriteRef pressed,
                    const std::string& text, int fontSize, Vec2 position, Vec2 size);

  // Shrinks the object while a finger is on it, so a tap answers within its frame even on a button
  // without a pressed picture.
  static void SinkWhilePressed(Object& object, float scale = 0.93f);

 private:
  World& world_;
};

}  // namespace eng
