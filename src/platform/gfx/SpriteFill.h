#pragma once
// A meter drawn in the world: it shows how full something is by putting one of a row of pictures on
// the SpriteRenderer of its object, each picture a step fuller than the one before. A UI Image's fill
// draws only on a screen canvas, above the whole world; a meter that belongs to a world sprite (a
// ring round a figure) must sort with the world's sprites, so it is drawn as a sprite.
//
//   frames[0]        empty (may be null: nothing is drawn)
//   frames[n - 1]    full
// An amount shows the fullest step it has reached, so the meter never shows more than there is.
// Setting the amount swaps the picture only when the step changes: meters of a crowd are set every
// frame, and that must cost next to nothing.
#include <memory>
#include <vector>

#include "platform/core/World.h"
#include "platform/gfx/Sprite.h"

namespace eng {

class SpriteRenderer;

class SpriteFill : public Component {
 public:
  using Frames = std::vector<SpriteRef>;

  // Shared by every copy of a template, so a copy costs no list of its own.
  std::shared_ptr<const Frames> frames;

  float fillAmount() const { return fillAmount_; }
  // Clamps to 0..1 and shows the step reached.
  void SetFillAmount(float amount);
  // The step shown now: an index into frames, or -1 before the first amount or without frames.
  int shownStep() const { return shown_; }

 private:
  float fillAmount_ = 0;
  int shown_ = -1;
  Ref<SpriteRenderer> renderer_;
};

}  // namespace eng
