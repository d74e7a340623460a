#pragma once
// The bubble over the "Free coins" buttons that says why they cannot be pressed yet. A press on a
// greyed button lands on the catcher under it (the greyed button lets touches through), which calls
// Explain; the bubble stays a few seconds.
#include <string>

#include "platform/core/World.h"
#include "platform/i18n/Marks.h"

class MenuManager;

namespace eng {
class Text;
class UiBuilder;
}  // namespace eng

class AdButtonHint : public eng::Component {
 public:
  static constexpr double kSeconds = 3;
  static constexpr const char* kNoAds = N_("No adverts can be shown right now. Sorry!");
  static constexpr const char* kLoading = N_("The advert is still loading. Try again in a moment!");
  static constexpr const char* kNextOnItsWay = N_("The next advert is on its way. Try again in a moment!");

  eng::Ref<eng::Object> bubble;
  eng::Ref<eng::Text> text;

  // The press on a greyed button: picks the reason and shows it. While nothing is ready yet the
  // press also goes to the ad wrapper, which logs that ads are not ready.
  void Explain();
  // Why the buttons are greyed now, in the player's words.
  std::string Reason() const;
};

// Puts a press catcher under every button of menu.rewardedAdBtns, so that a press on a greyed
// button says why it is greyed, and a bubble on the canvas that says it.
void ExplainRewardedAdButtons(eng::UiBuilder& ui, eng::Object& canvas, MenuManager& menu);
