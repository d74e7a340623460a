/*
 * Builds UI objects under a given parent, each with a RectTransform and the components its kind
 * needs. Box() does the placing for Picture(), Label(), Card() and Button(), and Pill() joins a
 * Button() with a Label(). The returned references let the caller adjust what was built.
 */
#include "platform/ui/UiBuilder.h"

#include <algorithm>
#include <utility>

#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerDownTrigger.h"
#include "platform/ui/RectTransform.h"

namespace eng {

namespace {
constexpr float kOutlineWidth = 6;
// Both insets are totals for two sides: a 300x100 pill gets a 240x70 label. With the lift of 4
// that leaves 11 pixels above it and 19 below.
constexpr float kLabelInsetX = 60;
constexpr float kLabelInsetY = 30;
constexpr float kLabelLift = 4;  // the pill art's shade sits at its bottom edge
constexpr Color kCardOutline = Color::Hex(0x2B2D42);
constexpr Color kPillLabel = Color::Hex(0xFFFFFF);
}  // namespace

Object& UiBuilder::Box(const std::string& name, Object& parent, Vec2 position, Vec2 size, Vec2 anchor) {
  Object& o = world_.CreateObject(name, &parent);
  // One point serves as both anchors and the pivot, so the box never stretches and size is its
  // whole size. At the top-right anchor {1, 1}, position {-20, -10} puts its top-right corner 20
  // left of and 10 below the parent's.
  o.AddComponent<RectTransform>().Set(anchor, anchor, anchor, position, size);
  return o;
}

Object& UiBuilder::Stretch(const std::string& name, Object& parent) {
  Object& o = world_.CreateObject(name, &parent);
  o.AddComponent<RectTransform>().Stretch();
  return o;
}

Image& UiBuilder::Picture(const std::string& name, Object& parent, SpriteRef sprite, Vec2 position, Vec2 size,
                          Vec2 anchor) {
  Image& image = Box(name, parent, position, size, anchor).AddComponent<Image>();
  image.sprite = std::move(sprite);
  image.preserveAspect = true;
  image.raycastTarget = false;
  return image;
}

Image& UiBuilder::Picture(const std::string& name, Object& parent, const std::string& spritePath, Vec2 position,
                          Vec2 size, Vec2 anchor) {
  return Picture(name, parent, Sprite::Load(spritePath), position, size, anchor);
}

Text& UiBuilder::Label(const std::string& name, Object& parent, std::string text, int fontSize, Color color,
                       Vec2 position, Vec2 size, bool bold, TextAlign align) {
  Text& label = Box(name, parent, position, size).AddComponent<Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.color = color;
  label.bold = bold;
  label.alignment = align;
  return label;
}

Image& UiBuilder::Card(const std::string& name, Object& parent, Color color, Vec2 position, Vec2 size, Vec2 anchor) {
  Image& image = Box(name, parent, position, size, anchor).AddComponent<Image>();
  image.color = color;
  // Half the shorter side rounds the ends fully: a 400x80 card gets a radius of 40.
  image.cornerRadius = std::min(size.x, size.y) / 2;
  image.outlineWidth = kOutlineWidth;
  image.outlineColor = kCardOutline;
  image.raycastTarget = false;
  return image;
}

Button& UiBuilder::Button(const std::string& name, Object& parent, SpriteRef sprite, SpriteRef pressed,
                          Vec2 position, Vec2 size, Vec2 anchor) {
  Object& o = Box(name, parent, position, size, anchor);
  o.AddComponent<Image>().sprite = std::move(sprite);
  // Inside the class, plain Button names the method, so the component type needs its namespace.
  eng::Button& button = o.AddComponent<eng::Button>();
  button.pressedSprite = std::move(pressed);
  return button;
}

Button& UiBuilder::Pill(const std::string& name, Object& parent, SpriteRef sprite, SpriteRef pressed,
                        const std::string& text, int fontSize, Vec2 position, Vec2 size) {
  eng::Button& button = Button(name, parent, std::move(sprite), std::move(pressed), position, size);
  Label("Label", button.object(), text, fontSize, kPillLabel, {0, kLabelLift},
        {size.x - kLabelInsetX, size.y - kLabelInsetY});
  return button;
}

// Scaling works about the pivot and carries to the children, so a label shrinks with its button.
// Release sets the scale to 1 outright, so use this on objects that rest at that scale.
void UiBuilder::SinkWhilePressed(Object& object, float scale) {
  auto& trigger = object.AddComponent<PointerDownTrigger>();
  // The callbacks outlive this call, so they hold a Ref by value and test it each time before
  // touching the object.
  Ref<Object> self(&object);
  trigger.onPointerDown.push_back([self, scale] {
    if (Object* o = self.get()) o->localScale = {scale, scale, 1};
  });
  trigger.onPointerUp.push_back([self] {
    if (Object* o = self.get()) o->localScale = {1, 1, 1};
  });
}

}  // namespace eng
