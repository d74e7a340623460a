/*
 * Builds the shop layer of the menu canvas and ties it to the MenuManager. A press runs through a
 * listener into the manager, which steps the carousel, goes back or starts the rewarded ad. In the
 * other direction the manager receives pointers to the layer's animator, both arrows and the ad
 * button. The carousel has to exist first, because its scrollbar is picked up here.
 */
#include "menu/ShopView.h"

#include "menu/MenuLayout.h"
#include "menu/MenuManager.h"
#include "menu/MenuWidgets.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "names/Palette.h"
#include "platform/i18n/Marks.h"

namespace {

using eng::Vec2;
using Ui = eng::UiBuilder;
using namespace menu_layout;

constexpr eng::Color kArrowDisabledTint{0.7f, 0.7f, 0.7f, 0.45f};
constexpr Vec2 kHeadlineAt{At(960, 1012)};
constexpr Vec2 kHeadlineSize{700, 100};
constexpr Vec2 kBackButtonAt{At(170, 985)};
constexpr Vec2 kBackButtonSize{280, 120};
constexpr Vec2 kArrowButtonSize{150, 150};

// An arrow that steps the carousel by one entry in direction.
eng::Button& Arrow(Ui& ui, eng::Object& shop, eng::Ref<MenuManager> owner, const char* name, float x,
                   eng::SpriteRef sprite, eng::SpriteRef pressed, const char* caption, int direction) {
  // Level with the focused character's middle.
  const Vec2 at = At(x, kStandScreenY + (kCharacterY - kStandY) * kFocusedScale);
  eng::Button& b = ui.Button(name, shop, std::move(sprite), std::move(pressed), at, kArrowButtonSize);
  b.disabledTint = kArrowDisabledTint;  // at the carousel's end the arrow leads nowhere
  // The arrow speaks for itself; the word is there for scripts and screen readers.
  ui.Label("Caption", b.object(), caption, 36, palette::Ink, {0, 0}, {120, 56}, false).color =
      palette::Ink.WithAlpha(0);
  // The listener holds a Ref and asks it again on every press, so a press with no manager behind
  // it does nothing.
  b.AddListener([owner, direction] {
    MenuManager* m = owner.get();
    if (!m) return;
    m->ButtonClickSound();
    m->CarouselNext(direction);
  });
  return b;
}

}  // namespace

void BuildShopView(Ui& ui, eng::Object& canvas, MenuManager& menu, const MenuArt& art) {
  eng::Object& shop = Layer(ui, canvas, "ShopView", 0);
  // Read once, at build time: if menu.scrollbar is still empty, the animator gets a null pointer
  // and the bar is left out of the fade.
  eng::Object* scrollbar = menu.scrollbar ? &menu.scrollbar->object() : nullptr;
  menu.storeC = &ViewAnimator(shop, kViewSlide, scrollbar);
  eng::Ref<MenuManager> owner(&menu);

  ui.Label("Headline", shop, N_("Shop"), 72, palette::Ink, kHeadlineAt, kHeadlineSize, true);
  eng::Button& back =
      ui.Pill("BackButton", shop, art.teal, art.tealPressed, N_("Back"), 52, kBackButtonAt, kBackButtonSize);
  back.AddListener([owner] {
    if (MenuManager* m = owner.get()) m->Back();
  });

  // 110 and 1810 lie 850 to either side of the headline's 960, and -1 and +1 reach CarouselNext
  // unchanged.
  menu.previousButton =
      &Arrow(ui, shop, owner, "PreviousButton", 110, art.arrowLeft, art.arrowLeftPressed, "Previous", -1);
  menu.nextButton = &Arrow(ui, shop, owner, "NextButton", 1810, art.arrowRight, art.arrowRightPressed, "Next", +1);

  eng::Button& ad = PaperPill(ui, "FreeCoinsButton", shop, art, art.video, N_("Free coins"), kFreeCoinsButtonAt);
  // Starts disabled, and nothing in this function enables it; the entry in rewardedAdBtns is the
  // handle left for that.
  ad.interactable = false;
  ad.AddListener([owner] {
    if (MenuManager* m = owner.get()) {
      m->ButtonClickSound();
      m->TriggerRewardedAd();
    }
  });
  menu.rewardedAdBtns.push_back(&ad);
}
