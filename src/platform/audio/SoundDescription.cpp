/*
 * Builds the moving values of a sound description and tells whether a value moves at all. The
 * factories share Approach to fill in the fields and then replace the shape, while the With
 * functions return changed copies, so calls chain: Linear(200, 100, 0.5).WithReleaseFall(0.3)
 * keeps its glide and adds the fall.
 */
#include "platform/audio/SoundDescription.h"

namespace eng {

Motion Motion::Approach(double from, double to, double seconds) {
  Motion m(from);
  m.shape = Shape::Approach;
  m.to = to;
  m.seconds = seconds;
  return m;
}

Motion Motion::Linear(double from, double to, double seconds) {
  Motion m = Approach(from, to, seconds);
  m.shape = Shape::Linear;
  return m;
}

Motion Motion::Exponential(double from, double to, double seconds) {
  Motion m = Approach(from, to, seconds);
  m.shape = Shape::Exponential;
  return m;
}

Motion Motion::Arch(double from, double to, double seconds) {
  Motion m = Approach(from, to, seconds);
  m.shape = Shape::Arch;
  return m;
}

Motion Motion::FollowEnvelope(double from, double to) {
  Motion m = Approach(from, to, 0.0);
  m.shape = Shape::FollowEnvelope;
  return m;
}

Motion Motion::WithWobble(double hz, double depth, double delaySeconds, double rampSeconds) const {
  Motion m = *this;
  m.wobbleHz = hz;
  m.wobbleDepth = depth;
  m.wobbleDelaySeconds = delaySeconds;
  m.wobbleRampSeconds = rampSeconds;
  return m;
}

Motion Motion::WithReleaseFall(double fraction) const {
  Motion m = *this;
  m.releaseFall = fraction;
  return m;
}

// Equal ends count as held, so Linear(440, 440, 1) does not move. A wobble needs both depth and
// rate, but a release fall counts even on a Hold shape.
bool Motion::Moves() const {
  const bool shapeMoves = shape != Shape::Hold && from != to;
  return shapeMoves || (wobbleDepth != 0.0 && wobbleHz > 0.0) || releaseFall != 0.0;
}

}  // namespace eng
