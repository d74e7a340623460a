#pragma once
// The parts of one newspaper of the pile, wired by its template so the controller never walks the
// tree to find them.
#include "platform/core/Component.h"

namespace eng {
class Animator;
class Collider;
class Object;
class Text;
}  // namespace eng

class Newspaper : public eng::Component {
 public:
  eng::Ref<eng::Object> sheet;        // the picture; carries the collider that picking hits
  eng::Ref<eng::Animator> animator;   // "shred", "save", "lose_save"
  eng::Ref<eng::Collider> collider;   // removed once the paper has been handled
  eng::Ref<eng::Text> yearLabel;
  eng::Ref<eng::Object> rightMark;    // shown on the paper once it is judged
  eng::Ref<eng::Object> wrongMark;
};
