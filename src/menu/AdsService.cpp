/*
 * Assembles the menu's advert service and the hint for greyed rewarded-ad buttons. BuildAdsService
 * turns the menu's tips and skin offers into house adverts, gives them to the embedded client with
 * its artwork and placements, then links that client to the ad wrapper and configures it.
 * ExplainRewardedAdButtons works on the canvas instead: it lays press catchers under the menu's
 * rewarded buttons and leaves the hint component with references to a hidden bubble and its label.
 */
#include "menu/AdsService.h"

#include <algorithm>

#include "menu/AdButtonHint.h"
#include "menu/MenuManager.h"
#include "names/GameNames.h"
#include "names/Palette.h"
#include "platform/clients/HouseAdClient.h"
#include "platform/gfx/Animator.h"
#include "platform/gfx/CanvasGroup.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerDownTrigger.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "services/AdsInit.h"

namespace {

using eng::Vec2;
using Advert = eng::HouseAdClient::Advert;
using Layer = eng::HouseAdClient::Layer;

// Takes a path below sprites/ without its ending: "ui/close" loads "sprites/ui/close.svg".
eng::SpriteRef Art(const std::string& name) { return eng::Sprite::Load("sprites/" + name + ".svg"); }

Advert TipAdvert(const std::string& tip) {
  Advert advert;
  advert.kicker = "Newsproof tip";
  advert.headline = tip;
  advert.body = "Eight quick games train your eye for false news. How many can you win?";
  advert.picture = {{Art("ads/tip_bulb"), {0, 10}, {420, 500}}};
  return advert;
}

// The skin on its stand, as the shop shows it.
Advert SkinAdvert(const SkinOffer& offer, const SkinSpriteSets& sets) {
  const SkinManager::SkinRow* row = SkinManager::Row(offer.id);
  // Body and hands are looked up separately because a skin's row may name different sets for them.
  // A skin without a row falls back to set 0 for both.
  const SkinManager::SkinSprites& body = sets[static_cast<size_t>(row ? row->bodySet : 0)];
  const SkinManager::SkinSprites& hands = sets[static_cast<size_t>(row ? row->spriteSet : 0)];
  Advert advert;
  advert.kicker = "New in the shop";
  advert.headline = offer.name;
  advert.body = "Dress your bucket-headed hero for " + std::to_string(offer.buyPrice) +
                " coins. Find it in the shop!";
  // Each layer is a sprite, an offset from the middle and a size. The podium's top is at -200 + 55
  // = -145 and the body's lower edge at 55 - 220 = -165, so the figure overlaps the stand by 20
  // units instead of floating above it.
  advert.picture = {
      {Art("ads/spotlight"), {0, 0}, {480, 560}},
      {Art("menu/podium"), {0, -200}, {360, 110}},
      {body.body, {0, 55}, {330, 440}},
      {hands.leftHand, {-132, -19}, {110, 110}},
      {hands.rightHand, {132, -19}, {110, 110}},
  };
  return advert;
}

// Tips and skins take turns; the default skin (0) is everyone's already.
std::vector<Advert> HouseAdverts(const MenuContent& content, const SkinSpriteSets& sets) {
  // These pointers lead into content.skins, so they are used within this call and not kept.
  std::vector<const SkinOffer*> skins;
  for (const SkinOffer& offer : content.skins) {
    if (offer.id != 0) skins.push_back(&offer);
  }
  std::vector<Advert> adverts;
  // The longer list sets the number of turns, and the shorter one simply drops out. Three tips and
  // one skin give tip, skin, tip, tip; two empty lists give no adverts.
  const size_t turns = std::max(content.tips.size(), skins.size());
  for (size_t i = 0; i < turns; ++i) {
    if (i < content.tips.size()) adverts.push_back(TipAdvert(content.tips[i]));
    if (i < skins.size()) adverts.push_back(SkinAdvert(*skins[i], sets));
  }
  return adverts;
}

}  // namespace

eng::Object& BuildAdsService(eng::World& world, const MenuContent& content, const Settings& settings,
                             const SkinSpriteSets& sets) {
  eng::Object& service = world.CreateObject(names::kAdsService);
  eng::HouseAdClient& client = service.AddComponent<eng::HouseAdClient>();
  client.placements = {{AdsInit::kInterstitialPlacement, false}, {AdsInit::kRewardedPlacement, true}};
  client.adverts = HouseAdverts(content, sets);
  client.look = {Art("ads/backdrop"),     Art("ui/panel"),        Art("ui/close"),
                 Art("ads/countdown_disc"), Art("ads/countdown_ring"), Art("ui/slider_track"),
                 Art("ui/slider_fill")};
  AdsInit& ads = service.AddComponent<AdsInit>();
  // The client already has its placements, adverts and look when the wrapper receives it, and the
  // wrapper has its client before Configure runs.
  ads.client = &client;
  ads.Configure(settings.adGameId, settings.adTestMode);
  return service;
}

void ExplainRewardedAdButtons(eng::UiBuilder& ui, eng::Object& canvas, MenuManager& menu) {
  eng::Object& holder = ui.Stretch("AdHint", canvas);
  AdButtonHint& hint = holder.AddComponent<AdButtonHint>();
  // The catchers' callbacks hold this reference rather than a plain pointer and check it at each
  // press, so a press after the hint is gone does nothing.
  eng::Ref<AdButtonHint> explain(&hint);

  for (const auto& button : menu.rewardedAdBtns) {
    eng::Button* b = button.get();
    const eng::RectTransform* box = b ? b->object().GetComponent<eng::RectTransform>() : nullptr;
    eng::Object* parent = b ? b->object().parent() : nullptr;
    if (!box || !parent) continue;
    // Drawn (and hit-tested) just under the button: the button takes the press while it is
    // interactable, the catcher once it is greyed.
    eng::Object& catcher = ui.world().CreateObject("WhyNoAdvert", parent);
    catcher.AddComponent<eng::RectTransform>().Set(box->anchorMin, box->anchorMax, box->pivot, box->anchoredPosition,
                                                   box->sizeDelta);
    eng::Image& area = catcher.AddComponent<eng::Image>();
    // Fully transparent: the image is there to give the catcher an area to press, not to be seen.
    area.color = palette::White.WithAlpha(0);
    catcher.AddComponent<eng::PointerDownTrigger>().onPointerDown.push_back([explain] {
      if (AdButtonHint* h = explain.get()) h->Explain();
    });
    // Takes the button's own place among its siblings, which keeps the catcher below that button
    // but leaves the order of the other controls alone.
    catcher.SetSiblingIndex(b->object().GetSiblingIndex());
  }

  // The bubble points down at the "Free coins" buttons (both sit at the bottom right).
  constexpr Vec2 kBubbleAt{1700 - eng::kDesignWidth / 2.0f, 165 - eng::kDesignHeight / 2.0f};  // the tail's tip
  // Subtracting half the design size in kBubbleAt turns a point counted from the lower left corner
  // into an offset from the centre, which is what Picture is given here.
  eng::Image& bubble = ui.Picture("Bubble", holder, Art("menu/hint_bubble"), kBubbleAt, {600, 190});
  bubble.preserveAspect = false;
  bubble.object().AddComponent<eng::CanvasGroup>();
  bubble.object().AddComponent<eng::Animator>();
  bubble.object().GetComponent<eng::RectTransform>()->pivot = {0.83f, 0};
  eng::Text& text = ui.Label("Text", bubble.object(), "", 36, palette::Ink, {0, 20}, {540, 120}, true);
  // Hidden until the first press; Explain fills the empty label before it shows the bubble.
  bubble.object().SetActive(false);
  hint.bubble = &bubble.object();
  hint.text = &text;
}
