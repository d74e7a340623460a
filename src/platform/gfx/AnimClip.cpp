/*
 * Builds the tracks that clips are made of and measures how long a clip lasts. Each factory passes
 * the shared settings through one helper, which clamps the timing values and settles whose object
 * is meant, then adds the values of its own kind. Nothing is applied to an object here.
 */
#include "platform/gfx/AnimClip.h"

#include <algorithm>

#include "platform/core/Object.h"

namespace eng {
namespace {

// Records a null target as the animator's own object now, because a target destroyed later also
// reads as null and must not be mistaken for it. Negative times become 0.
AnimTrack Base(AnimTrack::Kind kind, Object* target, float duration, Ease ease, float delay) {
  AnimTrack t;
  t.kind = kind;
  t.target = target;
  t.ownObject = target == nullptr;
  t.duration = std::max(0.0f, duration);
  t.delay = std::max(0.0f, delay);
  t.ease = ease;
  return t;
}

}  // namespace

AnimTrack AnimTrack::Move(Object* target, Vec3 from, Vec3 to, float duration, Ease ease, float delay) {
  AnimTrack t = Base(Kind::Move, target, duration, ease, delay);
  t.from = from;
  t.to = to;
  return t;
}

AnimTrack AnimTrack::Scale(Object* target, Vec3 from, Vec3 to, float duration, Ease ease, float delay) {
  AnimTrack t = Base(Kind::Scale, target, duration, ease, delay);
  t.from = from;
  t.to = to;
  return t;
}

AnimTrack AnimTrack::Rotate(Object* target, float fromDegrees, float toDegrees, float duration, Ease ease, float delay) {
  AnimTrack t = Base(Kind::Rotate, target, duration, ease, delay);
  t.from = {fromDegrees, 0, 0};
  t.to = {toDegrees, 0, 0};
  return t;
}

AnimTrack AnimTrack::Fade(Object* target, float from, float to, float duration, Ease ease, float delay) {
  AnimTrack t = Base(Kind::Fade, target, duration, ease, delay);
  t.from = {from, 0, 0};
  t.to = {to, 0, 0};
  return t;
}

AnimTrack AnimTrack::Tint(Object* target, Color from, Color to, float duration, Ease ease, float delay) {
  AnimTrack t = Base(Kind::Tint, target, duration, ease, delay);
  t.fromColor = from;
  t.toColor = to;
  return t;
}

AnimTrack AnimTrack::SpriteSwap(Object* target, SpriteRef sprite, float delay) {
  AnimTrack t = Base(Kind::SpriteSwap, target, 0, Ease::Linear, delay);
  t.sprite = std::move(sprite);
  return t;
}

AnimTrack AnimTrack::Show(Object* target, bool show, float delay) {
  AnimTrack t = Base(Kind::Show, target, 0, Ease::Linear, delay);
  t.show = show;
  return t;
}

// Delays count: a track with delay 0.2 and duration 0.3 beside a swap at 0.4 gives 0.5. An empty
// clip lasts 0.
float AnimClip::duration() const {
  float end = 0;
  for (const AnimTrack& t : tracks) end = std::max(end, t.end());
  return end;
}

}  // namespace eng
