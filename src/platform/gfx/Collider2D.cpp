/*
 * Stamps each 2D collider at construction, for ordering overlapping hits.
 */
#include "platform/gfx/Collider2D.h"

#include "platform/gfx/CreationOrder.h"

namespace eng {

Collider2D::Collider2D() : creationOrder_(NextCreationOrder()) {}

}  // namespace eng
