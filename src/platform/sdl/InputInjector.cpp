/*
 * Turns design positions and key names into SDL events and pushes them onto the queue. It keeps no
 * record of what is held down, so the caller must pair each press with its release. The display is
 * asked for its letterbox on each touch or mouse call, so no mapping is stored here.
 */
#include "platform/sdl/InputInjector.h"

#include <SDL.h>

#include <cmath>

#include "platform/sdl/Display.h"
#include "platform/sdl/KeyNames.h"

namespace eng {

void InputInjector::Finger(int finger, Phase phase, Vec2 design) const {
  const Vec2 window = display_->windowLetterbox().DesignToWindow(design);
  const Vec2 size = display_->windowSize();
  SDL_Event event{};
  event.type = phase == Phase::Down ? SDL_FINGERDOWN : phase == Phase::Up ? SDL_FINGERUP : SDL_FINGERMOTION;
  event.tfinger.touchId = kTouchDevice;
  event.tfinger.fingerId = finger;
  // SDL carries finger positions as fractions of the window, unlike mouse positions: x 480 in a
  // window 960 wide is sent as 0.5.
  event.tfinger.x = window.x / size.x;
  event.tfinger.y = window.y / size.y;
  event.tfinger.pressure = phase == Phase::Up ? 0 : 1;
  SDL_PushEvent(&event);
}

void InputInjector::Mouse(bool down, Vec2 design) const {
  const Vec2 window = display_->windowLetterbox().DesignToWindow(design);
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.which = 0;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  event.button.x = static_cast<Sint32>(std::lround(window.x));
  event.button.y = static_cast<Sint32>(std::lround(window.y));
  SDL_PushEvent(&event);
}

void InputInjector::Key(const std::string& name, bool down) const {
  const auto scancode = ScancodeForKeyName(name);
  if (!scancode) return;
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = static_cast<SDL_Scancode>(*scancode);
  // The keycode depends on the current keyboard layout, so it is looked up from the scancode.
  event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
  SDL_PushEvent(&event);
}

}  // namespace eng
