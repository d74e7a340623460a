#pragma once
// Builds the menu's ad service object /OvraAdsService: the ad wrapper with the embedded house-ad
// client, whose adverts promote the game's tips and the shop's skins.
#include "menu/MenuData.h"
#include "platform/core/World.h"

// A later copy removes itself when it starts (the first one stays alive).
eng::Object& BuildAdsService(eng::World& world, const MenuData& data);
