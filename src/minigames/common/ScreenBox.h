#pragma once
// Where a thing of the round's world shows on the screen, for the keys' and the switch's focus ring:
// the box round its collider's corners through the main camera, in design pixels (origin bottom left).
#include <optional>

#include "platform/core/World.h"
#include "platform/gfx/Rect.h"

// Nothing when the object has no box or circle collider or the scene no camera.
std::optional<eng::Rect> ScreenBoxOf(const eng::Object& thing);
