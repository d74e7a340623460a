#pragma once
// A control's touch target apart from its drawing: a clear box centred on the control takes its
// presses in place of the drawing, so a small picture can be pressed from a finger-sized box, or
// tiles drawn close together keep a safe gap between the boxes that take their presses.
#include "platform/core/World.h"

namespace eng {

class Image;

// Adds the box as the control's last child, named "HitArea"; the control's own image stops taking
// presses. Returns the box's image.
Image& SetHitArea(Object& control, Vec2 size);

}  // namespace eng
