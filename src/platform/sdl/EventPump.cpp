/*
 * Drains SDL's event queue and turns each event into a call on Input, a call on Display, or a flag
 * its owner reads later. Handle does the sorting: positions pass through the window's letterbox,
 * finger ids through a table of slots, and keyboard keys and controller buttons both end in
 * PushKey. Input and Display are borrowed by pointer, so both must outlive the pump. The quit flag
 * stays set once raised, while a redraw request lasts until TakeRedrawRequest collects it.
 */
#include "platform/sdl/EventPump.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/sdl/Display.h"
#include "platform/sdl/KeyNames.h"

namespace eng {
namespace {

// A lifted finger's slot is marked free rather than erased, because erasing it would shift the
// number of each finger after it while those are still down.
constexpr int64_t kFreeSlot = -1;

}  // namespace

std::optional<std::string> KeyNameForControllerButton(int button) {
  switch (button) {
    // Not "up" and "down": in a round those are the tester's win and fail keys.
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return "pad up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "pad down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "right";
    case SDL_CONTROLLER_BUTTON_A: return "return";
    case SDL_CONTROLLER_BUTTON_B: return "escape";
    default: return std::nullopt;
  }
}

// Controllers only where there is a window: off screen nothing is plugged in, and the start stays
// as quick as it was. Controllers already plugged in announce themselves as added.
EventPump::EventPump(Input& input, Display& display) : input_(&input), display_(&display) {
  // Leaving here keeps controllerSystem_ false, so the destructor does not quit a subsystem this
  // object never started.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  controllerSystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!controllerSystem_) Log::Warning(std::string("Game controllers are not available: ") + SDL_GetError());
}

EventPump::~EventPump() {
  // Handles are closed before the subsystem quits, since they belong to it.
  for (void* c : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
  if (controllerSystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// SDL's added event carries a device index, which shifts as devices come and go; the removed event
// carries the lasting instance id. The two must not be mixed up.
void EventPump::ControllerAdded(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  // Opening it again would raise SDL's reference count and store the handle twice, while
  // ControllerRemoved closes it just once.
  if (SDL_GameControllerFromInstanceID(id)) return;  // open already
  if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) controllers_.push_back(c);
}

void EventPump::ControllerRemoved(int32_t instanceId) {
  SDL_GameController* c = SDL_GameControllerFromInstanceID(instanceId);
  if (!c) return;
  // Taken off the list before closing, so the destructor cannot close the same handle again.
  std::erase(controllers_, static_cast<void*>(c));
  SDL_GameControllerClose(c);
}

void EventPump::Pump() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
}

// Ids 501 and 502 going down get 0 and 1. When 501 lifts, the table holds {-1, 502}, so a new
// finger 503 takes 0 and 502 keeps 1. An unknown id that is not touching down gets -1 and no slot.
int EventPump::FingerNumber(int64_t sdlFinger, bool touching) {
  auto it = std::find(fingers_.begin(), fingers_.end(), sdlFinger);
  if (it != fingers_.end()) return static_cast<int>(it - fingers_.begin());
  if (!touching) return -1;
  it = std::find(fingers_.begin(), fingers_.end(), kFreeSlot);
  if (it != fingers_.end()) {
    *it = sdlFinger;
    return static_cast<int>(it - fingers_.begin());
  }
  fingers_.push_back(sdlFinger);
  return static_cast<int>(fingers_.size()) - 1;
}

void EventPump::ReleaseFinger(int64_t sdlFinger) {
  std::replace(fingers_.begin(), fingers_.end(), sdlFinger, kFreeSlot);
}

void EventPump::Handle(const SDL_Event& event) {
  const Letterbox box = display_->windowLetterbox();
  const Vec2 window = display_->windowSize();
  switch (event.type) {
    case SDL_QUIT:
      quitRequested_ = true;
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives touch positions as fractions of the window, so they are scaled first: 0.5 across
      // a window 1280 wide is 640. Mouse positions are in window units already.
      const Vec2 at = box.WindowToDesign({event.tfinger.x * window.x, event.tfinger.y * window.y});
      const int finger = FingerNumber(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
      if (finger < 0) break;  // a finger that went down before the window saw it
      if (event.type == SDL_FINGERDOWN) input_->PushFingerDown(finger, at);
      if (event.type == SDL_FINGERMOTION) input_->PushFingerMove(finger, at);
      if (event.type == SDL_FINGERUP) {
        input_->PushFingerUp(finger, at);
        // The slot is freed only after the lift was pushed under its number.
        ReleaseFinger(event.tfinger.fingerId);
      }
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL also reports touches as mouse events under this id; letting them through would deliver
      // each touch twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      input_->PushMouseButton(event.type == SDL_MOUSEBUTTONDOWN,
                              box.WindowToDesign({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      input_->PushMouseMove(box.WindowToDesign({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}));
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key counts as one press, however long SDL repeats it.
      if (event.key.repeat) break;
      // F11 is kept from the game on press and release alike, and toggles only on the press.
      if (event.key.keysym.scancode == SDL_SCANCODE_F11) {
        if (event.type == SDL_KEYDOWN) display_->ToggleFullscreen();
        break;
      }
      if (auto name = KeyNameForScancode(event.key.keysym.scancode)) input_->PushKey(*name, event.type == SDL_KEYDOWN);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      ControllerAdded(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      ControllerRemoved(event.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (auto name = KeyNameForControllerButton(event.cbutton.button)) {
        input_->PushKey(*name, event.type == SDL_CONTROLLERBUTTONDOWN);
      }
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input_->PushFocus(true);
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_->PushFocus(false);
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          // Only a flag is set, so a burst of resize events in one Pump asks for a single redraw.
          redrawRequested_ = true;
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

}  // namespace eng
