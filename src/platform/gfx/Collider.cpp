/*
 * Stamps each 3D collider at construction, so distance ties can be broken.
 */
#include "platform/gfx/Collider.h"

#include "platform/gfx/CreationOrder.h"

namespace eng {

Collider::Collider() : creationOrder_(NextCreationOrder()) {}

}  // namespace eng
