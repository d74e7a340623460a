/*
 * Builds the menu's home view in one pass: a layer with its animator, then the profile corner, the
 * tip card, Play and Shop, and the bottom bar as its children. Widgets that change later are
 * handed to MenuManager's fields and lists while they are built. Presses go back to the same
 * MenuManager through Refs. The help button is the exception: it is returned without a listener,
 * for the caller to connect.
 */
#include "menu/HomeView.h"

#include <functional>
#include <string>

#include "menu/ClockDigital.h"
#include "menu/MenuLayout.h"
#include "menu/MenuManager.h"
#include "menu/MenuNames.h"
#include "menu/MenuWidgets.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/PrefKeys.h"
#include "names/Palette.h"
#include "platform/i18n/Marks.h"

namespace {

using eng::Vec2;
using Ui = eng::UiBuilder;
using namespace menu_layout;

// Where the home view's controls stand, in screen pixels of the 1920x1080 design (origin bottom left).
constexpr Vec2 kLogoAt{At(960, 935)};
constexpr Vec2 kLogoSize{720, 240};
// Positions are centres: this card spans 330 - 280 = 50 to 610 across.
constexpr Vec2 kProfileCardAt{At(330, 975)};
constexpr Vec2 kProfileCardSize{560, 120};
// Spans 40 to 210, so it overlaps the left end of the profile card.
constexpr Vec2 kProfileButtonAt{At(125, 975)};
constexpr Vec2 kProfileButtonSize{170, 170};
// Spans 205 to 605 and so ends just inside the profile card's right edge at 610.
constexpr Vec2 kPlayerNameAt{At(405, 975)};
constexpr Vec2 kPlayerNameSize{400, 80};
constexpr Vec2 kClockCardAt{At(180, 840)};
constexpr Vec2 kClockCardSize{240, 96};
constexpr Vec2 kClockIconAt{At(100, 842)};
constexpr Vec2 kClockIconSize{84, 84};
constexpr Vec2 kClockAt{At(212, 838)};
constexpr Vec2 kClockSize{150, 70};  // "00:00" in bold is 142 pixels wide
// Spans 355 to 735 in height. The terms button below reaches up to 280 + 60 = 340, which leaves 15
// between them.
constexpr Vec2 kTipCardAt{At(385, 545)};
constexpr Vec2 kTipCardSize{660, 380};
constexpr Vec2 kPlayButtonAt{At(1530, 610)};
constexpr Vec2 kPlayButtonSize{520, 180};
// Its top edge is at 420 + 75 = 495 and Play's bottom edge at 610 - 90 = 520, so making either one
// more than 25 taller in total needs a look at both.
constexpr Vec2 kShopButtonAt{At(1530, 420)};
constexpr Vec2 kShopButtonSize{520, 150};
constexpr Vec2 kHelpButtonAt{At(220, 100)};
constexpr Vec2 kLeaderboardButtonAt{At(840, 100)};
constexpr Vec2 kAchievementsButtonAt{At(1270, 100)};
constexpr Vec2 kTermsButtonAt{At(385, 280)};
constexpr Vec2 kTermsButtonSize{440, 120};
constexpr Vec2 kPracticeButtonAt{At(1530, 250)};

// A button's listener that calls one operation of the menu, after a click sound when asked.
std::function<void()> Call(eng::Ref<MenuManager> owner, void (MenuManager::*op)(), bool click) {
  // The operation is kept as a member pointer and the menu as a Ref, so the listener can outlive
  // the menu: it then returns before the sound and the call. Play and Practice pass false for
  // click and get no sound from here.
  return [owner, op, click] {
    MenuManager* m = owner.get();
    if (!m) return;
    if (click) m->ButtonClickSound();
    (m->*op)();
  };
}

// The title on the logo's paper band, the profile (the equipped skin's badge and the player's
// name) and the clock under it.
void BuildProfileCorner(Ui& ui, eng::Object& home, MenuManager& menu, const MenuArt& art) {
  eng::Ref<MenuManager> owner(&menu);
  eng::Image& logo = ui.Picture("Logo", home, art.logo, kLogoAt, kLogoSize);
  ui.Label("Title", logo.object(), "Newsproof", 64, palette::Ink, {12, -4}, {420, 104}, true);

  ui.Card("ProfileCard", home, palette::Paper, kProfileCardAt, kProfileCardSize);
  // Made without pictures and put in profileButtons, through which the menu can reach it. A press
  // only makes the click sound.
  eng::Button& profile = ui.Button("ProfileButton", home, nullptr, nullptr, kProfileButtonAt, kProfileButtonSize);
  profile.AddListener([owner] {
    if (MenuManager* m = owner.get()) m->ButtonClickSound();
  });
  // The default name stands here at first; profileNameTexts gives the menu access to replace it.
  eng::Text& name = ui.Label("PlayerName", home, std::string(keys::DefaultPlayerName), 44, palette::Ink, kPlayerNameAt,
                             kPlayerNameSize, true, eng::TextAlign::Left);
  // Keeps a long name on one line, since the card has height for just one.
  name.wrap = false;
  menu.profileButtons.push_back(&profile);
  menu.profileNameTexts.push_back(&name);

  ui.Card("ClockCard", home, palette::Paper, kClockCardAt, kClockCardSize);
  ui.Picture("ClockIcon", home, art.clock, kClockIconAt, kClockIconSize);
  eng::Text& clock = ui.Label("Clock", home, "00:00", 44, palette::Ink, kClockAt, kClockSize, true);
  // The component sits on the same object as the clock's text.
  clock.object().AddComponent<ClockDigital>();
}

void BuildTipCard(Ui& ui, eng::Object& home, MenuManager& menu, const MenuArt& art) {
  // The headline check looks this card up by the names "HomeView" and "TipCard" and copies its
  // position and size. Under another name the check's offer would not be built.
  eng::Image& tipCard = ui.Picture("TipCard", home, art.panel, kTipCardAt, kTipCardSize);
  // Lets the panel picture fill the whole card instead of keeping its own proportions.
  tipCard.preserveAspect = false;
  ui.Picture("TipStar", tipCard.object(), art.star, {-250, 122}, {80, 80});
  ui.Label("TipHeadline", tipCard.object(), N_("Quick tip"), 64, palette::Teal, {30, 122}, {480, 90}, true,
           eng::TextAlign::Left);
  eng::Text& tip =
      ui.Label("Tip", tipCard.object(), "", 42, palette::Ink, {0, -60}, {580, 220}, false, eng::TextAlign::TopLeft);
  // The label starts empty; the menu gets it here to write the tip.
  menu.tipOfTheWeekText = &tip;
}

void BuildPlayAndShop(Ui& ui, eng::Object& home, MenuManager& menu, const MenuArt& art) {
  eng::Ref<MenuManager> owner(&menu);
  eng::Button& play =
      ui.Pill("PlayButton", home, art.orange, art.orangePressed, N_("Play"), 80, kPlayButtonAt, kPlayButtonSize);
  play.AddListener(Call(owner, &MenuManager::PressMainPlayBtn, false));
  // A plain button with its own icon and label, because the picture and the word share the space:
  // the icon is centred at -150 and the label at 40.
  eng::Button& shop = ui.Button("ShopButton", home, art.teal, art.tealPressed, kShopButtonAt, kShopButtonSize);
  ui.Picture("Icon", shop.object(), art.shop, {-150, 4}, {100, 100});
  ui.Label("Label", shop.object(), N_("Shop"), 60, palette::White, {40, 4}, {260, 100}, true);
  // Entering the shop: the home view gives way to the shop view and the carousel wakes up.
  shop.AddListener([owner] {
    MenuManager* m = owner.get();
    if (!m) return;
    m->ButtonClickSound();
    // storeI is the home view's own animator, set in BuildHomeView. Both animators are read at the
    // press and not now, so the shop view may be built after this one.
    if (eng::Animator* i = m->storeI.get()) i->SetTrigger(menu_names::kHide);
    if (eng::Animator* c = m->storeC.get()) c->SetTrigger(menu_names::kShow);
    m->EnterCarousel(true);
  });
}

// Help on the left, the online services and the free coins on the right; then Practice and the
// terms of service. Returns the help button.
eng::Button& BuildBottomBar(Ui& ui, eng::Object& home, MenuManager& menu, const MenuArt& art) {
  eng::Ref<MenuManager> owner(&menu);
  eng::Button& help = PaperPill(ui, "HelpButton", home, art, art.roundTeal, N_("How to play"), kHelpButtonAt);
  // The question mark is a separate label laid over the round picture at the pill's left end, and
  // Practice's triangle is done the same way.
  ui.Label("Glyph", help.object(), "?", 56, palette::White, {-142, 4}, {84, 84}, true);
  eng::Button& leaderboard =
      PaperPill(ui, "LeaderboardButton", home, art, art.trophy, N_("Leaderboard"), kLeaderboardButtonAt);
  leaderboard.AddListener(Call(owner, &MenuManager::ShowLeaderBoard, true));
  eng::Button& achievements =
      PaperPill(ui, "AchievementsButton", home, art, art.medal, N_("Achievements"), kAchievementsButtonAt);
  achievements.AddListener(Call(owner, &MenuManager::ShowAchievements, true));
  eng::Button& ad = PaperPill(ui, "FreeCoinsButton", home, art, art.video, N_("Free coins"), kFreeCoinsButtonAt);
  ad.AddListener(Call(owner, &MenuManager::TriggerRewardedAd, true));
  ad.interactable = false;  // until the ad service reports an ad is ready
  // The menu needs this entry to switch the button on, as it starts out disabled.
  menu.rewardedAdBtns.push_back(&ad);

  eng::Button& practice = PaperPill(ui, "PracticeButton", home, art, art.roundTeal, N_("Practice"), kPracticeButtonAt);
  ui.Label("Glyph", practice.object(), "\u25B6", 44, palette::White, {-140, 4}, {84, 84}, true);
  practice.AddListener(Call(owner, &MenuManager::OpenPractice, false));

  eng::Button& terms =
      ui.Button("TermsButton", home, art.linkPaper, art.linkPaperPressed, kTermsButtonAt, kTermsButtonSize);
  // Wrapping is off so that a longer translation stays on one line.
  ui.Label("Label", terms.object(), N_("Terms of service"), 36, palette::Teal, {0, 2}, {400, 70}, true).wrap = false;
  terms.AddListener(Call(owner, &MenuManager::TermsOfService, true));
  return help;
}

}  // namespace

eng::Button& BuildHomeView(Ui& ui, eng::Object& canvas, MenuManager& menu, const MenuArt& art) {
  // The layer comes first, because every part below is placed on it.
  eng::Object& home = Layer(ui, canvas, "HomeView", 1);
  // Kept in the menu so that the Shop button's listener can trigger the slide away.
  menu.storeI = &ViewAnimator(home, -kViewSlide, nullptr);
  BuildProfileCorner(ui, home, menu, art);
  BuildTipCard(ui, home, menu, art);
  BuildPlayAndShop(ui, home, menu, art);
  return BuildBottomBar(ui, home, menu, art);
}
