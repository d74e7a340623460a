#pragma once
// The profile panel: four progress bars, each with a reward button worth 300 coins.
//
//   time played   whole minutes of "playtime_total", in steps of 60 from "time_last_claim"
//   games played  finished runs ("played_games_total"), in steps of 100 from "played_games_last_claim"
//   skins owned   owned skins of the shop's entries: offered once, when every skin is owned
//   achievements  completed achievements of the game service's list: offered once, when all are
//
// A time or games reward is available while the count is past the upper end of its step; each claim
// moves the step up by one, so overdue steps are claimed one at a time. The coins and the moved step
// are saved as one change, so a killed game never keeps one without the other. The skins and
// achievements rewards are recorded ("skins_reward_claimed", "ach_reward_claimed") the moment they
// are offered, so one not claimed before the panel next refreshes is gone for good.
//
// Every reward button holds its label on child 0 and its picture on child 1: lit, both are opaque
// and the button takes presses; dimmed, both are at half opacity and it does not. The panel keeps
// no state between refreshes: everything is read again from the store each time it is shown.
#include "platform/core/World.h"

namespace eng {
class Button;
class Slider;
class Text;
}  // namespace eng

class ProfileStats : public eng::Component {
 public:
  static constexpr int kReward = 300;
  static constexpr int kTimeStepMinutes = 60;
  static constexpr int kGamesStep = 100;
  // Below this much of filled bar the value label is hidden: it would not fit.
  static constexpr float kHideLabelBelow = 22;
  static constexpr float kLitAlpha = 1;
  static constexpr float kDimmedAlpha = 0.5f;

  // Fields in the order of the design, all supplied by the scene.
  eng::Ref<eng::Slider> skinsSlider;
  eng::Ref<eng::Slider> achiementsSlider;
  eng::Ref<eng::Slider> timeSlider;
  eng::Ref<eng::Slider> gamesSlider;
  eng::Ref<eng::Text> timeValue;
  eng::Ref<eng::Text> gamesValue;
  eng::Ref<eng::Text> skinsValue;
  eng::Ref<eng::Text> achiementsValue;
  eng::Ref<eng::Button> timeBtn;
  eng::Ref<eng::Button> gamesBtn;
  eng::Ref<eng::Button> skinsBtn;
  eng::Ref<eng::Button> achiementsBtn;
  eng::Ref<eng::Text> timeMax;
  eng::Ref<eng::Text> timeMin;
  eng::Ref<eng::Text> GamesMax;
  eng::Ref<eng::Text> GamesMin;
  // The carousel content: its children are the shop entries, numbered 0 to n - 1.
  eng::Ref<eng::Object> characterEntityParent;

  void RewardAvailable(eng::Object* button);
  void ClaimReward(eng::Object* button);

  void OnEnable() override;

 private:
  void Refresh();
  void UpdateTime();
  void UpdateGames();
  void UpdateSkins();
  void UpdateAchiements();
  // One stepped bar (time or games): its ends, its value and label, and whether the step is done.
  void UpdateStepBar(eng::Slider* slider, eng::Text* value, eng::Text* max, eng::Text* min, eng::Button* button,
                     int count, int last, int step);
  static void Dim(eng::Button* button);
  static void SetLook(eng::Object& button, float alpha);
};
