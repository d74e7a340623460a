#include "menu/MainMenuScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "menu/AdsService.h"
#include "menu/CharacterShopEntity.h"
#include "menu/ClockDigital.h"
#include "menu/FeedbackPanels.h"
#include "menu/MenuManager.h"
#include "menu/MenuNames.h"
#include "menu/PanelPopIn.h"
#include "menu/ProfilePanel.h"
#include "menu/SignInNotice.h"
#include "names/GameNames.h"
#include "names/Palette.h"
#include "profile/SkinManager.h"
#include "profile/Wallet.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/gfx/Animator.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/CanvasGroup.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "run/GameManager.h"
#include "profile/PrefKeys.h"
#include "services/AudioPlayer.h"
#include "services/GameSounds.h"

namespace {

using eng::Color;
using eng::Vec2;
using eng::Vec3;

// Layout, in design pixels (1920x1080, y up).
constexpr float kEntryWidth = 300;     // also the spacing of the carousel's entries
constexpr float kViewportBottom = 40;  // the carousel's band on screen
constexpr float kViewportTop = 1000;
constexpr float kEntryHeight = kViewportTop - kViewportBottom;
constexpr float kStandScreenY = 380;  // where the characters stand, on screen
// Offsets from an entry's centre: the stand, the character above it, the name above that, and the
// shop's buttons under it.
constexpr float kStandY = kStandScreenY - (kViewportBottom + kViewportTop) / 2;
constexpr float kCharacterY = kStandY + 250;
constexpr float kTitleY = kStandY + 565;
constexpr float kUpperButtonY = kStandY - 135;
constexpr float kLowerButtonY = kStandY - 285;
// Entries scale about their stand, so large and small ones stand on one floor line.
constexpr float kEntryPivotY = 0.5f + kStandY / kEntryHeight;
constexpr float kFocusedScale = 0.9f;
// Disabled controls keep their own picture solid, a little darker.
constexpr eng::Color kDisabledTint{0.8f, 0.8f, 0.8f, 1};
constexpr eng::Color kArrowDisabledTint{0.7f, 0.7f, 0.7f, 0.45f};
constexpr float kFadeSeconds = 0.3f;
constexpr float kViewSlide = 40;  // how far the home and shop views slide as they change
constexpr Vec2 kPaperPillSize{400, 120};

// A screen point as an offset from the canvas centre, for boxes placed straight on the canvas.
constexpr Vec2 At(float x, float y) { return {x - eng::kDesignWidth / 2.0f, y - eng::kDesignHeight / 2.0f}; }

// Where the menu's controls stand, in screen pixels of the 1920x1080 design (origin bottom left).
constexpr Vec2 kScrollbarAt{At(960, 24)};
constexpr Vec2 kScrollbarSize{640, 22};
constexpr Vec2 kLogoAt{At(960, 935)};
constexpr Vec2 kLogoSize{720, 240};
constexpr Vec2 kProfileCardAt{At(330, 975)};
constexpr Vec2 kProfileCardSize{560, 120};
constexpr Vec2 kProfileButtonAt{At(125, 975)};
constexpr Vec2 kProfileButtonSize{170, 170};
constexpr Vec2 kPlayerNameAt{At(405, 975)};
constexpr Vec2 kPlayerNameSize{400, 80};
constexpr Vec2 kClockCardAt{At(180, 840)};
constexpr Vec2 kClockCardSize{240, 96};
constexpr Vec2 kClockIconAt{At(100, 842)};
constexpr Vec2 kClockIconSize{84, 84};
constexpr Vec2 kClockAt{At(212, 838)};
constexpr Vec2 kClockSize{140, 70};
constexpr Vec2 kTipCardAt{At(385, 545)};
constexpr Vec2 kTipCardSize{660, 380};
constexpr Vec2 kPlayButtonAt{At(1530, 610)};
constexpr Vec2 kPlayButtonSize{520, 180};
constexpr Vec2 kShopButtonAt{At(1530, 420)};
constexpr Vec2 kShopButtonSize{520, 150};
constexpr Vec2 kHelpButtonAt{At(220, 100)};
constexpr Vec2 kLeaderboardButtonAt{At(840, 100)};
constexpr Vec2 kAchievementsButtonAt{At(1270, 100)};
constexpr Vec2 kFreeCoinsButtonAt{At(1700, 100)};
constexpr Vec2 kTermsButtonAt{At(385, 280)};
constexpr Vec2 kTermsButtonSize{440, 120};
constexpr Vec2 kHeadlineAt{At(960, 1012)};
constexpr Vec2 kHeadlineSize{700, 100};
constexpr Vec2 kBackButtonAt{At(170, 985)};
constexpr Vec2 kBackButtonSize{280, 120};
constexpr Vec2 kCoinsCardAt{At(1530, 985)};
constexpr Vec2 kCoinsCardSize{290, 100};
constexpr Vec2 kCoinIconAt{At(1418, 987)};
constexpr Vec2 kCoinIconSize{86, 86};
constexpr Vec2 kCoinsAt{At(1570, 983)};
constexpr Vec2 kCoinsSize{180, 80};
constexpr Vec2 kMuteButtonAt{At(1815, 985)};
constexpr Vec2 kMuteButtonSize{130, 130};
constexpr Vec2 kArrowButtonSize{150, 150};
constexpr Vec2 kPracticeButtonAt{At(1530, 250)};

eng::SpriteRef Art(const std::string& name) { return eng::Sprite::Load("sprites/" + name + ".svg"); }

struct MenuArt {
  eng::SpriteRef background = Art("bg/menu");
  eng::SpriteRef logo = Art("ui/logo");
  eng::SpriteRef coin = Art("ui/coin");
  eng::SpriteRef soundOn = Art("ui/sound_on");
  eng::SpriteRef soundOff = Art("ui/sound_off");
  eng::SpriteRef clock = Art("ui/clock_face");
  eng::SpriteRef shop = Art("ui/shop");
  eng::SpriteRef trophy = Art("ui/trophy");
  eng::SpriteRef medal = Art("ui/medal");
  eng::SpriteRef video = Art("ui/video");
  eng::SpriteRef star = Art("ui/star");
  eng::SpriteRef heart = Art("ui/heart");
  eng::SpriteRef coinPile = Art("results/coin_pile");
  eng::SpriteRef close = Art("ui/close");
  eng::SpriteRef lock = Art("ui/lock");
  eng::SpriteRef checkBadge = Art("ui/checkmark_badge");
  eng::SpriteRef arrowLeft = Art("ui/arrow_left");
  eng::SpriteRef arrowRight = Art("ui/arrow_right");
  eng::SpriteRef arrowLeftPressed = Art("menu/arrow_left_pressed");
  eng::SpriteRef arrowRightPressed = Art("menu/arrow_right_pressed");
  eng::SpriteRef panel = Art("ui/panel");
  eng::SpriteRef teal = Art("ui/button_teal");
  eng::SpriteRef tealPressed = Art("ui/button_teal_pressed");
  eng::SpriteRef orange = Art("ui/button_orange");
  eng::SpriteRef orangePressed = Art("menu/button_orange_pressed");
  eng::SpriteRef green = Art("ui/button_green");
  eng::SpriteRef greenPressed = Art("menu/button_green_pressed");
  eng::SpriteRef red = Art("ui/button_red");
  eng::SpriteRef grey = Art("ui/button_grey");
  eng::SpriteRef pillPaper = Art("menu/pill_paper");
  eng::SpriteRef pillPaperPressed = Art("menu/pill_paper_pressed");
  eng::SpriteRef linkPaper = Art("menu/link_paper");
  eng::SpriteRef linkPaperPressed = Art("menu/link_paper_pressed");
  eng::SpriteRef roundTeal = Art("menu/round_teal");
  eng::SpriteRef podium = Art("menu/podium");
  eng::SpriteRef sliderTrack = Art("ui/slider_track");
  eng::SpriteRef sliderFill = Art("ui/slider_fill");
};

using Ui = eng::UiBuilder;

// A paper pill with an icon at its left end and a word beside it (the word is the button's label).
eng::Button& PaperPill(Ui& ui, const std::string& name, eng::Object& parent, const MenuArt& art, eng::SpriteRef icon,
                       const std::string& caption, Vec2 position) {
  eng::Button& button = ui.Button(name, parent, art.pillPaper, art.pillPaperPressed, position, kPaperPillSize);
  ui.Label("Caption", button.object(), caption, 36, palette::Ink, {38, 2}, {290, 80}, true);
  ui.Picture("Icon", button.object(), std::move(icon), {-142, 2}, {84, 84});
  return button;
}

eng::AnimClip Clip(std::initializer_list<eng::AnimTrack> tracks) {
  return eng::AnimClip{std::vector<eng::AnimTrack>(tracks)};
}

// The home view and the shop view each fade and slide; their animators hold "show" and "hide".
eng::Animator& ViewAnimator(eng::Object& view, float slideFrom, eng::Object* alsoFade) {
  eng::Animator& animator = view.AddComponent<eng::Animator>();
  eng::AnimClip show = Clip({eng::AnimTrack::Fade(nullptr, 0, 1, kFadeSeconds, eng::Ease::OutQuad),
                             eng::AnimTrack::Move(nullptr, {0, slideFrom}, {0, 0}, 0.4f, eng::Ease::OutBack)});
  eng::AnimClip hide = Clip({eng::AnimTrack::Fade(nullptr, 1, 0, 0.25f, eng::Ease::OutQuad),
                             eng::AnimTrack::Move(nullptr, {0, 0}, {0, slideFrom}, 0.25f, eng::Ease::InQuad)});
  if (alsoFade) {
    show.tracks.push_back(eng::AnimTrack::Fade(alsoFade, 0, 1, kFadeSeconds, eng::Ease::OutQuad));
    hide.tracks.push_back(eng::AnimTrack::Fade(alsoFade, 1, 0, 0.25f, eng::Ease::OutQuad));
  }
  animator.OnTrigger(menu_names::kShow, std::move(show));
  animator.OnTrigger(menu_names::kHide, std::move(hide));
  return animator;
}

eng::Object& Layer(Ui& ui, eng::Object& canvas, const std::string& name, float alpha) {
  eng::Object& layer = ui.Stretch(name, canvas);
  layer.AddComponent<eng::CanvasGroup>().alpha = alpha;
  return layer;
}

// ---- the shop's entries ---------------------------------------------------------------------------

// A price on a button: the coins in digits with a coin beside them.
eng::Object& PriceTag(Ui& ui, eng::Object& button, int price, const MenuArt& art) {
  eng::Text& price_ = ui.Label("Price", button, std::to_string(price), 48, palette::White, {40, 4}, {150, 100}, true,
                               eng::TextAlign::Right);
  ui.Picture("Coin", price_.object(), art.coin, {112, -2}, {62, 62});
  return price_.object();
}

// A pill with a word on the left (the button's label) and a price on the right.
eng::Button& PriceButton(Ui& ui, const std::string& name, eng::Object& parent, Vec2 offset, eng::SpriteRef sprite,
                         eng::SpriteRef pressed, const std::string& word, int price, const MenuArt& art) {
  eng::Button& button = ui.Button(name, parent, std::move(sprite), std::move(pressed), offset, {400, 140});
  ui.Label("Label", button.object(), word, 48, palette::White, {-100, 4}, {160, 100}, true);
  PriceTag(ui, button.object(), price, art);
  return button;
}

// The character in a skin on its stand: body, and the two mittens at the arm ends.
void CharacterFigure(Ui& ui, eng::Object& entry, const SkinManager::SkinSprites& set,
                     const SkinManager::SkinSprites& hands, const MenuArt& art) {
  ui.Picture("Podium", entry, art.podium, {0, kStandY}, {360, 110});
  eng::Object& figure = ui.Box("Character", entry, {0, kCharacterY}, {360, 480});
  ui.Picture("Body", figure, set.body, {0, 0}, {360, 480});
  // Mittens sit with their wrists on the arm ends of the body picture.
  ui.Picture("LeftHand", figure, hands.leftHand, {-144, -80}, {120, 120});
  ui.Picture("RightHand", figure, hands.rightHand, {144, -80}, {120, 120});
}

using SkinSets = std::array<SkinManager::SkinSprites, SkinManager::kSkinCount>;

CharacterShopEntity& ShopEntry(Ui& ui, eng::Object& content, const SkinOffer& offer, const SkinSets& sets,
                               const MenuArt& art, MenuManager& menu) {
  eng::Object& entry = ui.Box("Skin" + std::to_string(offer.id), content, {0, 0}, {kEntryWidth, kEntryHeight});
  entry.GetComponent<eng::RectTransform>()->pivot = {0.5f, kEntryPivotY};
  // Entries start faded out; "visible" fades them in and out from there.
  entry.AddComponent<eng::CanvasGroup>().alpha = 0;
  eng::Animator& animator = entry.AddComponent<eng::Animator>();

  const SkinManager::SkinRow* row = SkinManager::Row(offer.id);
  const SkinManager::SkinSprites& set = sets[static_cast<size_t>(row ? row->bodySet : 0)];
  const SkinManager::SkinSprites& hands = sets[static_cast<size_t>(row ? row->spriteSet : 0)];
  CharacterFigure(ui, entry, set, hands, art);
  eng::Object& figure = *entry.FindChild("Character");

  // Child 2: what shows only while browsing.
  eng::Object& browsing = ui.Stretch("ShopControls", entry);
  browsing.SetActive(false);
  // Worn and locked badges sit on the stand, clear of hats and crowns.
  eng::Object& check = ui.Picture("CheckMark", browsing, art.checkBadge, {140, kStandY + 8}, {100, 100}).object();
  eng::Object& lock = ui.Picture("Lock", browsing, art.lock, {-140, kStandY + 8}, {90, 90}).object();
  // The name, and under it the controls: they show on the focused entry only, so a player never
  // buys a neighbour by accident.
  eng::Text& title = ui.Label("Title", browsing, offer.name, 72, palette::Ink, {0, kTitleY}, {1300, 100}, true);
  title.wrap = false;
  eng::Object& controls = title.object();
  eng::Button& buy = PriceButton(ui, "BuyButton", controls, {0, kUpperButtonY - kTitleY}, art.green, art.greenPressed,
                                 "Buy", offer.buyPrice, art);
  eng::Button& wear =
      ui.Pill("WearButton", controls, art.teal, art.tealPressed, "Wear", 52, {0, kUpperButtonY - kTitleY}, {400, 140});
  eng::Button& sell = PriceButton(ui, "SellButton", controls, {0, kLowerButtonY - kTitleY}, art.orange,
                                  art.orangePressed, "Sell", offer.sellPrice, art);
  sell.disabledSprite = art.grey;
  for (eng::Button* b : {&buy, &wear, &sell}) b->disabledTint = kDisabledTint;
  // In the Wear button's place on the skin being worn: nothing to put on.
  eng::Image& worn = ui.Card("WornBadge", controls, palette::Paper, {0, kUpperButtonY - kTitleY}, {400, 120});
  ui.Label("Label", worn.object(), "Wearing it", 48, palette::Teal, {0, 2}, {360, 90});
  worn.object().SetActive(false);

  CharacterShopEntity& shop = entry.AddComponent<CharacterShopEntity>();
  shop.skinName = offer.name;
  shop.skinID = offer.id;
  shop.buyPrice = offer.buyPrice;
  shop.sellPrice = offer.sellPrice;
  shop.title = &title;
  shop.ownedControls = {&wear.object(), &sell.object()};
  shop.notOwnedControls = {&buy.object(), buy.object().FindChild("Price"), &lock};
  shop.sellBtn = &sell;
  shop.wearBtn = &wear;
  shop.wornBadge = &worn.object();
  shop.redBtn = art.red;
  shop.greenBtn = art.green;
  shop.checkMark = &check;

  animator.OnBool(menu_names::kVisible, true,
                  Clip({eng::AnimTrack::Fade(nullptr, 0, 1, kFadeSeconds, eng::Ease::OutQuad)}));
  animator.OnBool(menu_names::kVisible, false, Clip({eng::AnimTrack::Fade(nullptr, 1, 0, 0.25f, eng::Ease::OutQuad)}));
  // Putting a skin on: a little hop that lands with a bounce.
  animator.OnTrigger(
      menu_names::kAction,
      Clip({eng::AnimTrack::Move(&figure, {0, kCharacterY + 90}, {0, kCharacterY}, 0.5f, eng::Ease::OutBounce),
            eng::AnimTrack::Scale(&figure, {0.9f, 1.1f, 1}, {1, 1, 1}, 0.4f, eng::Ease::OutBack)}));

  eng::Ref<CharacterShopEntity> self(&shop);
  eng::Ref<MenuManager> owner(&menu);
  auto click = [owner] {
    if (MenuManager* m = owner.get()) m->ButtonClickSound();
  };
  buy.AddListener([self] {
    if (CharacterShopEntity* e = self.get()) e->Buy();
  });
  sell.AddListener([self, click] {
    click();
    if (CharacterShopEntity* e = self.get()) e->Sell();
  });
  wear.AddListener([self, click] {
    click();
    if (CharacterShopEntity* e = self.get()) e->Use();
  });
  return shop;
}

// The scroll view with the entries, its scrollbar, and the arrows live in the shop view.
void BuildCarousel(Ui& ui, eng::Object& canvas, MenuManager& menu, const MenuContent& content, const SkinSets& sets,
                   const MenuArt& art) {
  eng::Object& view = ui.Stretch("Carousel", canvas);
  eng::ScrollRect& scroll = view.AddComponent<eng::ScrollRect>();
  scroll.horizontal = true;
  scroll.vertical = false;
  // Releasing snaps to the focused entry, so there is nothing to glide.
  scroll.inertia = false;
  scroll.SetEnabled(false);

  eng::Object& viewport = ui.world().CreateObject("Viewport", &view);
  viewport.AddComponent<eng::RectTransform>().Stretch(0, 0, kViewportBottom, eng::kDesignHeight - kViewportTop);
  eng::Image& catcher = viewport.AddComponent<eng::Image>();
  catcher.color = palette::White.WithAlpha(0);  // catches drags anywhere in the band

  eng::Object& row = ui.world().CreateObject("Content", &viewport);
  // Anchored at the viewport's middle with its pivot on its left edge, so the content's position is
  // exactly the snap position of the carousel.
  row.AddComponent<eng::RectTransform>().Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {0, 0},
                                             {kEntryWidth, kEntryHeight});
  eng::HorizontalLayoutGroup& layout = row.AddComponent<eng::HorizontalLayoutGroup>();
  // Padding of half a screen lets the first and last entries reach the middle.
  const float edge = eng::kDesignWidth / 2.0f - kEntryWidth / 2;
  layout.padding = {edge, edge, 0, 0};
  layout.fitContent = true;
  layout.childAlignment = eng::TextAlign::Left;

  scroll.content = &row;
  scroll.viewport = &viewport;

  for (const SkinOffer& offer : content.skins) ShopEntry(ui, row, offer, sets, art, menu);

  eng::Object& barObject = ui.Box("Scrollbar", view, kScrollbarAt, kScrollbarSize);
  barObject.AddComponent<eng::CanvasGroup>().alpha = 0;  // shown with the shop view
  eng::Image& track = barObject.AddComponent<eng::Image>();
  track.sprite = art.sliderTrack;
  eng::Scrollbar& bar = barObject.AddComponent<eng::Scrollbar>();
  bar.interactable = false;
  bar.size = content.skins.empty() ? 1 : 1.0f / static_cast<float>(content.skins.size());
  eng::Object& handle = ui.world().CreateObject("Handle", &barObject);
  handle.AddComponent<eng::RectTransform>().Stretch();
  handle.AddComponent<eng::Image>().sprite = art.sliderFill;
  bar.handleRect = &handle;

  eng::Ref<MenuManager> owner(&menu);
  eng::Ref<eng::ScrollRect> scrollRef(&scroll);
  scroll.onValueChanged.push_back([owner](Vec2) {
    if (MenuManager* m = owner.get()) m->CharacterCarousel();
  });
  bar.onValueChanged.push_back([scrollRef](float value) {
    if (eng::ScrollRect* s = scrollRef.get()) s->SetNormalizedPosition({value, 0});
  });

  menu.characterCarouselContent = &row;
  menu.scrollbar = &bar;
}

// ---- the views --------------------------------------------------------------------------------------

// Returns the help button, which opens the help panel built later.
eng::Button& BuildHomeView(Ui& ui, eng::Object& canvas, MenuManager& menu, const MenuArt& art) {
  eng::Object& home = Layer(ui, canvas, "HomeView", 1);
  menu.storeI = &ViewAnimator(home, -kViewSlide, nullptr);
  eng::Ref<MenuManager> owner(&menu);
  auto call = [owner](void (MenuManager::*op)(), bool click) {
    return [owner, op, click] {
      MenuManager* m = owner.get();
      if (!m) return;
      if (click) m->ButtonClickSound();
      (m->*op)();
    };
  };

  // The title on the logo's paper band.
  eng::Image& logo = ui.Picture("Logo", home, art.logo, kLogoAt, kLogoSize);
  ui.Label("Title", logo.object(), "Newsproof", 64, palette::Ink, {12, -4}, {420, 104}, true);

  // Profile: the equipped skin's badge and the player's name.
  ui.Card("ProfileCard", home, palette::Paper, kProfileCardAt, kProfileCardSize);
  eng::Button& profile = ui.Button("ProfileButton", home, nullptr, nullptr, kProfileButtonAt, kProfileButtonSize);
  profile.AddListener([owner] {
    if (MenuManager* m = owner.get()) m->ButtonClickSound();
  });
  eng::Text& name = ui.Label("PlayerName", home, std::string(keys::DefaultPlayerName), 44, palette::Ink, kPlayerNameAt,
                             kPlayerNameSize, true, eng::TextAlign::Left);
  name.wrap = false;
  menu.profileButtons.push_back(&profile);
  menu.profileNameTexts.push_back(&name);

  // The clock, under the profile.
  ui.Card("ClockCard", home, palette::Paper, kClockCardAt, kClockCardSize);
  ui.Picture("ClockIcon", home, art.clock, kClockIconAt, kClockIconSize);
  eng::Text& clock = ui.Label("Clock", home, "00:00", 44, palette::Ink, kClockAt, kClockSize, true);
  clock.object().AddComponent<ClockDigital>();

  // The tip card.
  eng::Image& tipCard = ui.Picture("TipCard", home, art.panel, kTipCardAt, kTipCardSize);
  tipCard.preserveAspect = false;
  ui.Picture("TipStar", tipCard.object(), art.star, {-250, 122}, {80, 80});
  ui.Label("TipHeadline", tipCard.object(), "Quick tip", 64, palette::Teal, {30, 122}, {480, 90}, true,
           eng::TextAlign::Left);
  eng::Text& tip =
      ui.Label("Tip", tipCard.object(), "", 42, palette::Ink, {0, -60}, {580, 220}, false, eng::TextAlign::TopLeft);
  menu.tipOfTheWeekText = &tip;

  // Play and Shop.
  eng::Button& play =
      ui.Pill("PlayButton", home, art.orange, art.orangePressed, "Play", 80, kPlayButtonAt, kPlayButtonSize);
  play.AddListener(call(&MenuManager::PressMainPlayBtn, false));
  eng::Button& shop = ui.Button("ShopButton", home, art.teal, art.tealPressed, kShopButtonAt, kShopButtonSize);
  ui.Picture("Icon", shop.object(), art.shop, {-150, 4}, {100, 100});
  ui.Label("Label", shop.object(), "Shop", 60, palette::White, {40, 4}, {260, 100}, true);
  // Entering the shop: the home view gives way to the shop view and the carousel wakes up.
  shop.AddListener([owner] {
    MenuManager* m = owner.get();
    if (!m) return;
    m->ButtonClickSound();
    if (eng::Animator* i = m->storeI.get()) i->SetTrigger(menu_names::kHide);
    if (eng::Animator* c = m->storeC.get()) c->SetTrigger(menu_names::kShow);
    m->EnterCarousel(true);
  });

  // The bottom bar: help on the left, the online services and the free coins on the right.
  eng::Button& help = PaperPill(ui, "HelpButton", home, art, art.roundTeal, "How to play", kHelpButtonAt);
  ui.Label("Glyph", help.object(), "?", 56, palette::White, {-142, 4}, {84, 84}, true);
  eng::Button& leaderboard =
      PaperPill(ui, "LeaderboardButton", home, art, art.trophy, "Leaderboard", kLeaderboardButtonAt);
  leaderboard.AddListener(call(&MenuManager::ShowLeaderBoard, true));
  eng::Button& achievements =
      PaperPill(ui, "AchievementsButton", home, art, art.medal, "Achievements", kAchievementsButtonAt);
  achievements.AddListener(call(&MenuManager::ShowAchievements, true));
  eng::Button& ad = PaperPill(ui, "FreeCoinsButton", home, art, art.video, "Free coins", kFreeCoinsButtonAt);
  ad.AddListener(call(&MenuManager::TriggerRewardedAd, true));
  ad.interactable = false;  // until the ad service reports an ad is ready
  menu.rewardedAdBtns.push_back(&ad);

  eng::Button& practice = PaperPill(ui, "PracticeButton", home, art, art.roundTeal, "Practice", kPracticeButtonAt);
  ui.Label("Glyph", practice.object(), "\u25B6", 44, palette::White, {-140, 4}, {84, 84}, true);
  practice.AddListener(call(&MenuManager::OpenPractice, false));

  eng::Button& terms =
      ui.Button("TermsButton", home, art.linkPaper, art.linkPaperPressed, kTermsButtonAt, kTermsButtonSize);
  ui.Label("Label", terms.object(), "Terms of service", 36, palette::Teal, {0, 2}, {400, 70}, true).wrap = false;
  terms.AddListener(call(&MenuManager::TermsOfService, true));
  return help;
}

void BuildShopView(Ui& ui, eng::Object& canvas, MenuManager& menu, const MenuArt& art) {
  eng::Object& shop = Layer(ui, canvas, "ShopView", 0);
  eng::Object* scrollbar = menu.scrollbar ? &menu.scrollbar->object() : nullptr;
  menu.storeC = &ViewAnimator(shop, kViewSlide, scrollbar);
  eng::Ref<MenuManager> owner(&menu);

  ui.Label("Headline", shop, "Shop", 72, palette::Ink, kHeadlineAt, kHeadlineSize, true);
  eng::Button& back =
      ui.Pill("BackButton", shop, art.teal, art.tealPressed, "Back", 52, kBackButtonAt, kBackButtonSize);
  back.AddListener([owner] {
    if (MenuManager* m = owner.get()) m->Back();
  });

  auto arrow = [&](const char* name, float x, eng::SpriteRef sprite, eng::SpriteRef pressed, const char* caption,
                   int direction) -> eng::Button& {
    // Level with the focused character's middle.
    const Vec2 at = At(x, kStandScreenY + (kCharacterY - kStandY) * kFocusedScale);
    eng::Button& b = ui.Button(name, shop, std::move(sprite), std::move(pressed), at, kArrowButtonSize);
    b.disabledTint = kArrowDisabledTint;  // at the carousel's end the arrow leads nowhere
    // The arrow speaks for itself; the word is there for scripts and screen readers.
    ui.Label("Caption", b.object(), caption, 36, palette::Ink, {0, 0}, {120, 56}, false).color =
        palette::Ink.WithAlpha(0);
    b.AddListener([owner, direction] {
      MenuManager* m = owner.get();
      if (!m) return;
      m->ButtonClickSound();
      m->CarouselNext(direction);
    });
    return b;
  };
  menu.previousButton = &arrow("PreviousButton", 110, art.arrowLeft, art.arrowLeftPressed, "Previous", -1);
  menu.nextButton = &arrow("NextButton", 1810, art.arrowRight, art.arrowRightPressed, "Next", +1);

  eng::Button& ad = PaperPill(ui, "FreeCoinsButton", shop, art, art.video, "Free coins", kFreeCoinsButtonAt);
  ad.interactable = false;
  ad.AddListener([owner] {
    if (MenuManager* m = owner.get()) {
      m->ButtonClickSound();
      m->TriggerRewardedAd();
    }
  });
  menu.rewardedAdBtns.push_back(&ad);
}

void BuildTopBar(Ui& ui, eng::Object& canvas, MenuManager& menu, const MenuArt& art) {
  eng::Object& bar = ui.Stretch("TopBar", canvas);
  eng::Ref<MenuManager> owner(&menu);
  ui.Card("CoinsCard", bar, palette::Paper, kCoinsCardAt, kCoinsCardSize);
  ui.Picture("CoinIcon", bar, art.coin, kCoinIconAt, kCoinIconSize);
  eng::Text& coins = ui.Label("Coins", bar, "0", 52, palette::Ink, kCoinsAt, kCoinsSize, true);
  menu.currencyTexts.push_back(&coins);

  eng::Button& mute = ui.Button("MuteButton", bar, art.soundOn, nullptr, kMuteButtonAt, kMuteButtonSize);
  mute.AddListener([owner] {
    if (MenuManager* m = owner.get()) m->MuteBtnClick();
  });
  menu.muteButtons.push_back(&mute);
  menu.muteTrue = art.soundOff;
  menu.muteFalse = art.soundOn;
}

// A pop-up: a dimmed backdrop that swallows touches, and a paper card that grows in.
eng::Object& PopUp(Ui& ui, eng::Object& canvas, const std::string& name, Vec2 cardSize, const MenuArt& art,
                   eng::Object*& card) {
  eng::Object& popUp = ui.Stretch(name, canvas);
  popUp.AddComponent<eng::CanvasGroup>();
  popUp.AddComponent<eng::Animator>();
  eng::Image& backdrop = popUp.AddComponent<eng::Image>();
  backdrop.color = palette::Ink.WithAlpha(0.6f);
  eng::Image& paper = ui.Picture("Card", popUp, art.panel, {0, 0}, cardSize);
  paper.preserveAspect = false;
  paper.raycastTarget = true;
  card = &paper.object();
  popUp.AddComponent<PanelPopIn>().card = card;
  popUp.SetActive(false);
  return popUp;
}

eng::Button& CloseButton(Ui& ui, eng::Object& card, Vec2 cardSize, eng::Object& popUp, const MenuArt& art,
                         eng::Ref<MenuManager> owner) {
  eng::Button& close =
      ui.Button("CloseButton", card, art.close, nullptr, {cardSize.x / 2 - 70, cardSize.y / 2 - 70}, {120, 120});
  ui.Label("Label", close.object(), "Close", 36, palette::Ink, {0, 0}, {1, 1}, false).color = palette::Ink.WithAlpha(0);
  eng::Ref<eng::Object> target(&popUp);
  close.AddListener([owner, target] {
    if (MenuManager* m = owner.get()) m->ButtonClickSound();
    if (eng::Object* p = target.get()) p->SetActive(false);
  });
  return close;
}

void BuildPracticePopUp(Ui& ui, eng::Object& canvas, MenuManager& menu, const MenuContent& content,
                        const MenuArt& art) {
  const Vec2 size{1580, 900};
  eng::Object* card = nullptr;
  eng::Object& popUp = PopUp(ui, canvas, "PracticePopUp", size, art, card);
  eng::Ref<MenuManager> owner(&menu);
  menu.practiceHeadline =
      &ui.Label("Headline", *card, "Practice first?", 72, palette::Teal, {0, 350}, {1200, 100}, true);
  ui.Label("Body", *card, "Try any mini-game on its own, with no lives to lose.", 40, palette::Ink, {0, 262},
           {1400, 70}, false);
  CloseButton(ui, *card, size, popUp, art, owner);

  // One control per mini-game scene of this build.
  eng::World& world = ui.world();
  const int games = std::max(0, world.sceneCount() - 1);
  constexpr int kColumns = 3;
  const int rows = (games + kColumns - 1) / kColumns;
  const float pitch = rows > 3 ? 450.0f / static_cast<float>(rows) : 150.0f;
  for (int i = 0; i < games; ++i) {
    const int scene = i + 1;
    const int column = i % kColumns, line = i / kColumns;
    const int inLine = std::min(kColumns, games - line * kColumns);
    const float x = (static_cast<float>(column) - (static_cast<float>(inLine) - 1) / 2) * 490;
    const float y = 130 - static_cast<float>(line) * pitch;
    eng::Button& button = ui.Pill("Practice" + std::to_string(scene), *card, art.teal, art.tealPressed,
                                  content.MiniGameTitle(world.SceneName(scene)), 40, {x, y}, {460, 130});
    button.AddListener([owner, scene] {
      MenuManager* m = owner.get();
      if (!m) return;
      m->ButtonClickSound();
      eng::Object* manager = m->globalManager.get();
      if (!manager) {
        eng::Log::Warning("No run controller in the menu: practice starts nothing");
        return;
      }
      manager->SetActive(true);
      if (GameManager* run = manager->GetComponent<GameManager>()) {
        run->NewPracticeGame(scene);
      } else {
        eng::Log::Warning("No GameManager on " + manager->Path() + ": practice starts nothing");
      }
    });
  }
  if (games == 0)
    ui.Label("Empty", *card, "No mini-games in this build yet.", 40, palette::Ink, {0, 0}, {1200, 80}, false);

  eng::Button& full =
      ui.Pill("FullRunButton", *card, art.orange, art.orangePressed, "Play a full run", 48, {0, -335}, {560, 140});
  full.AddListener([owner] {
    if (MenuManager* m = owner.get()) m->PressMainPlayBtn();
  });
  menu.practicePopUp = &popUp;
  menu.panels.push_back(&popUp);
}

void BuildHelpPanel(Ui& ui, eng::Object& canvas, MenuManager& menu, const MenuArt& art, eng::Button& helpButton) {
  const Vec2 size{1300, 800};
  eng::Object* card = nullptr;
  eng::Object& panel = PopUp(ui, canvas, "HelpPanel", size, art, card);
  eng::Ref<MenuManager> owner(&menu);
  ui.Label("Headline", *card, "How to play", 72, palette::Teal, {0, 300}, {1000, 100}, true);
  ui.Label("Body", *card,
           "Eight quick games train your eye for false news. Each lasts only seconds: read the hint, then act "
           "fast. A win scores 300 points, a miss costs one of your three lives. Coins from your score buy new "
           "buckets in the shop.",
           40, palette::Ink, {0, 40}, {1100, 380}, false, eng::TextAlign::TopLeft);
  // Three lives to play with, coins to earn.
  for (int i = 0; i < 3; ++i)
    ui.Picture("Life" + std::to_string(i), *card, art.heart, {-300.0f + 110 * i, -140}, {96, 96});
  ui.Picture("Coins", *card, art.coinPile, {220, -140}, {200, 140});
  CloseButton(ui, *card, size, panel, art, owner);
  eng::Button& terms =
      ui.Pill("TermsButton", *card, art.teal, art.tealPressed, "Terms of service", 40, {-280, -290}, {520, 130});
  terms.AddListener([owner] {
    if (MenuManager* m = owner.get()) {
      m->ButtonClickSound();
      m->TermsOfService();
    }
  });
  eng::Ref<eng::Object> target(&panel);
  helpButton.AddListener([owner, target] {
    if (MenuManager* m = owner.get()) m->ButtonClickSound();
    if (eng::Object* p = target.get()) p->SetActive(true);
  });
  menu.panels.push_back(&panel);
}

}  // namespace

void BuildMainMenuScene(eng::World& world) { BuildMainMenuScene(world, MenuContent::Load(), Settings::Load()); }

void BuildMainMenuScene(eng::World& world, const MenuContent& content, const Settings& settings) {
  const MenuArt art;
  Ui ui(world);

  eng::Object& cameraObject = world.CreateObject("Main Camera");
  cameraObject.AddComponent<eng::Camera>().background = palette::Sky;

  // The menu canvas with its own music source.
  eng::Object& canvas = world.CreateObject(names::kMainMenuCanvas);
  canvas.AddComponent<eng::Canvas>();
  canvas.AddComponent<eng::RectTransform>();
  eng::AudioSource& music = canvas.AddComponent<eng::AudioSource>();
  music.clip = GameSounds::Clip(GameSound::MenuMusic);
  music.loop = true;
  MenuManager& menu = canvas.AddComponent<MenuManager>();
  menu.tipsOfTheWeek = content.tips;
  menu.termsOfServiceUrl = settings.termsOfServiceUrl;

  eng::Image& background =
      ui.Picture("Background", canvas, art.background, {0, 0}, {eng::kDesignWidth, eng::kDesignHeight});
  background.preserveAspect = false;

  // The skins' pictures are loaded once, for the entries and for the wallet's SkinManager.
  const SkinSets sets = SkinManager::LoadSkinSets();
  BuildCarousel(ui, canvas, menu, content, sets, art);
  eng::Button& help = BuildHomeView(ui, canvas, menu, art);
  BuildShopView(ui, canvas, menu, art);
  // The entries were made before the shop view; hand them its animators now.
  if (eng::Object* row = menu.characterCarouselContent.get()) {
    for (int i = 0; i < row->childCount(); ++i) {
      if (auto* entry = row->GetChild(i)->GetComponent<CharacterShopEntity>()) {
        entry->storeC = menu.storeC;
        entry->storeI = menu.storeI;
      }
    }
  }
  BuildTopBar(ui, canvas, menu, art);
  BuildPracticePopUp(ui, canvas, menu, content, art);
  BuildHelpPanel(ui, canvas, menu, art, help);
  BuildProfilePanel(ui, canvas, menu);

  menu.globalManager = &BuildGlobalManager(world);
  BuildFeedbackPanels(ui, canvas, menu, settings);
  ExplainRewardedAdButtons(ui, canvas, menu);

  eng::Object& audio = world.CreateObject(names::kAudioPlayer);
  audio.AddComponent<eng::AudioSource>();
  audio.AddComponent<AudioPlayer>();

  eng::Object& walletService = world.CreateObject(names::kWalletService);
  walletService.AddComponent<Wallet>();
  walletService.AddComponent<SkinManager>().sets = sets;

  BuildGooglePlayServices(world);

  BuildAdsService(world, content, settings, sets);
}
