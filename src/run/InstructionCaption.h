#pragma once
// The mini-game's instruction ("Shred the old news!"), shown over the top of the play area as the
// round starts. It leaves after a few seconds or at the player's first touch, click or key, and
// never holds the clock: the round runs underneath from its first frame.
#include <string>

#include "platform/core/World.h"

namespace eng {
class Text;
}

class InstructionCaption : public eng::Component {
 public:
  static constexpr double kShownSeconds = 3.5;
  static constexpr const char* kShow = "show";

  eng::Ref<eng::Text> label;

  // An empty text shows nothing.
  void Show(const std::string& text);
  void Hide();
  bool shown() const;

  void Update() override;

 private:
  double shownAt_ = 0;
};
