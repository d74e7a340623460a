/*
 * Lays out the coin count and the mute switch and registers them with the MenuManager. The manager
 * gets pointers to the coin label and the button plus both sound pictures, while a press on the
 * switch goes to its MuteBtnClick.
 */
#include "menu/TopBar.h"

#include "menu/MenuLayout.h"
#include "menu/MenuManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "names/Palette.h"

namespace {

using eng::Vec2;
using menu_layout::At;

constexpr Vec2 kCoinsCardAt{At(1530, 985)};
constexpr Vec2 kCoinsCardSize{290, 100};
// The icon spans x 1375 to 1461, so it juts 10 past the card's left edge at 1385; the number's box
// starts at 1480, clear of it.
constexpr Vec2 kCoinIconAt{At(1418, 987)};
constexpr Vec2 kCoinIconSize{86, 86};
constexpr Vec2 kCoinsAt{At(1570, 983)};
constexpr Vec2 kCoinsSize{180, 80};
constexpr Vec2 kMuteButtonAt{At(1815, 985)};
constexpr Vec2 kMuteButtonSize{130, 130};

}  // namespace

void BuildTopBar(eng::UiBuilder& ui, eng::Object& canvas, MenuManager& menu, const MenuArt& art) {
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
  // Named for the mute state, not the sound: true pairs with the sound-off picture.
  menu.muteTrue = art.soundOff;
  menu.muteFalse = art.soundOn;
}
