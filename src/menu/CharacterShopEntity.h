#pragma once
// One entry of the character shop: a child of the carousel's content object that shows one skin,
// its name and the controls that fit its state (buy while not owned; sell and wear while owned). It
// refreshes those controls every 0.5 s from the store and the balance, so a change of coins made
// anywhere reaches its buy button within half a second. Its animator has the flag "visible" (faded
// in or out) and the trigger "action" (played when the skin is put on).
//
// A Buy that cannot be afforded is greyed, and a line under it says how many coins are missing. A
// sale refunds only half the price, so the Sell button asks first: one tap turns it into N_("Sure?"),
// and only a second tap sells. The question goes away when the carousel moves to another entry, the
// shop closes, or after kConfirmSeconds.
//
// The shop's "all skins owned" check tests the keys of skins 1 .. n-1 for the n entries of the
// carousel, so the carousel must hold exactly the skins 0 .. n-1.
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/gfx/Sprite.h"
#include "platform/i18n/Marks.h"

namespace eng {
class Animator;
class Button;
class Text;
}  // namespace eng

class CharacterShopEntity : public eng::Component {
 public:
  // Scene data, in the order of the design.
  std::string skinName = "Unnamed buckethead";
  int skinID = 0;
  eng::Ref<eng::Text> title;
  std::vector<eng::Ref<eng::Object>> ownedControls;
  // Element 0 is the buy button, element 1 carries the buy-price label.
  std::vector<eng::Ref<eng::Object>> notOwnedControls;
  // Its second child (index 1) carries the sell-price label.
  eng::Ref<eng::Button> sellBtn;
  // The skin being worn offers no Wear; a badge says it is worn.
  eng::Ref<eng::Button> wearBtn;
  eng::Ref<eng::Object> wornBadge;
  eng::Ref<eng::Animator> storeC;
  eng::Ref<eng::Animator> storeI;
  int sellPrice = 250;
  int buyPrice = 500;
  eng::SpriteRef redBtn;
  eng::SpriteRef greenBtn;
  eng::Ref<eng::Object> checkMark;
  // Under Buy, on a card of its own (its parent): "12 coins short" while the balance is too small.
  eng::Ref<eng::Text> coinsShort;
  // Set by code: the animator on the entry's own object.
  eng::Ref<eng::Animator> animator;

  CharacterShopEntity();

  void FadeState(bool hidden);
  void Focus(bool focus);
  void Buy();
  void Sell();
  void Use();
  // The Sell button: the first tap asks, the second sells.
  void SellPressed();
  bool confirmingSale() const { return confirmingSale_; }
  void CancelSale();

  static constexpr double kConfirmSeconds = 4;
  static constexpr const char* kConfirmSale = N_("Sure?");
  // "12 coins short"; one coin is "1 coin short".
  static eng::i18n::Entry CoinsShortText(int missing);

  void Awake() override;
  void OnEnable() override;

 private:
  bool Owned();
  void CheckMark();
  void CheckAllSkinsUnlocked();
  void UnlockAchievement(const char* id);
  void ShowBuyState(bool owned);
  void SetSellLook(bool asking);

  eng::SpriteRef sellSprite_;
  bool confirmingSale_ = false;
  double confirmUntil_ = 0;
};
