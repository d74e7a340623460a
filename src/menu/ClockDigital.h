#pragma once
// A clock label: the local time of day as hh:mm on the 24-hour clock, refreshed every frame.
#include <string>

#include "platform/core/World.h"

namespace eng {
class Text;
}

class ClockDigital : public eng::Component {
 public:
  // The label on the clock's own object, taken when the clock is created.
  eng::Ref<eng::Text> textClock;

  static std::string LeadingZero(int n);

  void Awake() override;
  void Update() override;
};
