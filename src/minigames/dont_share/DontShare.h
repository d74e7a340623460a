#pragma once
// Don't share: one sensational headline and a control that shares it. Sharing loses; holding back
// until the clock runs out wins. The scene's share control calls Fail; time-up calls Win.
//
// Win and Fail report whatever calls them; the scene's controls are what must not report twice, so
// they are usable only from Init until the first report (they are made non-interactable then).
#include <string>
#include <vector>

#include "run/MiniGame.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class DontShare : public MiniGame {
 public:
  // Loss reason, a key of the teaching file.
  static constexpr const char* kShared = "shared";

  // Scene data.
  eng::Ref<eng::Text> headline;
  std::vector<std::string> headlines;
  // The controls bound to Win or Fail.
  std::vector<eng::Ref<eng::Button>> controls;

  void Init() override;
  void Fail() override;
  void Win() override;
  void TimeUp() override;
  bool WonByOutlasting() const override { return true; }

 private:
  // Click sound, the character leaves, the controls stop taking presses.
  void LeaveScene();
};
