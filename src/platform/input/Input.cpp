/*
 * Input arrives as a queue of events and is turned into state once per frame by BeginFrame. It
 * first clears what lasted only for the previous frame, then applies events in order until one has
 * to wait, and last derives the pointer from the touches or the mouse. Pointer down and up come
 * from comparing held before and after, so they last one frame.
 */
#include "platform/input/Input.h"

#include <algorithm>

namespace eng {

void Input::PushFingerDown(int finger, Vec2 p) { queue_.push_back({Kind::FingerDown, finger, p}); }
void Input::PushFingerMove(int finger, Vec2 p) { queue_.push_back({Kind::FingerMove, finger, p}); }
void Input::PushFingerUp(int finger, Vec2 p) { queue_.push_back({Kind::FingerUp, finger, p}); }
void Input::PushFingerCancel(int finger) { queue_.push_back({Kind::FingerCancel, finger}); }
void Input::PushMouseButton(bool down, Vec2 p) { queue_.push_back({down ? Kind::MouseDown : Kind::MouseUp, 0, p}); }
void Input::PushMouseMove(Vec2 p) { queue_.push_back({Kind::MouseMove, 0, p}); }
void Input::PushKey(const std::string& name, bool down) {
  queue_.push_back({down ? Kind::KeyDown : Kind::KeyUp, 0, {}, name});
}
void Input::PushFocus(bool gained) { queue_.push_back({Kind::Focus, 0, {}, {}, gained}); }

Touch* Input::FindTouch(int finger) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == finger; });
  return it == touches_.end() ? nullptr : &*it;
}

void Input::BeginFrame() {
  ForgetLastFrame();
  const bool wasHeld = pointerHeld_;
  const size_t consumed = ApplyQueuedEvents();
  // Only the applied events leave the queue; the one that waited is first in line next frame.
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(consumed));

  UpdatePrimaryPointer();
  pointerDown_ = pointerHeld_ && !wasHeld;
  pointerUp_ = !pointerHeld_ && wasHeld;
}

void Input::ForgetLastFrame() {
  keysLetGo_ = false;
  // Ended and canceled touches stay in the list for the frame that reports them and go only here,
  // at the start of the next.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  pressed_.clear();
  released_.clear();
  focusChange_.reset();
}

size_t Input::ApplyQueuedEvents() {
  std::set<int> fingerEdges;
  std::set<std::string> keyEdges;
  size_t consumed = 0;
  for (; consumed < queue_.size(); ++consumed) {
    const Event& e = queue_[consumed];
    if (WaitsForNextFrame(e, fingerEdges, keyEdges)) break;
    Apply(e);
  }
  return consumed;
}

int Input::FingerOf(const Event& e) {
  // Mouse events are queued with finger 0, so they are mapped to their own id here to keep them
  // apart from a real finger 0.
  return (e.kind == Kind::MouseDown || e.kind == Kind::MouseUp || e.kind == Kind::MouseMove) ? kMouseFinger : e.finger;
}

bool Input::WaitsForNextFrame(const Event& e, std::set<int>& fingerEdges, std::set<std::string>& keyEdges) {
  const bool fingerEvent = e.kind == Kind::FingerDown || e.kind == Kind::FingerUp || e.kind == Kind::FingerCancel ||
                           e.kind == Kind::MouseDown || e.kind == Kind::MouseUp;
  const int finger = FingerOf(e);
  // The insert both tests and records the edge. A down and an up of one finger queued together
  // therefore take two frames, while different fingers can change in the same frame.
  if (fingerEvent && !fingerEdges.insert(finger).second) return true;  // second edge: next frame
  if (e.kind == Kind::FingerMove || e.kind == Kind::MouseMove) {
    const Touch* t = FindTouch(finger);
    // With down, move and up queued together, this frame applies the down alone; the next applies
    // both the move and the up, and the touch ends there.
    if (t && t->phase == TouchPhase::Began) return true;  // the frame it begins shows where it went down
  }
  // A repeated down of the same key waits too, although Apply will then find the key already held.
  return (e.kind == Kind::KeyDown || e.kind == Kind::KeyUp) && !keyEdges.insert(e.key).second;
}

void Input::Apply(const Event& e) {
  const int finger = FingerOf(e);
  switch (e.kind) {
    case Kind::FingerDown:
    case Kind::MouseDown: {
      if (e.kind == Kind::MouseDown) {
        mouseHeld_ = true;
        mousePosition_ = e.position;
      }
      if (Touch* t = FindTouch(finger)) {
        t->position = e.position;
      } else {
        touches_.push_back({finger, e.position, {}, TouchPhase::Began});
      }
      break;
    }
    case Kind::FingerMove:
    case Kind::MouseMove: {
      if (e.kind == Kind::MouseMove) mousePosition_ = e.position;
      if (Touch* t = FindTouch(finger)) {
        // Moves within a frame add up: from x 10 to 14 and then to 20 gives a delta of 10, not 6.
        t->deltaPosition = t->deltaPosition + (e.position - t->position);
        t->position = e.position;
        // Only a resting touch becomes Moved, so a move that follows an up in the same frame does
        // not hide its Ended phase.
        if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
      }
      break;
    }
    case Kind::FingerUp:
    case Kind::MouseUp: {
      if (e.kind == Kind::MouseUp) {
        mouseHeld_ = false;
        mousePosition_ = e.position;
      }
      if (Touch* t = FindTouch(finger)) {
        t->deltaPosition = t->deltaPosition + (e.position - t->position);
        t->position = e.position;
        t->phase = TouchPhase::Ended;
      }
      break;
    }
    case Kind::FingerCancel:
      if (Touch* t = FindTouch(finger)) t->phase = TouchPhase::Canceled;
      break;
    case Kind::KeyDown:
      // Key repeat sends further downs for a held key; only the first counts as pressed.
      if (held_.insert(e.key).second) pressed_.insert(e.key);
      break;
    case Kind::KeyUp:
      if (held_.erase(e.key) > 0) released_.insert(e.key);
      break;
    case Kind::Focus:
      focusChange_ = e.flag;
      break;
  }
}

void Input::UpdatePrimaryPointer() {
  // The first touch drives the pointer, as on a phone; with no touch, the mouse does.
  if (!touches_.empty()) {
    // New touches are added at the back and removal keeps the order, so the front one is the
    // oldest still listed. In the frame it ends it still gives the position, but no longer counts
    // as held.
    const Touch& t = touches_.front();
    pointerPosition_ = t.position;
    pointerHeld_ = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    return;
  }
  pointerPosition_ = mousePosition_;
  pointerHeld_ = mouseHeld_;
}

}  // namespace eng
