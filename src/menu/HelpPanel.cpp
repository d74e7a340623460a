/*
 * Builds the "How to play" pop-up and connects it at both ends: the help button passed in opens
 * it, and the menu's panel list gets it. The listeners hold Refs, which they test at each press,
 * so they do nothing once the menu or the panel is gone.
 */
#include "menu/HelpPanel.h"

#include <string>

#include "menu/MenuManager.h"
#include "menu/MenuWidgets.h"
#include "platform/ui/Text.h"
#include "names/Palette.h"
#include "platform/i18n/Marks.h"

void BuildHelpPanel(eng::UiBuilder& ui, eng::Object& canvas, MenuManager& menu, const MenuArt& art,
                    eng::Button& helpButton) {
  // Shared by PopUp and CloseButton, so the close button is placed for the same card size.
  const eng::Vec2 size{1300, 800};
  // Filled in by PopUp; the texts and pictures are placed on this card, while the panel around it
  // is what gets shown and hidden.
  eng::Object* card = nullptr;
  eng::Object& panel = PopUp(ui, canvas, "HelpPanel", size, art.panel, card);
  eng::Ref<MenuManager> owner(&menu);
  ui.Label("Headline", *card, N_("How to play"), 72, palette::Teal, {0, 300}, {1000, 100}, true);
  ui.Label("Body", *card,
           N_("Eight quick games train your eye for false news. Each lasts only seconds: read the hint, then act "
           "fast. A win scores 300 points, a miss costs one of your three lives. Coins from your score buy new "
           "buckets in the shop."),
           40, palette::Ink, {0, 40}, {1100, 380}, false, eng::TextAlign::TopLeft);
  // Where the accessibility settings are, in one line under the rules.
  // TRANSLATORS: under the rules of How to play; two lines of about 55 characters at most.
  ui.Label("SettingsLine", *card,
           N_("Settings (the gear): game speed, volumes, text size, calm motion and switch play."), 36, palette::Ink,
           {0, -46}, {1100, 90}, true, eng::TextAlign::TopLeft)
      .minFontSize = 30;
  // Three lives to play with, coins to earn.
  for (int i = 0; i < 3; ++i)
    ui.Picture("Life" + std::to_string(i), *card, art.heart, {-300.0f + 110 * i, -140}, {96, 96});
  // The hearts stand at -300, -190 and -80, which leaves the right half to the coins.
  ui.Picture("Coins", *card, art.coinPile, {220, -140}, {200, 140});
  CloseButton(ui, *card, size, panel, art, owner);
  eng::Button& terms =
      ui.Pill("TermsButton", *card, art.teal, art.tealPressed, N_("Terms of service"), 40, {-280, -290}, {520, 130});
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
  // Puts the panel among those the menu manages; without this the menu would have no hold on it.
  menu.panels.push_back(&panel);
}
