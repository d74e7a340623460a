#pragma once
// Turns SDL's events into the game's input: touches and the mouse in design pixels through the
// letterbox, keys by the game's names, focus changes. Scripted events arrive through SDL's queue
// too, so they take this same path.
//
// Game controllers (SDL's game controller API) are opened as they are plugged in and closed as they
// go; their d-pad arrives as "left", "right", "pad up" and "pad down" (the menu's focus takes those
// as the arrows; a round never sees its tester's "up" and "down" keys from a controller), A as
// "return" (press) and B as "escape" (back), so a controller plays everything the keyboard does.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

union SDL_Event;

namespace eng {

class Display;
class Input;

// The game's key name for a game controller button (SDL_GameControllerButton), or nullopt.
std::optional<std::string> KeyNameForControllerButton(int button);

class EventPump {
 public:
  EventPump(Input& input, Display& display);
  ~EventPump();
  EventPump(const EventPump&) = delete;
  EventPump& operator=(const EventPump&) = delete;

  // Handles every queued event.
  void Pump();
  void Handle(const SDL_Event& event);
  bool quitRequested() const { return quitRequested_; }
  // Whether the window was shown, uncovered or resized since the last call: what it shows must be
  // drawn afresh, even if the game did not change.
  bool TakeRedrawRequest() { return std::exchange(redrawRequested_, false); }

 private:
  // Fingers are numbered from 0 in the order they touch, as a phone numbers them; SDL's own ids
  // are large and differ per device.
  int FingerNumber(int64_t sdlFinger, bool touching);
  void ReleaseFinger(int64_t sdlFinger);
  void ControllerAdded(int deviceIndex);
  void ControllerRemoved(int32_t instanceId);

  Input* input_;
  Display* display_;
  std::vector<int64_t> fingers_;  // index: the game's finger number; -1: free
  std::vector<void*> controllers_;  // SDL_GameController handles, open while plugged in
  bool controllerSystem_ = false;
  bool quitRequested_ = false;
  bool redrawRequested_ = false;
};

}  // namespace eng
