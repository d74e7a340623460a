#pragma once
// One thing the autoplayer does with its finger, planned frame by frame: a tap or a drag. Each
// frame's events go out through AutoplayHands, the same path a player's device takes (the SDL event
// queue in the game, the test driver's input in tests), and reach the game in the next frame, as a
// real touch would.
//
//   tap    down now, up two frames later, then one quiet frame (as a script's tap)
//   drag   down, one move per frame along a straight line, up at the end
#include <functional>
#include <vector>

#include "platform/core/Math.h"

namespace autoplay {

enum class FingerPhase { Down, Move, Up };

// Where the autoplayer's hands act. Positions are design pixels (1920x1080, origin bottom left).
struct AutoplayHands {
  std::function<void(int finger, FingerPhase phase, eng::Vec2 design)> finger;
};

class Gesture {
 public:
  struct Event {
    FingerPhase phase = FingerPhase::Down;
    eng::Vec2 position;
  };
  using Frame = std::vector<Event>;

  static Gesture Tap(eng::Vec2 at);
  // moveFrames at least 1.
  static Gesture Drag(eng::Vec2 from, eng::Vec2 to, int moveFrames);

  // Sends the events of the next frame; false once every frame has been played.
  bool PlayFrame(const AutoplayHands& hands);
  bool done() const { return next_ >= frames_.size(); }

 private:
  std::vector<Frame> frames_;
  size_t next_ = 0;
};

}  // namespace autoplay
