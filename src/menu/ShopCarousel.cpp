#include "menu/ShopCarousel.h"

#include <string>

#include "menu/CharacterShopEntity.h"
#include "menu/MenuLayout.h"
#include "menu/MenuManager.h"
#include "menu/MenuNames.h"
#include "menu/MenuWidgets.h"
#include "platform/gfx/CanvasGroup.h"
#include "platform/ui/HitArea.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "names/Palette.h"
#include "platform/i18n/Marks.h"

namespace {

using eng::Vec2;
using Ui = eng::UiBuilder;
using namespace menu_layout;

// Offsets from an entry's centre: the name above the character, and the shop's buttons under it.
constexpr float kTitleY = kStandY + 565;
constexpr float kUpperButtonY = kStandY - 135;
constexpr float kLowerButtonY = kStandY - 285;
constexpr Vec2 kStackedHitSize{400, 124};
// Entries scale about their stand, so large and small ones stand on one floor line.
constexpr float kEntryPivotY = 0.5f + kStandY / kEntryHeight;
// Disabled controls keep their own picture solid, a little darker.
constexpr eng::Color kDisabledTint{0.8f, 0.8f, 0.8f, 1};
constexpr Vec2 kScrollbarAt{At(960, 24)};
constexpr Vec2 kScrollbarSize{640, 22};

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
eng::Object& CharacterFigure(Ui& ui, eng::Object& entry, const SkinManager::SkinSprites& set,
                             const SkinManager::SkinSprites& hands, const MenuArt& art) {
  ui.Picture("Podium", entry, art.podium, {0, kStandY}, {360, 110});
  eng::Object& figure = ui.Box("Character", entry, {0, kCharacterY}, {360, 480});
  ui.Picture("Body", figure, set.body, {0, 0}, {360, 480});
  // Mittens sit with their wrists on the arm ends of the body picture.
  ui.Picture("LeftHand", figure, hands.leftHand, {-144, -80}, {120, 120});
  ui.Picture("RightHand", figure, hands.rightHand, {144, -80}, {120, 120});
  return figure;
}

// What an entry shows only while the shop is open.
struct EntryControls {
  eng::Object* check = nullptr;
  eng::Object* lock = nullptr;
  eng::Text* title = nullptr;
  eng::Button* buy = nullptr;
  eng::Button* wear = nullptr;
  eng::Button* sell = nullptr;
  eng::Object* worn = nullptr;
  eng::Text* coinsShort = nullptr;
};

// Child 2 of the entry, hidden until the shop opens.
EntryControls BuildEntryControls(Ui& ui, eng::Object& entry, const SkinOffer& offer, const MenuArt& art) {
  EntryControls c;
  eng::Object& browsing = ui.Stretch("ShopControls", entry);
  browsing.SetActive(false);
  // Worn and locked badges sit on the stand, clear of hats and crowns.
  c.check = &ui.Picture("CheckMark", browsing, art.checkBadge, {140, kStandY + 8}, {100, 100}).object();
  c.lock = &ui.Picture("Lock", browsing, art.lock, {-140, kStandY + 8}, {90, 90}).object();
  // The name, and under it the controls: they show on the focused entry only, so a player never
  // buys a neighbour by accident.
  c.title = &ui.Label("Title", browsing, offer.name, 72, palette::Ink, {0, kTitleY}, {1300, 100}, true);
  c.title->wrap = false;
  eng::Object& controls = c.title->object();
  c.buy = &PriceButton(ui, "BuyButton", controls, {0, kUpperButtonY - kTitleY}, art.green, art.greenPressed, N_("Buy"),
                       offer.buyPrice, art);
  c.wear =
      &ui.Pill("WearButton", controls, art.teal, art.tealPressed, N_("Wear"), 52, {0, kUpperButtonY - kTitleY}, {400, 140});
  c.sell = &PriceButton(ui, "SellButton", controls, {0, kLowerButtonY - kTitleY}, art.orange, art.orangePressed, N_("Sell"),
                        offer.sellPrice, art);
  c.sell->disabledSprite = art.grey;
  for (eng::Button* b : {c.buy, c.wear, c.sell}) b->disabledTint = kDisabledTint;
  // Wear and Sell are drawn 10 pixels apart; the boxes that take their presses keep the 20 a thumb
  // needs between them even on an entry the carousel draws smaller.
  for (eng::Button* b : {c.wear, c.sell}) eng::SetHitArea(b->object(), kStackedHitSize);
  // In the Wear button's place on the skin being worn: nothing to put on.
  eng::Image& worn = ui.Card("WornBadge", controls, palette::Paper, {0, kUpperButtonY - kTitleY}, {400, 120});
  ui.Label("Label", worn.object(), N_("Wearing it"), 48, palette::Teal, {0, 2}, {360, 90});
  worn.object().SetActive(false);
  c.worn = &worn.object();
  // Where Sell sits on an owned skin, which a skin not yet bought has no use for.
  eng::Image& shortCard = ui.Card("CoinsShort", controls, palette::Paper, {0, kLowerButtonY - kTitleY + 20}, {400, 84});
  c.coinsShort = &ui.Label("Label", shortCard.object(), "", 40, palette::Wrong, {0, 2}, {380, 70});
  c.coinsShort->minFontSize = 30;
  shortCard.object().SetActive(false);
  return c;
}

CharacterShopEntity& AddShopEntity(eng::Object& entry, const SkinOffer& offer, const EntryControls& c,
                                   const MenuArt& art) {
  CharacterShopEntity& shop = entry.AddComponent<CharacterShopEntity>();
  shop.skinName = offer.name;
  shop.skinID = offer.id;
  shop.buyPrice = offer.buyPrice;
  shop.sellPrice = offer.sellPrice;
  shop.title = c.title;
  shop.ownedControls = {&c.wear->object(), &c.sell->object()};
  shop.notOwnedControls = {&c.buy->object(), c.buy->object().FindChild("Price"), c.lock};
  shop.sellBtn = c.sell;
  shop.wearBtn = c.wear;
  shop.wornBadge = c.worn;
  shop.redBtn = art.red;
  shop.greenBtn = art.green;
  shop.checkMark = c.check;
  shop.coinsShort = c.coinsShort;
  return shop;
}

void AnimateEntry(eng::Animator& animator, eng::Object& figure) {
  animator.OnBool(menu_names::kVisible, true,
                  Clip({eng::AnimTrack::Fade(nullptr, 0, 1, kFadeSeconds, eng::Ease::OutQuad)}));
  animator.OnBool(menu_names::kVisible, false, Clip({eng::AnimTrack::Fade(nullptr, 1, 0, 0.25f, eng::Ease::OutQuad)}));
  // Putting a skin on: a little hop that lands with a bounce.
  animator.OnTrigger(
      menu_names::kAction,
      Clip({eng::AnimTrack::Move(&figure, {0, kCharacterY + 90}, {0, kCharacterY}, 0.5f, eng::Ease::OutBounce),
            eng::AnimTrack::Scale(&figure, {0.9f, 1.1f, 1}, {1, 1, 1}, 0.4f, eng::Ease::OutBack)}));
}

void ListenToEntry(const EntryControls& c, CharacterShopEntity& shop, MenuManager& menu) {
  eng::Ref<CharacterShopEntity> self(&shop);
  eng::Ref<MenuManager> owner(&menu);
  auto click = [owner] {
    if (MenuManager* m = owner.get()) m->ButtonClickSound();
  };
  c.buy->AddListener([self] {
    if (CharacterShopEntity* e = self.get()) e->Buy();
  });
  c.sell->AddListener([self, click] {
    click();
    if (CharacterShopEntity* e = self.get()) e->SellPressed();
  });
  c.wear->AddListener([self, click] {
    click();
    if (CharacterShopEntity* e = self.get()) e->Use();
  });
}

CharacterShopEntity& ShopEntry(Ui& ui, eng::Object& content, const SkinOffer& offer, const SkinSpriteSets& sets,
                               const MenuArt& art, MenuManager& menu) {
  eng::Object& entry = ui.Box("Skin" + std::to_string(offer.id), content, {0, 0}, {kEntryWidth, kEntryHeight});
  entry.GetComponent<eng::RectTransform>()->pivot = {0.5f, kEntryPivotY};
  // Entries start faded out; "visible" fades them in and out from there.
  entry.AddComponent<eng::CanvasGroup>().alpha = 0;
  eng::Animator& animator = entry.AddComponent<eng::Animator>();

  const SkinManager::SkinRow* row = SkinManager::Row(offer.id);
  const SkinManager::SkinSprites& set = sets[static_cast<size_t>(row ? row->bodySet : 0)];
  const SkinManager::SkinSprites& hands = sets[static_cast<size_t>(row ? row->spriteSet : 0)];
  eng::Object& figure = CharacterFigure(ui, entry, set, hands, art);

  const EntryControls controls = BuildEntryControls(ui, entry, offer, art);
  CharacterShopEntity& shop = AddShopEntity(entry, offer, controls, art);
  AnimateEntry(animator, figure);
  ListenToEntry(controls, shop, menu);
  return shop;
}

// The scroll view's band: a viewport that catches drags anywhere in it, and the row of entries.
eng::Object& CarouselRow(Ui& ui, eng::Object& view, eng::ScrollRect& scroll) {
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
  return row;
}

eng::Scrollbar& CarouselScrollbar(Ui& ui, eng::Object& view, size_t entries, const MenuArt& art) {
  eng::Object& barObject = ui.Box("Scrollbar", view, kScrollbarAt, kScrollbarSize);
  barObject.AddComponent<eng::CanvasGroup>().alpha = 0;  // shown with the shop view
  eng::Image& track = barObject.AddComponent<eng::Image>();
  track.sprite = art.sliderTrack;
  eng::Scrollbar& bar = barObject.AddComponent<eng::Scrollbar>();
  bar.interactable = false;
  bar.size = entries == 0 ? 1 : 1.0f / static_cast<float>(entries);
  eng::Object& handle = ui.world().CreateObject("Handle", &barObject);
  handle.AddComponent<eng::RectTransform>().Stretch();
  handle.AddComponent<eng::Image>().sprite = art.sliderFill;
  bar.handleRect = &handle;
  return bar;
}

}  // namespace

void BuildCarousel(Ui& ui, eng::Object& canvas, MenuManager& menu, const MenuContent& content,
                   const SkinSpriteSets& sets, const MenuArt& art) {
  eng::Object& view = ui.Stretch("Carousel", canvas);
  eng::ScrollRect& scroll = view.AddComponent<eng::ScrollRect>();
  scroll.horizontal = true;
  scroll.vertical = false;
  // Releasing snaps to the focused entry, so there is nothing to glide.
  scroll.inertia = false;
  scroll.SetEnabled(false);

  eng::Object& row = CarouselRow(ui, view, scroll);
  for (const SkinOffer& offer : content.skins) ShopEntry(ui, row, offer, sets, art, menu);
  eng::Scrollbar& bar = CarouselScrollbar(ui, view, content.skins.size(), art);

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
