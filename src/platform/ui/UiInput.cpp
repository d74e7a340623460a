/*
 * Updates the canvases before routing input, so touches meet current layout.
 */
#include "platform/ui/UiInput.h"

#include "platform/ui/Canvas.h"

namespace eng {

void UiInput::LateUpdate() {
  Canvas::ForceUpdateCanvases(world());
  system.Process();
}

}  // namespace eng
