#pragma once
// Turns touch movements into the four swipe operations of the mini-game on the same object.
//
// One reference point serves every finger, so two fingers at once mix their positions. While a finger
// moves, every stretch of more than SWIPE_THRESHOLD pixels along its dominant axis is one swipe and moves
// the reference point on; with detectSwipeOnlyAfterRelease only the lift-off is tested, so a whole drag
// gives at most one swipe. Comparisons are strict: exactly the threshold, or a perfect diagonal, is no
// swipe. The detector knows nothing of pausing or allowed input; the mini-game decides.
#include "platform/core/Math.h"
#include "platform/core/World.h"

class SwipeDetector : public eng::Component {
 public:
  bool detectSwipeOnlyAfterRelease = false;
  float SWIPE_THRESHOLD = 20;

  void Update() override;

 private:
  void checkSwipe();
  float verticalMove() const;
  float horizontalValMove() const;
  void OnSwipeUp();
  void OnSwipeDown();
  void OnSwipeLeft();
  void OnSwipeRight();

  // Screen pixels, origin bottom left, y up.
  eng::Vec2 fingerDown;
  eng::Vec2 fingerUp;  // where the touch began or the last swipe was recognised
};
