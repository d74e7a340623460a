#pragma once
// The parts of one page of the paper, wired by its template so the controller never walks the tree.
// The root is the page: it carries the collider a touch hits and the animator of "turn" and "rip";
// the front and back pictures hang below it on hinges at the spine, which the clips fold.
#include "platform/core/Component.h"

namespace eng {
class Animator;
class Collider;
class SpriteRenderer;
}  // namespace eng

class PageText;

class NewspaperPage : public eng::Component {
 public:
  eng::Ref<eng::SpriteRenderer> front;  // the front picture
  eng::Ref<eng::SpriteRenderer> back;   // the back picture, shown once the page is turned
  eng::Ref<PageText> frontText;
  eng::Ref<PageText> backText;
  eng::Ref<eng::Collider> collider;  // removed when the page is turned or ripped
  eng::Ref<eng::Animator> animator;  // "turn", "rip"
};
