#pragma once
// One entry of the character shop: a child of the carousel's content object that shows one skin,
// its name and the controls that fit its state (buy while not owned; sell and wear while owned). It
// refreshes those controls every 0.5 s from the store and the balance, so a change of coins made
// anywhere reaches its buy button within half a second. Its animator has the flag "visible" (faded
// in or out) and the trigger "action" (played when the skin is put on).
//
// The shop's "all skins owned" check tests the keys of skins 1 .. n-1 for the n entries of the
// carousel, so the carousel must hold exactly the skins 0 .. n-1.
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/gfx/Sprite.h"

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
  // Set by code: the animator on the entry's own object.
  eng::Ref<eng::Animator> animator;

  CharacterShopEntity();

  void FadeState(bool hidden);
  void Focus(bool focus);
  void Buy();
  void Sell();
  void Use();

  void Awake() override;
  void OnEnable() override;

 private:
  bool Owned();
  void CheckMark();
  void CheckAllSkinsUnlocked();
  void UnlockAchievement(const char* id);
};
