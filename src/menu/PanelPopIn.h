#pragma once
// Plays a pop-up's entrance each time its object is shown: the backdrop fades in and the card grows
// from a little smaller with a slight overshoot, so a panel never just appears.
#include "platform/core/World.h"

class PanelPopIn : public eng::Component {
 public:
  static constexpr float kSeconds = 0.35f;

  eng::Ref<eng::Object> card;

  void OnEnable() override;
};
