#pragma once
// This frame's input, built from queued events at the start of each frame. The SDL layer and the test
// driver queue the same events, so scripted and real input take one path.
//
// Positions are screen pixels of the design canvas (1920x1080), origin at the bottom left.
// As on a phone, a touch is also the primary pointer; the mouse acts as a finger too (finger id -1),
// so every gesture can be played with a mouse. Each finger, key or button changes edge (down/up) at
// most once per frame: a later edge waits for the next frame, so a quick tap is never lost. A touch
// reports where it went down in the frame it begins: a move queued behind the down waits for the
// next frame (as Moved), so a quick flick keeps its start point. A held-back event holds back the
// events queued after it too, so every event keeps its order.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  static constexpr int kMouseFinger = -1;

  // Event intake.
  void PushFingerDown(int finger, Vec2 position);
  void PushFingerMove(int finger, Vec2 position);
  void PushFingerUp(int finger, Vec2 position);
  void PushFingerCancel(int finger);
  void PushMouseButton(bool down, Vec2 position);  // the primary (left) button
  void PushMouseMove(Vec2 position);
  void PushKey(const std::string& name, bool down);
  void PushFocus(bool gained);

  // Turns queued events into this frame's state.
  void BeginFrame();

  // This frame's state.
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
  const std::vector<Touch>& touches() const { return touches_; }
  bool GetMouseButton(int button) const { return button == 0 && pointerHeld_; }
  bool GetMouseButtonDown(int button) const { return button == 0 && pointerDown_; }
  bool GetMouseButtonUp(int button) const { return button == 0 && pointerUp_; }
  Vec2 mousePosition() const { return pointerPosition_; }
  bool GetKey(const std::string& name) const { return held_.contains(name); }
  bool GetKeyDown(const std::string& name) const { return pressed_.contains(name); }
  bool GetKeyUp(const std::string& name) const { return released_.contains(name); }
  std::optional<bool> focusChange() const { return focusChange_; }

  // A screen drawn over the game (an advert, a service screen) holds the keys while it shows, so a
  // back press meant for it does not also reach the menu or the round below. It still counts as
  // held in the frame it lets go, whichever of them updates first.
  void HoldKeys(const void* holder) { keyHolders_.insert(holder); }
  void LetKeysGo(const void* holder) { keysLetGo_ |= keyHolders_.erase(holder) > 0; }
  bool keysHeldAbove() const { return !keyHolders_.empty() || keysLetGo_; }
  bool hasPendingEvents() const { return !queue_.empty(); }

 private:
  enum class Kind { FingerDown, FingerMove, FingerUp, FingerCancel, MouseDown, MouseUp, MouseMove, KeyDown, KeyUp, Focus };
  struct Event {
    Kind kind;
    int finger = 0;
    Vec2 position;
    std::string key;
    bool flag = false;
  };

  Touch* FindTouch(int finger);
  // The steps of BeginFrame, in order. ApplyQueuedEvents stops at the first event that waits for the
  // next frame and returns how many it applied; WaitsForNextFrame notes the edges it lets through.
  void ForgetLastFrame();
  size_t ApplyQueuedEvents();
  bool WaitsForNextFrame(const Event& e, std::set<int>& fingerEdges, std::set<std::string>& keyEdges);
  void Apply(const Event& e);
  void UpdatePrimaryPointer();
  static int FingerOf(const Event& e);

  std::vector<Event> queue_;
  std::vector<Touch> touches_;
  std::set<std::string> held_, pressed_, released_;
  bool mouseHeld_ = false;
  Vec2 mousePosition_;
  bool pointerHeld_ = false, pointerDown_ = false, pointerUp_ = false;
  Vec2 pointerPosition_;
  std::optional<bool> focusChange_;
  std::set<const void*> keyHolders_;
  bool keysLetGo_ = false;
};

}  // namespace eng
