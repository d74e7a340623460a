#pragma once
// A picture in a UI box: the sprite stretched over the box (or fitted, with preserveAspect); with no
// sprite, a rectangle of color with rounded corners and an optional outline.
//
// The renderer draws activeSprite() in drawColor(): controls such as Button change overrideSprite and
// tint for their pressed and disabled looks without touching the scene's own sprite and colour.
#include "platform/core/World.h"
#include "platform/gfx/Sprite.h"

namespace eng {

enum class FillMethod { None, Horizontal, Radial360 };

class Image : public Component {
 public:
  // Outlines are dark ink unless told otherwise, as labels are (Text::kDefaultColor).
  static constexpr Color kDefaultOutline = Color::Hex(0x2B2D42);

  SpriteRef sprite;
  Color color;
  float fillAmount = 1;  // 0..1, used by the fill methods
  FillMethod fillMethod = FillMethod::None;
  bool fillClockwise = true;  // Radial360 starts at the top
  bool preserveAspect = false;
  float cornerRadius = 0;  // design pixels
  float outlineWidth = 0;  // design pixels
  Color outlineColor = kDefaultOutline;
  bool raycastTarget = true;

  SpriteRef overrideSprite;  // set by controls
  Color tint;                // set by controls, multiplies color

  SpriteRef activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
  Color drawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }
};

}  // namespace eng
