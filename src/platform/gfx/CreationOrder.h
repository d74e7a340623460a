#pragma once
// A process-wide counter that stamps drawables and colliders as they are made, so "later created
// wins" and "ties draw in creation order" have an answer the object tree alone cannot give.
#include <cstdint>

namespace eng {

uint64_t NextCreationOrder();

}  // namespace eng
