/*
 * Plans a touch as a list of frames, which PlayFrame sends one per call; an empty frame sends
 * nothing but still takes its turn.
 */
#include "app/autoplay/Gesture.h"

#include <algorithm>

namespace autoplay {
namespace {

constexpr int kFinger = 0;

Gesture::Event Finger(FingerPhase phase, eng::Vec2 at) { return {phase, at}; }

}  // namespace

Gesture Gesture::Tap(eng::Vec2 at) {
  Gesture g;
  g.frames_ = {{Finger(FingerPhase::Down, at)}, {}, {Finger(FingerPhase::Up, at)}, {}};
  return g;
}

Gesture Gesture::Drag(eng::Vec2 from, eng::Vec2 to, int moveFrames) {
  Gesture g;
  const int moves = std::max(moveFrames, 1);
  g.frames_.push_back({Finger(FingerPhase::Down, from)});
  for (int i = 1; i <= moves; ++i) {
    // Starts at 1 / moves and ends at 1: from x 100 to 200 in 4 moves gives 125, 150, 175 and 200,
    // so the finger lifts where it last moved.
    const float t = static_cast<float>(i) / static_cast<float>(moves);
    g.frames_.push_back({Finger(FingerPhase::Move, from + (to - from) * t)});
  }
  g.frames_.push_back({Finger(FingerPhase::Up, to)});
  return g;
}

bool Gesture::PlayFrame(const AutoplayHands& hands) {
  if (done()) return false;
  for (const Event& event : frames_[next_]) {
    if (hands.finger) hands.finger(kFinger, event.phase, event.position);
  }
  ++next_;
  return true;
}

}  // namespace autoplay
