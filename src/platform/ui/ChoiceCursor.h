#pragma once
// A round's own choices for keys and one switch: the doors, the answers, the people, the pieces of
// talk, a slider's moves. The round hands over what can be chosen now, once a frame while it takes
// input; the cursor lends it the keys for the frame (the menu's focus leaves them alone, see
// FocusNavigator.h), keeps to the same choice while the list changes (the nearest one when that
// choice has gone), steps through the choices in reading order, steps by itself in switch play, and
// presses the choice on Space or Enter (the controller's A button).
//
// The up and down arrows never move it: in a round they are the tester's win and fail keys.
#include <functional>
#include <vector>

#include "platform/core/World.h"
#include "platform/gfx/Rect.h"

namespace eng {

class Input;

struct Choice {
  const void* id = nullptr;  // the same for the same thing from frame to frame
  Rect box;                  // on the screen, design pixels
  std::function<void()> press;
};

// The keys that step the cursor. Tab and Shift+Tab always step to the next and previous choice.
enum class CursorSteps {
  Tab,         // only Tab: the round's left and right are moves of its own
  LeftRight,   // left and right step too
  TabOrSpace,  // Space steps too and only Enter presses (left and right move the chosen slider)
};

// The order the cursor steps in: reading order (rows from the top, each left to right), or the
// order the round hands the choices over in (a scan that must reach some of them first). In a given
// order the switch's scan sweeps: each choice shown once, the first not shown yet next, so choices
// that come and go are all reached; a new sweep starts when every one has been shown.
enum class CursorOrder { Reading, Given };

class ChoiceCursor {
 public:
  CursorOrder order = CursorOrder::Reading;

  void Update(World& world, std::vector<Choice> choices, CursorSteps steps = CursorSteps::LeftRight);
  // The choice under the cursor, after the last Update; null when there was none.
  const Choice* current() const;
  // Leaves the cursor on the choice with that id, if the last Update had one.
  void MoveTo(const void* id);

 private:
  int Find(const void* id) const;
  int Nearest(Vec2 point) const;
  // -1, 0 or 1: where this frame's keys move the cursor in reading order.
  static int KeyStep(const Input& in, CursorSteps steps, bool ringShown);
  // The next choice of the sweep (a new sweep when every one has been shown), marked shown.
  int NextInSweep(int current);

  std::vector<Choice> choices_;
  const void* currentId_ = nullptr;
  Vec2 lastCenter_;
  int lastPlace_ = 0;  // the current choice's place in the order
  std::vector<const void*> swept_;  // shown in this sweep (a given order's scan)
  double lastStep_ = -1;
};

}  // namespace eng
