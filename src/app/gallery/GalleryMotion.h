#pragma once
// Keeps the gallery alive while nobody touches it: the fill samples sweep round, and the confetti
// bursts again every few seconds.
#include "platform/core/World.h"
#include "platform/core/Ref.h"

namespace eng {
class Image;
class ParticleSystem;
}  // namespace eng

class GalleryMotion : public eng::Component {
 public:
  static constexpr float kFillSeconds = 3.0f;
  static constexpr double kBurstSeconds = 4.0;

  eng::Ref<eng::Image> radialFill, barFill;
  eng::Ref<eng::ParticleSystem> confetti;

  void Start() override;
  void Update() override;
};
