#pragma once
// The parts of one slider row of the mixing board, wired by the scene so the controller never walks
// the tree to find them.
#include "platform/core/Component.h"

namespace eng {
class Object;
class Text;
}  // namespace eng

class StudioFader : public eng::Component {
 public:
  eng::Ref<eng::Text> targetLabel;   // the number to set: "50", "100" or "150"
  eng::Ref<eng::Object> rightMark;   // shown once live when the slider is on its target
  eng::Ref<eng::Object> wrongMark;   // shown once live when it is not
};
