#pragma once
// Lays its shown children with RectTransforms side by side, left to right, each as wide as its own
// width (or sharing the inner width equally with childControlWidth), spacing between them, inside
// padding. Children are anchored to the group's left edge; childAlignment picks their vertical
// place, and their horizontal place when they do not fill the group. fitContent sizes the group's own
// width to its children. Layout runs every LateUpdate and on Canvas::ForceUpdateCanvases.
#include <vector>

#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace eng {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class HorizontalLayoutGroup : public Component {
 public:
  HorizontalLayoutGroup();
  ~HorizontalLayoutGroup() override;

  float spacing = 0;
  Padding padding;
  bool childControlWidth = false;
  bool fitContent = false;
  TextAlign childAlignment = TextAlign::Left;

  void Layout();
  void LateUpdate() override { Layout(); }

  // Every live group, for Canvas::ForceUpdateCanvases.
  static const std::vector<HorizontalLayoutGroup*>& All();

 private:
  bool warned_ = false;
};

}  // namespace eng
