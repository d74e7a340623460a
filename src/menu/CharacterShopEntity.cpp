/*
 * Runs one skin's entry in the shop: it shows what the player can do with the skin and carries out
 * buying, selling and wearing. Awake fills the labels and starts a repeating refresh, in which
 * Owned reads the skin store and the wallet and sets the controls to match. Buy and Sell change
 * coins and skin in one preference transaction and then call Owned at once, so the entry does not
 * wait for the next refresh. A sale passes through a timed question first, which fading out,
 * losing focus or the refresh can withdraw.
 */
#include "menu/CharacterShopEntity.h"

#include "menu/MenuNames.h"
#include "names/GameNames.h"
#include "profile/SkinManager.h"
#include "profile/Wallet.h"
#include "platform/core/Log.h"
#include "platform/gfx/Animator.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/PrefKeys.h"
#include "services/AudioPlayer.h"
#include "services/GPGSIds.h"
#include "services/GooglePlayServices.h"
#include "platform/i18n/Marks.h"

namespace {

constexpr double kRefreshSeconds = 0.5;

SkinManager* Skins(eng::World& world) {
  SkinManager* skins = world.FindComponent<SkinManager>(names::kWalletServicePath);
  if (!skins) eng::Log::Warning("No SkinManager at /WalletService: the shop entry cannot tell what is owned");
  return skins;
}

// Without a skin store the answer is 0, the default skin, so its entry is the one that appears
// worn.
int EquippedSkin(eng::World& world) {
  SkinManager* skins = Skins(world);
  return skins ? skins->GetEquippedSkin() : 0;
}

// Accepts a null holder, so callers can pass the result of a failed child lookup; what names the
// label in the warning.
void SetLabel(eng::Object* holder, const std::string& text, const char* what) {
  eng::Text* label = holder ? holder->GetComponent<eng::Text>() : nullptr;
  if (!label) {
    eng::Log::Warning(std::string("Shop entry has no ") + what + " label");
    return;
  }
  label->SetText(text);
}

void SetShown(const eng::Ref<eng::Object>& object, bool shown) {
  if (eng::Object* o = object.get()) o->SetActive(shown);
}

}  // namespace

CharacterShopEntity::CharacterShopEntity() {
  // Registered in the constructor, so the message can be received from the moment the component
  // exists. The message's flag means hidden, not visible.
  Receive(names::kFadeState, std::function<void(bool)>([this](bool hidden) { FadeState(hidden); }));
}

void CharacterShopEntity::Awake() {
  animator = object().GetComponent<eng::Animator>();
  if (eng::Text* t = title.get()) t->SetText(skinName);
  eng::Button* sell = sellBtn.get();
  SetLabel(sell && sell->object().childCount() > 1 ? sell->object().GetChild(1) : nullptr, std::to_string(sellPrice),
           "sell-price");
  SetLabel(notOwnedControls.size() > 1 ? notOwnedControls[1].get() : nullptr, std::to_string(buyPrice), "buy-price");
  if (sell) {
    // Keeps the button's normal picture before any question replaces it; SetSellLook puts it back
    // from here.
    if (eng::Image* image = sell->targetGraphic()) sellSprite_ = image->sprite;
  }
  CancelInvoke();
  // The first run comes at once and the rest every kRefreshSeconds. The question's time limit is
  // checked here too, so it can outlast kConfirmSeconds by up to about half a second.
  InvokeRepeating([this] {
    if (confirmingSale_ && world().time() >= confirmUntil_) CancelSale();
    Owned();
  }, 0, kRefreshSeconds);
  // The default skin cannot be sold.
  if (skinID == 0 && sell) sell->interactable = false;
  // An entry starts faded out. OnEnable or a later message brings it into view.
  FadeState(true);
  CheckMark();
}

void CharacterShopEntity::OnEnable() {
  // Only the entry of the worn skin goes on: it asks the menu to move the carousel to it and fades
  // itself in, so the shop opens at the skin in use.
  if (skinID != EquippedSkin(world())) return;
  // Told by message: the menu includes its entries, so an entry knows the menu only by its path.
  world().SendMessage(world().Find(names::kMainMenuCanvasPath), names::kCarouselGoTo,
                      eng::Ref<eng::Object>(&object()));
  FadeState(false);
}

void CharacterShopEntity::FadeState(bool hidden) {
  // A hidden entry must not keep a half-confirmed sale, or a single tap after its return would
  // sell.
  if (hidden) CancelSale();
  if (eng::Animator* a = animator.get()) a->SetBool(menu_names::kVisible, !hidden);
}

void CharacterShopEntity::Focus(bool focus) {
  if (!focus) CancelSale();
  if (eng::Text* t = title.get()) t->object().SetActive(focus);
}

void CharacterShopEntity::CheckMark() {
  eng::Object* mark = checkMark.get();
  if (!mark) return;
  mark->SetActive(false);
  mark->SetActive(skinID == EquippedSkin(world()));
}

// Refreshes the whole entry as well as giving the answer, so Buy, Sell and the timer call it for
// its effect. Without a skin store the skin counts as not owned.
bool CharacterShopEntity::Owned() {
  SkinManager* skins = Skins(world());
  const bool owned = skins && skins->SkinOwned(skinID);
  CheckMark();
  for (const auto& o : ownedControls) SetShown(o, owned);
  for (const auto& o : notOwnedControls) SetShown(o, !owned);
  const bool worn = owned && skinID == EquippedSkin(world());
  // Runs after the loop over ownedControls, which may have just shown the Wear button; in the
  // other order a worn skin could offer Wear again. For a skin not owned, the button is left as
  // the loops set it.
  if (eng::Button* wear = wearBtn.get(); wear && owned) wear->object().SetActive(!worn);
  SetShown(wornBadge, worn);
  ShowBuyState(owned);
  return owned;
}

void CharacterShopEntity::ShowBuyState(bool owned) {
  eng::Text* shortLine = coinsShort.get();
  // The line sits on a card of its own, shown and hidden with it.
  eng::Object* shortCard = shortLine ? shortLine->object().parent() : nullptr;
  if (owned) {
    if (shortCard) shortCard->SetActive(false);
    return;
  }
  Wallet* wallet = world().FindComponent<Wallet>(names::kWalletServicePath);
  const int coins = wallet ? wallet->GetCoins() : 0;
  // A balance equal to the price is enough. A missing wallet counts as not affordable, so Buy is
  // greyed then too.
  const bool affordable = wallet && coins >= buyPrice;
  eng::Object* buyObject = notOwnedControls.empty() ? nullptr : notOwnedControls[0].get();
  if (eng::Button* buy = buyObject ? buyObject->GetComponent<eng::Button>() : nullptr) {
    buy->interactable = affordable;
    if (eng::Image* image = buy->targetGraphic()) image->sprite = affordable ? greenBtn : redBtn;
  }
  if (shortLine && shortCard) {
    // Without a wallet nothing is known about the balance: say nothing rather than guess.
    shortCard->SetActive(wallet && !affordable);
    // With a price of 500 and 488 coins the line says 12 short. When the skin is affordable the
    // number is zero or less, but the card was hidden just above.
    shortLine->SetText(CoinsShortText(buyPrice - coins));
  }
}

eng::i18n::Entry CharacterShopEntity::CoinsShortText(int missing) {
  // TRANSLATORS: shop, under the Buy button when the wallet is short; 1 line, about 18 characters.
  return eng::i18n::TrPlural(NP_("%d coin short", "%d coins short"), missing);
}

// Buys the skin if the wallet can pay for it. RemoveCoins decides that by its result, so the
// purchase does not depend on how the button looked at the last refresh.
void CharacterShopEntity::Buy() {
  Wallet* wallet = world().FindComponent<Wallet>(names::kWalletServicePath);
  SkinManager* skins = Skins(world());
  bool bought = false;
  if (!wallet || !skins) {
    eng::Log::Warning("No wallet at /WalletService: nothing bought");
  } else {
    // The coins and the skin change together: a game killed half-way never takes one without the other.
    world().prefs().Transaction([&] {
      if (wallet->RemoveCoins(buyPrice)) {
        skins->BuySkin(skinID);
        bought = true;
      } else {
        eng::Log::Info("not enough money!");
      }
    });
  }
  // Runs after the transaction, so the controls show the stored result.
  Owned();
  if (bought) {
    world().SendMessage(world().Find(names::kToastPath), names::kToastCoins, eng::i18n::Tr(N_("%s is yours!"), eng::i18n::Lookup(skinName)).Shown());
  }
  UnlockAchievement(GPGSIds::achievement_fashion_collector.data());
  CheckAllSkinsUnlocked();
  if (AudioPlayer* player = world().FindComponent<AudioPlayer>(names::kAudioPlayerPath)) {
    player->PlayOnce(player->claim);
  }
}

void CharacterShopEntity::CheckAllSkinsUnlocked() {
  eng::Object* carousel = object().parent();
  const int entries = carousel ? carousel->childCount() : 1;
  // Starts at 1 because the default skin needs no purchase; a single stored 0, or a missing key,
  // ends the check.
  for (int i = 1; i < entries; ++i) {
    if (world().prefs().GetInt(keys::Skin(i), 0) == 0) return;
  }
  UnlockAchievement(GPGSIds::achievement_the_rich.data());
}

void CharacterShopEntity::UnlockAchievement(const char* id) {
  GooglePlayServices* services = world().FindComponent<GooglePlayServices>(names::kGooglePlayServicesPath);
  if (!services) {
    eng::Log::Warning(std::string("No /GooglePlayServices: ") + id + " not reported");
    return;
  }
  services->UnlockAchievement(id);
}

// Sells without asking; the question belongs to SellPressed, which calls this on the second tap.
// Both services are needed before anything changes, so a skin is not given up without its refund.
void CharacterShopEntity::Sell() {
  SkinManager* skins = Skins(world());
  Wallet* wallet = world().FindComponent<Wallet>(names::kWalletServicePath);
  if (!skins || !wallet) {
    eng::Log::Warning("No wallet at /WalletService: nothing sold");
    return;
  }
  world().prefs().Transaction([&] {
    skins->SellSkin(skinID);
    wallet->AddCoins(sellPrice);
  });
  Owned();
  world().SendMessage(world().Find(names::kToastPath), names::kToastCoins,
                      eng::i18n::TrPlural(NP_("Sold: +%d coin", "Sold: +%d coins"), sellPrice).Shown());
}

void CharacterShopEntity::SellPressed() {
  if (!confirmingSale_) {
    confirmingSale_ = true;
    // A first tap at 10 s leaves the question open until 14 s; the refresh withdraws it after
    // that.
    confirmUntil_ = world().time() + kConfirmSeconds;
    SetSellLook(true);
    return;
  }
  // Clears the question before selling, so the button has its normal label and picture back and
  // the next tap asks anew.
  CancelSale();
  Sell();
}

void CharacterShopEntity::CancelSale() {
  // Returns early when nothing is being asked, so callers can use it freely without resetting the
  // button's look each time.
  if (!confirmingSale_) return;
  confirmingSale_ = false;
  SetSellLook(false);
}

// Child 0 of the button carries the word; the price in child 1 stays the same in both looks.
void CharacterShopEntity::SetSellLook(bool asking) {
  eng::Button* sell = sellBtn.get();
  if (!sell) return;
  SetLabel(sell->object().childCount() > 0 ? sell->object().GetChild(0) : nullptr, asking ? kConfirmSale : N_("Sell"),
           "sell");
  if (eng::Image* image = sell->targetGraphic()) image->sprite = asking ? redBtn : sellSprite_;
}

// Puts the skin on, then swaps the two store animators by hiding storeC and showing storeI, plays
// the entry's own action and tells the menu to leave the carousel. The badge and tick follow at
// the next refresh.
void CharacterShopEntity::Use() {
  if (SkinManager* skins = Skins(world())) skins->EquipSkin(skinID);
  if (eng::Animator* c = storeC.get()) c->SetTrigger(menu_names::kHide);
  if (eng::Animator* i = storeI.get()) i->SetTrigger(menu_names::kShow);
  if (eng::Animator* a = animator.get()) a->SetTrigger(menu_names::kAction);
  world().SendMessage(world().Find(names::kMainMenuCanvasPath), names::kEnterCarousel, false);
}
