#pragma once
// What the menu scene is built from: its data files, the settings and every skin's pictures. The game
// reads them once at start and hands them to every visit of the menu, so a damaged file is reported
// once and the menu looks the same on every visit.
#include <array>

#include "menu/MenuContent.h"
#include "profile/SkinManager.h"
#include "services/Settings.h"

using SkinSpriteSets = std::array<SkinManager::SkinSprites, SkinManager::kSkinCount>;

struct MenuData {
  MenuContent content;
  Settings settings;
  // For the shop's entries, the wallet's SkinManager and the adverts.
  SkinSpriteSets skinSets;

  // The settings are given: the game service needs them before the menu is first built. Reads
  // content/tips.json, skins.json and menu/minigames.json, then the skins' pictures.
  static MenuData Load(Settings settings);
};
