#pragma once
// The main menu on /MainMenuCanvas: coin labels, the player's name and profile pictures, the mute
// switches, the tip, Play with its one-time practice suggestion, the leaderboard, achievement and
// rewarded-ad buttons, the terms of service, the closable panels with Back (also the Escape key and
// the phone's back key), the play-time counter, and the character shop's carousel.
//
// Carousel: every child of characterCarouselContent is a shop entry. The entry nearest the middle of
// the screen is drawn largest and focused. Distances are design pixels from the screen's vertical
// centre line (the main camera's centre line: the menu is a screen-space overlay at 1920x1080), so
// an entry 300 pixels away draws at (6.5 - 3) / 7 = 0.5. The scale pass runs whenever the content
// has moved, by a drag or by code, and every frame while the player browses. An entry asks to be
// brought into view with the message CarouselGoTo (its own object as the argument).
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/gfx/Sprite.h"

namespace eng {
class Animator;
class Button;
class Scrollbar;
class ScrollRect;
class Text;
}  // namespace eng

class MenuManager : public eng::Component {
 public:
  static constexpr float kLargestScale = 0.9f;
  static constexpr float kSmallestScale = 0.3f;
  static constexpr double kPlayTimeSeconds = 5;

  // Fields, in the order of the design; all but largestChar and carouselActive come from the scene.
  std::vector<eng::Ref<eng::Text>> currencyTexts;
  std::vector<eng::Ref<eng::Button>> rewardedAdBtns;
  eng::Ref<eng::Object> characterCarouselContent;
  eng::Ref<eng::Object> largestChar;
  // Its parent object carries the carousel's scroll view.
  eng::Ref<eng::Scrollbar> scrollbar;
  std::vector<eng::Ref<eng::Button>> profileButtons;
  std::vector<eng::Ref<eng::Text>> profileNameTexts;
  bool carouselActive = false;
  // Closed by Back in this order, one per press.
  std::vector<eng::Ref<eng::Object>> panels;
  eng::Ref<eng::Animator> storeI;
  eng::Ref<eng::Animator> storeC;
  std::vector<eng::Ref<eng::Button>> muteButtons;
  eng::SpriteRef muteTrue;
  eng::SpriteRef muteFalse;
  eng::Ref<eng::Object> globalManager;
  eng::Ref<eng::Text> tipOfTheWeekText;
  std::vector<std::string> tipsOfTheWeek;
  eng::Ref<eng::Object> practicePopUp;
  eng::Ref<eng::Text> practiceHeadline;
  // Greyed at the carousel's ends.
  eng::Ref<eng::Button> previousButton;
  eng::Ref<eng::Button> nextButton;
  // A setting: empty when content/settings.json has no acceptable address.
  std::string termsOfServiceUrl;

  MenuManager();

  void PressMainPlayBtn();
  void ButtonClickSound();
  void UpdateCurrencyTexts();
  void SetPlayerName();
  void MuteBtnClick();
  void TermsOfService();
  void ShowLeaderBoard();
  void ShowAchievements();
  void TriggerRewardedAd();
  void RewardedAdAvailable(bool available);
  void SetProfilePic(const eng::SpriteRef& profile, const eng::SpriteRef& profilePressed);
  void CharacterCarousel();
  void EnterCarousel(bool enter);
  void CarouselGoTo(eng::Object* target);
  void CarouselGoToEquipped();
  void CarouselGoToLargest();
  void CarouselNext(int direction);
  void Back();
  // The menu's Practice control: the practice choices, on any visit.
  void OpenPractice();
  void UpdateCarouselArrows();

  // The scale of an entry x design pixels from the centre line.
  static float CarouselScale(float x);

  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void UpdateMuteButtons();
  void TipOfTheWeek();
  void TimeTotal();
  eng::ScrollRect* CarouselScrollView() const;
  // Scrolls the carousel so target sits in the middle; false when there is nothing to scroll.
  bool SnapCarouselTo(eng::Object* target);
  float CentreLineDistance(const eng::Object& entry) const;

  eng::Vec2 lastContentPosition_{1e9f, 1e9f};
  bool wasDragging_ = false;
};
