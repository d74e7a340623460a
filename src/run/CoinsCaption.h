#pragma once
// What the player reads of the coin count-up: "+9 coins". The count-up writes the number alone into
// its own label (tests and the results' timeline read that one); this shows it with its words.
#include "platform/core/World.h"

namespace eng {
class Text;
}

class CoinsCaption : public eng::Component {
 public:
  eng::Ref<eng::Text> count;  // the number alone, hidden
  eng::Ref<eng::Text> shown;

  void LateUpdate() override;
};
