#pragma once
// The mini-game's instruction ("Shred the old news!"), shown over the top of the play area as the
// round starts. It leaves after a few seconds or at the player's first touch, click or key, and
// never holds the clock: the round runs underneath from its first frame. A mini-game whose round
// starts with something to read or tap under the usual place puts it elsewhere (InstructionPlace).
#include <string>

#include "platform/core/World.h"

// Where the pill stands: its top middle from the top middle of the screen and its size (design pixels).
// A text too wide for the pill is drawn smaller, down to minFontSize.
struct InstructionPlace {
  eng::Vec2 at{0, -175};
  eng::Vec2 size{1040, 116};
  int fontSize = 60;
  int minFontSize = 44;
};

namespace eng {
class Text;
}

class InstructionCaption : public eng::Component {
 public:
  static constexpr double kShownSeconds = 3.5;
  static constexpr const char* kShow = "show";

  eng::Ref<eng::Text> label;

  // An empty text shows nothing.
  void Show(const std::string& text, const InstructionPlace& place = {});
  void Hide();
  bool shown() const;

  void Update() override;

 private:
  double shownAt_ = 0;
};
