#pragma once
// The main menu scene (scene 0): the menu canvas at /MainMenuCanvas with its music, the carousel of
// the 17 shop entries, the home and shop views, the practice pop-up, the help panel, the profile
// panel, the feedback prompt and the data panel, and the service objects of MenuServiceBuilder
// (/GlobalManager, /AudioPlayer, /WalletService, /GooglePlayServices, /OvraAdsService), whose later
// copies remove themselves when the menu is loaded again.
#include "menu/MenuData.h"
#include "platform/core/World.h"

// Builds from data read once and shared by every visit (the game's scene list hands it over).
void BuildMainMenuScene(eng::World& world, const MenuData& data);
// Builds from the content and settings given, with the skins' pictures read now (tests pass their own).
void BuildMainMenuScene(eng::World& world, const MenuContent& content, const Settings& settings);
// Reads content/tips.json, skins.json, menu/minigames.json and settings.json on every call, then
// builds: for benchmarks that time a build from the files.
void BuildMainMenuScene(eng::World& world);
