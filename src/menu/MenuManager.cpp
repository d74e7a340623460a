/*
 * Runs the menu once it is built: button handlers, shared labels and pictures, the Back key and
 * the character carousel. Other objects reach it through named messages registered in the
 * constructor, and it looks up the wallet, skins and audio player by path when it needs them.
 * Start connects to the change signals and fills in the first values. After that, LateUpdate turns
 * the row's position into entry sizes, and the largest entry, held in largestChar, decides the
 * focus, the arrows and where a drag settles.
 */
#include "menu/MenuManager.h"

#include <algorithm>
#include <cmath>

#include "menu/CharacterShopEntity.h"
#include "menu/MenuNames.h"
#include "menu/ScrollRectExtensions.h"
#include "names/GameNames.h"
#include "profile/SkinManager.h"
#include "profile/Wallet.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/gfx/Animator.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Screen.h"
#include "platform/input/Input.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "profile/PrefKeys.h"
#include "services/AudioPlayer.h"
#include "services/OpenInBrowser.h"
#include "platform/i18n/Marks.h"

namespace {

constexpr const char* kEmptyTipsText = N_("Check the date");
constexpr const char* kBackKey = "escape";
constexpr const char* kPracticeFirst = N_("Practice first?");
constexpr const char* kPractice = "Practice";
// The entry's parts shown only while browsing.
constexpr int kBrowseOnlyChild = 2;

// Gives null both for a null object and for one that is not a shop entry, so callers need one
// test.
CharacterShopEntity* EntryOf(eng::Object* o) { return o ? o->GetComponent<CharacterShopEntity>() : nullptr; }

}  // namespace

// Handlers are registered on construction, so they are in place before Start runs. The
// std::function wrappers spell out the argument type that goes with each message.
MenuManager::MenuManager() {
  Receive(names::kSetPlayerName, [this] { SetPlayerName(); });
  Receive(names::kRewardedAdAvailable,
          std::function<void(bool)>([this](bool available) { RewardedAdAvailable(available); }));
  Receive(names::kEnterCarousel, std::function<void(bool)>([this](bool enter) { EnterCarousel(enter); }));
  Receive(names::kCarouselGoTo, std::function<void(eng::Ref<eng::Object>)>(
                                    [this](eng::Ref<eng::Object> target) { CarouselGoTo(target.get()); }));
}

// ---- start and every frame -----------------------------------------------------------------------

void MenuManager::Start() {
  if (Wallet* wallet = world().FindComponent<Wallet>(names::kWalletServicePath)) {
    wallet->balanceChanged.Connect(*this, [this](int) { UpdateCurrencyTexts(); });
  }
  // The signal above reports later changes of the balance; the figure the menu opens with is
  // written here.
  UpdateCurrencyTexts();
  SetPlayerName();
  UpdateMuteButtons();
  if (SkinManager* skins = world().FindComponent<SkinManager>(names::kWalletServicePath)) {
    // The handler holds a Ref and tests it, so it does not read the pictures through a pointer to
    // a SkinManager that is gone.
    skins->skinChanged.Connect(*this, [this, owner = eng::Ref<SkinManager>(skins)] {
      if (owner) SetProfilePic(owner->profile, owner->profilePressed);
    });
    // Comes after Connect, so that a change signal raised by this call finds the handler in place.
    skins->EquipSkin(skins->GetEquippedSkin());
  } else {
    eng::Log::Warning("No SkinManager at /WalletService: the profile pictures stay as they are");
  }
  InvokeRepeating([this] { TimeTotal(); }, 0, kPlayTimeSeconds);
  TipOfTheWeek();
  // The menu's music; the audio player mutes this source together with its own.
  if (eng::AudioSource* music = object().GetComponent<eng::AudioSource>()) music->Play();
}

void MenuManager::Update() {
  const eng::Input& input = world().input();
  if (input.GetKeyDown(kBackKey) && !input.keysHeldAbove()) Back();
}

void MenuManager::LateUpdate() {
  eng::ScrollRect* scroll = CarouselScrollView();
  eng::Object* content = characterCarouselContent.get();
  const eng::RectTransform* box = content ? content->GetComponent<eng::RectTransform>() : nullptr;
  // Without a content box the rest of the frame's carousel work is skipped, arrows included.
  if (!box) return;
  // While the player is not browsing, a row at rest costs no rescaling; browsing rescales it every
  // frame.
  if (!(box->anchoredPosition == lastContentPosition_) || carouselActive) {
    lastContentPosition_ = box->anchoredPosition;
    CharacterCarousel();
    if (eng::Scrollbar* bar = scrollbar.get(); bar && scroll) bar->value = scroll->normalizedPosition().x;
  }
  // A drag that ends between two entries settles on the larger one.
  const bool dragging = scroll && scroll->isDragging();
  // True only in the first frame after a drag ends. The rescaling above has run by then, so
  // largestChar fits the row's present position.
  if (wasDragging_ && !dragging) CarouselGoToLargest();
  wasDragging_ = dragging;
  UpdateCarouselArrows();
}

void MenuManager::UpdateCarouselArrows() {
  const eng::Object* focused = largestChar.get();
  const eng::Object* row = focused ? focused->parent() : nullptr;
  if (!row) return;
  const int index = focused->GetSiblingIndex();
  // At index 0 the previous arrow goes off. In a row of 17, index 16 turns the next arrow off,
  // since 17 is not below 17.
  if (eng::Button* previous = previousButton.get()) previous->interactable = index > 0;
  if (eng::Button* next = nextButton.get()) next->interactable = index + 1 < row->childCount();
}

// ---- Play and the simple buttons ------------------------------------------------------------------

void MenuManager::PressMainPlayBtn() {
  eng::PrefStore& prefs = world().prefs();
  // The flag is set at the end of the first press, so that press opens the pop-up and later ones
  // take this branch.
  if (prefs.GetInt(keys::PlayedBefore, 0) != 0) {
    ButtonClickSound();
    eng::Object* manager = globalManager.get();
    if (!manager) {
      eng::Log::Warning("No run controller in the menu: Play starts nothing");
      return;
    }
    // The controller is made active before the message, so that it is already active when told to
    // start a new game.
    manager->SetActive(true);
    world().SendMessage(manager, names::kNewGame);
    return;
  }
  // The very first press only suggests practice; the next one starts a run.
  if (eng::Text* headline = practiceHeadline.get()) headline->SetText(kPracticeFirst);
  if (eng::Object* popUp = practicePopUp.get()) popUp->SetActive(true);
  prefs.SetInt(keys::PlayedBefore, 1);
}

void MenuManager::OpenPractice() {
  ButtonClickSound();
  // The pop-up is shared with the first press of Play, so each way of opening it sets the headline
  // anew. PlayedBefore is left alone here: opening practice does not use up the first press.
  if (eng::Text* headline = practiceHeadline.get()) headline->SetText(kPractice);
  if (eng::Object* popUp = practicePopUp.get()) popUp->SetActive(true);
}

void MenuManager::ButtonClickSound() {
  world().SendMessage(world().Find(names::kAudioPlayerPath), names::kBtnClick);
}

void MenuManager::UpdateCurrencyTexts() {
  Wallet* wallet = world().FindComponent<Wallet>(names::kWalletServicePath);
  if (!wallet) {
    eng::Log::Warning("Wallet not found");
    return;
  }
  const std::string coins = std::to_string(wallet->GetCoins());
  for (const auto& label : currencyTexts) {
    if (eng::Text* t = label.get()) t->SetText(coins);
  }
}

void MenuManager::SetPlayerName() {
  // Reads the stored name, so whoever sends the set-name message must store the new name first.
  const std::string name = world().prefs().GetString(keys::LocalPlayerName, keys::DefaultPlayerName);
  for (const auto& label : profileNameTexts) {
    if (eng::Text* t = label.get()) t->SetText(name);
  }
}

void MenuManager::UpdateMuteButtons() {
  AudioPlayer* player = world().FindComponent<AudioPlayer>(names::kAudioPlayerPath);
  if (!player) {
    eng::Log::Warning("No AudioPlayer at /AudioPlayer: the mute switches keep their picture");
    return;
  }
  // One picture is chosen for all the switches, so they agree wherever they are shown.
  const eng::SpriteRef& picture = player->GetMuteState() ? muteTrue : muteFalse;
  for (const auto& button : muteButtons) {
    if (eng::Image* image = button ? button->targetGraphic() : nullptr) image->sprite = picture;
  }
}

void MenuManager::MuteBtnClick() {
  AudioPlayer* player = world().FindComponent<AudioPlayer>(names::kAudioPlayerPath);
  if (!player) {
    eng::Log::Warning("No AudioPlayer at /AudioPlayer: mute switch ignored");
    return;
  }
  player->Mute(!player->GetMuteState());
  // Must follow Mute, because it asks the player for its state again.
  UpdateMuteButtons();
}

void MenuManager::TipOfTheWeek() {
  eng::Text* label = tipOfTheWeekText.get();
  if (!label) return;
  if (tipsOfTheWeek.empty()) {
    label->SetText(kEmptyTipsText);
    return;
  }
  // The index relies on Range leaving out its upper end: with three tips it has to give 0, 1 or 2.
  const int i = world().random().Range(0, static_cast<int>(tipsOfTheWeek.size()));
  label->SetText(tipsOfTheWeek[static_cast<size_t>(i)]);
}

void MenuManager::TermsOfService() {
  if (termsOfServiceUrl.empty()) {
    eng::Log::Warning("No terms-of-service address is set: nothing opened");
    return;
  }
  OpenInBrowser(world(), termsOfServiceUrl);
}

void MenuManager::ShowLeaderBoard() {
  world().SendMessage(world().Find(names::kGooglePlayServicesPath), names::kLeaderBoard);
}

void MenuManager::ShowAchievements() {
  world().SendMessage(world().Find(names::kGooglePlayServicesPath), names::kAchievements);
}

void MenuManager::TriggerRewardedAd() {
  world().SendMessage(world().Find(names::kAdsServicePath), names::kRewardedAd);
}

void MenuManager::RewardedAdAvailable(bool available) {
  for (const auto& button : rewardedAdBtns) {
    if (eng::Button* b = button.get()) b->interactable = available;
  }
}

void MenuManager::SetProfilePic(const eng::SpriteRef& profile, const eng::SpriteRef& profilePressed) {
  for (const auto& button : profileButtons) {
    eng::Button* b = button.get();
    if (!b) continue;
    if (eng::Image* image = b->targetGraphic()) image->sprite = profile;
    b->pressedSprite = profilePressed;
    // Cleared so that no disabled picture from before stays beside the new pair.
    b->disabledSprite = nullptr;
  }
}

void MenuManager::TimeTotal() {
  eng::PrefStore& prefs = world().prefs();
  // Adds the same constant that Start uses as the repeat interval; the two must stay equal for the
  // total to be in seconds.
  prefs.SetFloat(keys::PlaytimeTotal, prefs.GetFloat(keys::PlaytimeTotal, 0) + static_cast<float>(kPlayTimeSeconds));
}

// ---- Back -----------------------------------------------------------------------------------------

void MenuManager::Back() {
  ButtonClickSound();
  // Browsing is left first, with the panels untouched. Otherwise one press closes one panel, the
  // first active one in the order of the list, so that order decides which goes first.
  if (carouselActive) {
    if (eng::Animator* c = storeC.get()) c->SetTrigger(menu_names::kHide);
    if (eng::Animator* i = storeI.get()) i->SetTrigger(menu_names::kShow);
    EnterCarousel(false);
    return;
  }
  for (const auto& panel : panels) {
    eng::Object* p = panel.get();
    if (p && p->activeSelf()) {
      p->SetActive(false);
      return;
    }
  }
}

// ---- the carousel ---------------------------------------------------------------------------------

float MenuManager::CarouselScale(float x) {
  // Size falls with distance from the centre line, alike on both sides. Before clamping, x = 0
  // gives 6.5 / 7, about 0.93, and x = 300 or -300 gives 3.5 / 7 = 0.5. From 650 on the result is
  // 0 or less, so kSmallestScale applies.
  return std::clamp((6.5f - std::abs(x / 100.0f)) / 7.0f, kSmallestScale, kLargestScale);
}

float MenuManager::CentreLineDistance(const eng::Object& entry) const {
  if (const auto* box = entry.GetComponent<eng::RectTransform>()) {
    const eng::Rect r = box->ScreenRect();
    // Measures to the pivot, which stays put when the entry is scaled, so the size set from this
    // distance does not change the distance. A 300 wide box at x = 1110 with its pivot in the
    // middle gives 1110 + 150 - 960 = 300.
    return r.x + box->pivot.x * r.width - static_cast<float>(eng::kDesignWidth) / 2;
  }
  // An entry drawn in the world: its distance from the camera in design pixels.
  eng::Camera* camera = eng::Camera::main(world());
  const float cameraX = camera ? camera->object().position().x : 0;
  // Without a camera, 100 pixels per unit and a centre at 0 are assumed: an entry at x = 2 is 200
  // pixels away.
  const float pixelsPerUnit = camera ? 1 / camera->UnitsPerPixel() : 100;
  return (entry.position().x - cameraX) * pixelsPerUnit;
}

void MenuManager::CharacterCarousel() {
  eng::Object* content = characterCarouselContent.get();
  if (!content) return;
  // All sizes are set before any are compared. In a single loop, new sizes would be held against
  // the old size of an entry further along the row.
  for (int i = 0; i < content->childCount(); ++i) {
    eng::Object* child = content->GetChild(i);
    const float s = CarouselScale(CentreLineDistance(*child));
    child->localScale = {s, s, 1};
  }
  for (int i = 0; i < content->childCount(); ++i) {
    eng::Object* child = content->GetChild(i);
    // While nothing is focused, the first child stands in, so the comparison below has something
    // to read.
    if (!largestChar) largestChar = child;
    // Strictly greater: on a tie the entry focused before keeps the focus.
    if (child->localScale.x > largestChar->localScale.x) largestChar = child;
  }
  // Every entry ends unfocused but the largest. Each is told once, so the focused entry's controls
  // are not hidden and shown again, which would cancel a press on them.
  for (int i = 0; i < content->childCount(); ++i) {
    eng::Object* child = content->GetChild(i);
    if (CharacterShopEntity* entry = EntryOf(child)) entry->Focus(child == largestChar.get());
  }
}

eng::ScrollRect* MenuManager::CarouselScrollView() const {
  // Expects the ScrollRect exactly two levels above the content. With another nesting this returns
  // null, and snapping and settling after a drag do nothing.
  eng::Object* content = characterCarouselContent.get();
  eng::Object* viewport = content ? content->parent() : nullptr;
  eng::Object* view = viewport ? viewport->parent() : nullptr;
  return view ? view->GetComponent<eng::ScrollRect>() : nullptr;
}

void MenuManager::CarouselGoTo(eng::Object* target) {
  // The size is set only if the row really moved, and the depth scale is kept.
  if (SnapCarouselTo(target)) target->localScale = {kLargestScale, kLargestScale, target->localScale.z};
}

// Moves the row only; the entry's size goes on following its distance from the centre.
void MenuManager::CarouselGoToLargest() { SnapCarouselTo(largestChar.get()); }

bool MenuManager::SnapCarouselTo(eng::Object* target) {
  eng::ScrollRect* scroll = CarouselScrollView();
  eng::RectTransform* targetBox = target ? target->GetComponent<eng::RectTransform>() : nullptr;
  eng::Object* content = scroll ? scroll->content.get() : nullptr;
  eng::RectTransform* contentBox = content ? content->GetComponent<eng::RectTransform>() : nullptr;
  // Both boxes are needed to work out the move; when one is missing, nothing has been changed and
  // the caller is told so.
  if (!targetBox || !contentBox) return false;
  const eng::Vec2 snap = ScrollRectExtensions::GetSnapToPositionToBringChildIntoView(*scroll, *targetBox);
  // Only the sideways part of the snap is used, so the row stays at height 0.
  ScrollRectExtensions::SetLocalPosition(*contentBox, {snap.x, 0});
  // Speed left over from a drag would otherwise carry the row away from the entry.
  scroll->StopMovement();
  return true;
}

void MenuManager::CarouselNext(int direction) {
  eng::Object* focused = largestChar.get();
  eng::Object* row = focused ? focused->parent() : nullptr;
  if (!row) return;
  const int index = focused->GetSiblingIndex() + direction;
  // A step past either end is ignored and does not wrap round: from index 16 of 17, a direction of
  // 1 gives 17 and nothing moves.
  if (index < 0 || index >= row->childCount()) return;
  CarouselGoTo(row->GetChild(index));
}

void MenuManager::CarouselGoToEquipped() {
  eng::Object* content = characterCarouselContent.get();
  SkinManager* skins = world().FindComponent<SkinManager>(names::kWalletServicePath);
  if (!content) return;
  // Without a SkinManager, skin 0 counts as equipped.
  const int equipped = skins ? skins->GetEquippedSkin() : 0;
  for (int i = 0; i < content->childCount(); ++i) {
    eng::Object* child = content->GetChild(i);
    CharacterShopEntity* entry = EntryOf(child);
    if (entry && entry->skinID == equipped) {
      CarouselGoTo(child);
      world().SendMessage(child, names::kFadeState, false);
      return;
    }
    // Reached only for entries ahead of the equipped one, as the loop returns at the match. If no
    // entry matches, the row does not move.
    child->localScale = {kSmallestScale, kSmallestScale, kSmallestScale};
  }
}

void MenuManager::EnterCarousel(bool enter) {
  // From here on LateUpdate rescales the row on every frame while this is true.
  carouselActive = enter;
  if (eng::Scrollbar* bar = scrollbar.get()) {
    bar->interactable = enter;
    // The ScrollRect is found as the scrollbar's direct parent, so dragging and the bar are
    // switched together.
    eng::Object* holder = bar->object().parent();
    if (eng::ScrollRect* scroll = holder ? holder->GetComponent<eng::ScrollRect>() : nullptr) scroll->SetEnabled(enter);
  }
  if (eng::Object* content = characterCarouselContent.get()) {
    for (int i = 0; i < content->childCount(); ++i) {
      eng::Object* child = content->GetChild(i);
      child->localScale = {kSmallestScale, kSmallestScale, kSmallestScale};
      world().SendMessage(child, names::kFadeState, !enter);
      // The index is 2, so an entry needs at least three children; one with fewer is left as it
      // is.
      if (child->childCount() > kBrowseOnlyChild) child->GetChild(kBrowseOnlyChild)->SetActive(enter);
    }
  }
  // Must come last. The loop shrinks every entry and, on leaving, sends each a fade state of true;
  // this call then enlarges the equipped entry and sends it false.
  CarouselGoToEquipped();
}
