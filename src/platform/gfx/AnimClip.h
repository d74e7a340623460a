#pragma once
// Small animation clips a scene attaches to animator parameters. A clip is a list of tracks played
// together from time 0; each track changes one thing on one object over time.
//
//   animator.OnTrigger("show", AnimClip{{AnimTrack::Scale(nullptr, {0, 0, 1}, {1, 1, 1}, 0.4f, Ease::OutBack)}});
//
// Target nullptr means the animator's own object. Move animates a RectTransform's anchoredPosition
// (design pixels) when the target has one, else its localPosition. Fade sets the alpha of the target's
// CanvasGroup if it has one, else of every SpriteRenderer, Image and Text on it. Before its delay a
// continuous track holds its start value; SpriteSwap and Show happen once, when their time comes.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/gfx/Ease.h"
#include "platform/gfx/Sprite.h"

namespace eng {

class Object;

struct AnimTrack {
  enum class Kind { Move, Scale, Rotate, Fade, Tint, SpriteSwap, Show };

  Kind kind = Kind::Move;
  Ref<Object> target;
  bool ownObject = true;  // target was nullptr: the animator's object
  Vec3 from, to;          // Move, Scale; Rotate and Fade use x
  Color fromColor, toColor;
  float duration = 0;
  float delay = 0;
  Ease ease = Ease::Linear;
  SpriteRef sprite;
  bool show = true;

  static AnimTrack Move(Object* target, Vec3 from, Vec3 to, float duration, Ease ease = Ease::Linear, float delay = 0);
  static AnimTrack Scale(Object* target, Vec3 from, Vec3 to, float duration, Ease ease = Ease::Linear, float delay = 0);
  static AnimTrack Rotate(Object* target, float fromDegrees, float toDegrees, float duration, Ease ease = Ease::Linear,
                          float delay = 0);
  static AnimTrack Fade(Object* target, float from, float to, float duration, Ease ease = Ease::Linear, float delay = 0);
  // The whole colour of the target's SpriteRenderer, Image or Text.
  static AnimTrack Tint(Object* target, Color from, Color to, float duration, Ease ease = Ease::Linear, float delay = 0);
  static AnimTrack SpriteSwap(Object* target, SpriteRef sprite, float delay = 0);
  static AnimTrack SpriteSwap(SpriteRef sprite, float delay = 0) { return SpriteSwap(nullptr, std::move(sprite), delay); }
  static AnimTrack Show(Object* target, bool show, float delay = 0);
  static AnimTrack Show(bool show, float delay = 0) { return Show(nullptr, show, delay); }

  float end() const { return delay + duration; }
};

struct AnimClip {
  std::vector<AnimTrack> tracks;
  bool loop = false;  // plays again from 0 until another clip on one of its targets replaces it

  float duration() const;  // the latest track end
};

}  // namespace eng
