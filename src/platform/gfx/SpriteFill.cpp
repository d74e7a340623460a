/*
 * Turns a fill amount into an index among the frames and puts that picture on the object's
 * SpriteRenderer.
 */
#include "platform/gfx/SpriteFill.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/SpriteRenderer.h"

namespace eng {
namespace {
// 0.7 of 20 steps is 14 steps, though 0.7f * 20 falls a hair short of it.
constexpr float kStepSlack = 1e-4f;
}  // namespace

void SpriteFill::SetFillAmount(float amount) {
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
  if (!frames || frames->empty()) return;
  const int last = static_cast<int>(frames->size()) - 1;
  // With 21 frames last is 20, so 0.74 gives 14.8 and shows step 14.
  const int step = std::min(last, static_cast<int>(std::floor(fillAmount_ * static_cast<float>(last) + kStepSlack)));
  if (step == shown_) return;
  if (!renderer_) renderer_ = object().GetComponent<SpriteRenderer>();
  SpriteRenderer* renderer = renderer_.get();
  if (!renderer) return;
  renderer->sprite = (*frames)[static_cast<size_t>(step)];
  // Recorded only after the swap, so a call that found no renderer is tried again next time.
  shown_ = step;
}

}  // namespace eng
