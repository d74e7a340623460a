#pragma once
// The menu scene's advert parts: the service object /OvraAdsService (the ad wrapper with the
// embedded house-ad client, whose adverts promote the game's tips and the shop's skins), and the
// explanation a "Free coins" button gives when it is pressed while no advert is ready.
#include <array>

#include "menu/MenuContent.h"
#include "platform/core/World.h"
#include "profile/SkinManager.h"
#include "services/Settings.h"

class MenuManager;

namespace eng {
class UiBuilder;
}

using SkinSpriteSets = std::array<SkinManager::SkinSprites, SkinManager::kSkinCount>;

// A later copy removes itself when it starts (the first one stays alive).
eng::Object& BuildAdsService(eng::World& world, const MenuContent& content, const Settings& settings,
                             const SkinSpriteSets& sets);

// Puts a press catcher under every button of menu.rewardedAdBtns, so that a press on a greyed
// button says why it is greyed, and a bubble on the canvas that says it.
void ExplainRewardedAdButtons(eng::UiBuilder& ui, eng::Object& canvas, MenuManager& menu);
