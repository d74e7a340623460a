#pragma once
// Where keyboard focus goes next among boxes on the screen (design pixels, origin bottom left): the
// nearest box in an arrow's direction, and the order Tab walks them in.
#include <vector>

#include "platform/gfx/Rect.h"

namespace eng::focus {

// The box nearest to boxes[from] in direction (a unit arrow: {1, 0} is right, {0, 1} up): a box
// straight ahead beats a nearer one off to the side. -1 when none lies that way (or from is -1).
int NearestInDirection(const std::vector<Rect>& boxes, int from, Vec2 direction);

// Indices in reading order: rows from the top of the screen down, each row left to right. Boxes
// whose centres are less than a row's height apart share a row.
std::vector<int> ReadingOrder(const std::vector<Rect>& boxes);

}  // namespace eng::focus
