#pragma once
// The main menu scene (scene 0): the menu canvas at /MainMenuCanvas with its music, the carousel of
// the 17 shop entries, the practice pop-up, the help panel, the profile panel, the feedback prompt
// and the data panel, the hidden run controller at /GlobalManager, and the service objects
// /AudioPlayer, /WalletService, /GooglePlayServices (with its sign-in notice) and /OvraAdsService
// (whose later copies remove themselves when the menu is loaded again).
#include "menu/MenuContent.h"
#include "platform/core/World.h"
#include "services/Settings.h"

// Reads content/tips.json, skins.json, menu/minigames.json and settings.json, then builds.
void BuildMainMenuScene(eng::World& world);
// Builds from the data given (tests and benchmarks pass their own).
void BuildMainMenuScene(eng::World& world, const MenuContent& content, const Settings& settings);
