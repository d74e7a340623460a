/*
 * Reduces the world's touches to two points, the reference fingerUp and the latest position
 * fingerDown, and turns their distance into swipe calls. Update moves the points frame by frame,
 * checkSwipe picks the dominant axis and its direction, and the OnSwipe methods look up the
 * MiniGame at that moment and forward the call. Only a new touch or a recognised swipe moves the
 * reference, so slow movement adds up over frames.
 */
#include "run/SwipeDetector.h"

#include <cmath>

#include "platform/input/Input.h"
#include "run/MiniGame.h"

void SwipeDetector::Update() {
  for (const eng::Touch& touch : world().input().touches()) {
    if (touch.phase == eng::TouchPhase::Began) {
      // Both points start together, so a plain tap measures 0 on both axes. Otherwise the gap to
      // the previous touch could count as a swipe.
      fingerUp = touch.position;
      fingerDown = touch.position;
    }
    if (touch.phase == eng::TouchPhase::Moved && !detectSwipeOnlyAfterRelease) {
      fingerDown = touch.position;
      checkSwipe();
    }
    // Tests what is left since the reference last moved: with threshold 20, a drag recognised at
    // 25 pixels and lifted at 30 leaves 5 and gives no second swipe.
    if (touch.phase == eng::TouchPhase::Ended) {
      fingerDown = touch.position;
      checkSwipe();
    }
  }
}

void SwipeDetector::checkSwipe() {
  const float vertical = verticalMove();
  const float horizontal = horizontalValMove();
  // From (100, 100) to (110, 130) vertical is 30 and horizontal 10, so this is a swipe up. At
  // (125, 125) neither branch runs and the reference stays, so further movement can still decide.
  if (vertical > SWIPE_THRESHOLD && vertical > horizontal) {
    const float dy = fingerDown.y - fingerUp.y;
    if (dy > 0) {
      OnSwipeUp();
    } else if (dy < 0) {
      OnSwipeDown();
    }
    fingerUp = fingerDown;
  } else if (horizontal > SWIPE_THRESHOLD && horizontal > vertical) {
    const float dx = fingerDown.x - fingerUp.x;
    if (dx > 0) {
      OnSwipeRight();
    } else if (dx < 0) {
      OnSwipeLeft();
    }
    fingerUp = fingerDown;
  }
}

float SwipeDetector::verticalMove() const { return std::abs(fingerDown.y - fingerUp.y); }

float SwipeDetector::horizontalValMove() const { return std::abs(fingerDown.x - fingerUp.x); }

// Each swipe goes to the mini-game on this object; on any other object it has no receiver.
void SwipeDetector::OnSwipeUp() {
  if (auto* game = object().GetComponent<MiniGame>()) game->SwipeUp();
}

void SwipeDetector::OnSwipeDown() {
  if (auto* game = object().GetComponent<MiniGame>()) game->SwipeDown();
}

void SwipeDetector::OnSwipeLeft() {
  if (auto* game = object().GetComponent<MiniGame>()) game->SwipeLeft();
}

void SwipeDetector::OnSwipeRight() {
  if (auto* game = object().GetComponent<MiniGame>()) game->SwipeRight();
}
