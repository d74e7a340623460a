#pragma once
// A round's own choices for keys and one switch: the doors, the answers, the people, the pieces of
// talk, a slider's moves. The round hands over what can be chosen now, once a frame while it takes
// input; the cursor lends it the keys for the frame (the menu's focus leaves them alone, see
// FocusNavigator.h), keeps to the same choice while the list changes (the nearest one when that
// choice has gone), moves with the arrows when the round lets it, steps by itself in switch play,
// and presses the choice on Space or Enter (the controller's A button).
#include <functional>
#include <vector>

#include "platform/core/World.h"
#include "platform/gfx/Rect.h"

namespace eng {

struct Choice {
  const void* id = nullptr;  // the same for the same thing from frame to frame
  Rect box;                  // on the screen, design pixels
  std::function<void()> press;
};

class ChoiceCursor {
 public:
  // arrowsMove: the arrows move the cursor (rounds whose arrows are moves of their own say false).
  void Update(World& world, std::vector<Choice> choices, bool arrowsMove = true);
  // The choice under the cursor, after the last Update; null when there was none.
  const Choice* current() const;
  // Leaves the cursor on the choice with that id, if the last Update had one.
  void MoveTo(const void* id);

 private:
  int Find(const void* id) const;
  int Nearest(Vec2 point) const;

  std::vector<Choice> choices_;
  const void* currentId_ = nullptr;
  Vec2 lastCenter_;
  double lastStep_ = -1;
};

}  // namespace eng
