/*
 * Creates the advert service object from the menu's data. Tips and purchasable skins become house
 * adverts in alternating order, and the client that holds them also gets its placements and
 * artwork. The ad wrapper on the same object is then pointed at that client and configured with
 * the game id and test mode from the settings.
 */
#include "menu/AdsServiceBuilder.h"

#include <algorithm>

#include "names/GameNames.h"
#include "platform/clients/HouseAdClient.h"
#include "platform/gfx/Sprite.h"
#include "services/AdsInit.h"
#include "platform/i18n/Marks.h"

namespace {

using Advert = eng::HouseAdClient::Advert;
using Layer = eng::HouseAdClient::Layer;

eng::SpriteRef Art(const std::string& name) { return eng::Sprite::Load("sprites/" + name + ".svg"); }

Advert TipAdvert(const std::string& tip) {
  Advert advert;
  // N_ marks the text for translation and leaves the English string as the stored value. The same
  // wording must therefore stay in step with its translations.
  advert.kicker = N_("Newsproof tip");
  advert.headline = tip;
  advert.body = N_("Eight quick games train your eye for false news. How many can you win?");
  advert.picture = {{Art("ads/tip_bulb"), {0, 10}, {420, 500}}};
  return advert;
}

// The skin on its stand, as the shop shows it.
Advert SkinAdvert(const SkinOffer& offer, const SkinSpriteSets& sets) {
  // Row may find nothing for an offer's id; set 0 then supplies both the body and the hands.
  const SkinManager::SkinRow* row = SkinManager::Row(offer.id);
  const SkinManager::SkinSprites& body = sets[static_cast<size_t>(row ? row->bodySet : 0)];
  const SkinManager::SkinSprites& hands = sets[static_cast<size_t>(row ? row->spriteSet : 0)];
  Advert advert;
  advert.kicker = N_("New in the shop");
  advert.headline = offer.name;
  advert.body = "Dress your bucket-headed hero for " + std::to_string(offer.buyPrice) +
                " coins. Find it in the shop!";
  // The hands mirror each other at x = -132 and 132. They come after the body in the list, just as
  // the podium comes before it.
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
  std::vector<const SkinOffer*> skins;
  // Id 0 is left out here, so the turns below count just the skins that are advertised.
  for (const SkinOffer& offer : content.skins) {
    if (offer.id != 0) skins.push_back(&offer);
  }
  std::vector<Advert> adverts;
  const size_t turns = std::max(content.tips.size(), skins.size());
  for (size_t i = 0; i < turns; ++i) {
    // Both bounds are checked on each turn because the lists may differ in length: one tip and two
    // skins give tip, skin, skin.
    if (i < content.tips.size()) adverts.push_back(TipAdvert(content.tips[i]));
    if (i < skins.size()) adverts.push_back(SkinAdvert(*skins[i], sets));
  }
  return adverts;
}

}  // namespace

eng::Object& BuildAdsService(eng::World& world, const MenuData& data) {
  eng::Object& service = world.CreateObject(names::kAdsService);
  eng::HouseAdClient& client = service.AddComponent<eng::HouseAdClient>();
  client.placements = {{AdsInit::kInterstitialPlacement, false}, {AdsInit::kRewardedPlacement, true}};
  client.adverts = HouseAdverts(data.content, data.skinSets);
  client.look = {Art("ads/backdrop"),     Art("ui/panel"),        Art("ui/close"),
                 Art("ads/countdown_disc"), Art("ads/countdown_ring"), Art("ui/slider_track"),
                 Art("ui/slider_fill")};
  // The wrapper is added once the client is complete, and Configure follows the link between them.
  AdsInit& ads = service.AddComponent<AdsInit>();
  ads.client = &client;
  ads.Configure(data.settings.adGameId, data.settings.adTestMode);
  return service;
}
