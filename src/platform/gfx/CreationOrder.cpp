/*
 * The first stamp is 1; later calls give larger ones.
 */
#include "platform/gfx/CreationOrder.h"

namespace eng {

uint64_t NextCreationOrder() {
  static uint64_t next = 0;
  return ++next;
}

}  // namespace eng
