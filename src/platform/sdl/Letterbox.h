#pragma once
// The design canvas (1920x1080, origin bottom left) fitted into a window of any shape: scaled to fit
// whole and centred, with bars on the two longer sides. The same fit converts pointer positions back,
// so a touch lands where the player sees it.
#include "platform/core/Math.h"

namespace eng {

struct Letterbox {
  // The canvas inside the window, in window units (origin top left, y down).
  float x = 0, y = 0;
  float scale = 1;  // window units per design pixel
  float width() const;
  float height() const;

  static Letterbox Fit(float windowWidth, float windowHeight);

  // A window point (top-left origin) to design pixels (bottom-left origin). Points in the bars map
  // outside 0..1920 x 0..1080, so they hit nothing.
  Vec2 WindowToDesign(Vec2 window) const;
  Vec2 DesignToWindow(Vec2 design) const;
};

}  // namespace eng
