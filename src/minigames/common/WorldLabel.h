#pragma once
// A screen canvas that labels a world object. It sits under the object it labels and, every frame
// before drawing, carries its boxes to where that object shows on screen, with the object's scale and
// sprite alpha (the turn comes with the tree). It sorts like the scene's own canvas, so it drops
// behind the pause screen with it. Canvases draw above the world, so a label gets an opaque box of
// its own and scenes keep it off places where world sprites should cover it.
#include "platform/core/World.h"

namespace eng {
class Canvas;
}

class WorldLabel : public eng::Component {
 public:
  eng::Ref<eng::Canvas> sortLike;
  eng::Vec2 offset;  // the label's centre from the labelled object's position, in its local units

  void Awake() override;
  void LateUpdate() override;

 private:
  void Follow();
};
