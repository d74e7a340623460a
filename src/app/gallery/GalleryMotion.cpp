/*
 * Stateless motion: the confetti runs on a repeating timer and both fills are recomputed from
 * world time.
 */
#include "app/gallery/GalleryMotion.h"

#include <cmath>

#include "platform/gfx/ParticleSystem.h"
#include "platform/ui/Image.h"

void GalleryMotion::Start() {
  InvokeRepeating(
      [this] {
        if (confetti) confetti->Restart();
      },
      0.5, kBurstSeconds);
}

void GalleryMotion::Update() {
  const float t = static_cast<float>(std::fmod(world().time(), static_cast<double>(kFillSeconds))) / kFillSeconds;
  if (radialFill) radialFill->fillAmount = t;
  // With t at 0.25 the bar is half full, at 0.5 full, at 0.75 half again.
  if (barFill) barFill->fillAmount = 1 - std::fabs(2 * t - 1);  // fills, then empties
}
