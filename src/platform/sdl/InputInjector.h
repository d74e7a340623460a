#pragma once
// Puts touches, mouse presses and keys into SDL's event queue as a device sends them, from
// positions in design pixels (1920x1080, origin bottom left) mapped through the window's
// letterbox. The script runner and the autoplayer play through it, so what they do takes the path
// a player's input takes: the event pump, the letterbox, the input layer's own touch/mouse mapping.
#include <cstdint>
#include <string>

#include "platform/core/Math.h"

namespace eng {

class Display;

class InputInjector {
 public:
  enum class Phase { Down, Move, Up };
  // The touch device the events come from; SDL's own devices have other ids.
  static constexpr int64_t kTouchDevice = 1;

  explicit InputInjector(const Display& display) : display_(&display) {}

  void Finger(int finger, Phase phase, Vec2 design) const;
  void Mouse(bool down, Vec2 design) const;
  // A key by the game's name ("left", "escape"); an unknown name sends nothing.
  void Key(const std::string& name, bool down) const;

 private:
  const Display* display_;
};

}  // namespace eng
