#pragma once
// The menu's data files: the tips (content/tips.json, a list of texts), the shop's skins
// (content/skins.json: id, name, buyPrice, sellPrice per skin) and the mini-games' display names
// (content/menu/minigames.json: scene name to title). A missing or damaged file, or a bad entry, is
// logged as an error naming the file and the entry, and the menu goes on with what is usable: no
// tips ("Check the date" shows), a skin's default name and prices, or a title made from the scene
// name.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct SkinOffer {
  int id = 0;
  std::string name = "Unnamed buckethead";
  int buyPrice = 500;
  int sellPrice = 250;
};

struct MenuContent {
  std::vector<std::string> tips;
  // One offer per skin id 0..16, in id order.
  std::vector<SkinOffer> skins;
  std::map<std::string, std::string, std::less<>> miniGameTitles;

  // The display name of a mini-game scene: its title from the file, else the scene name with its
  // words split ("NewsCast" shows as "News Cast").
  std::string MiniGameTitle(std::string_view sceneName) const;

  static MenuContent Load();
  static std::vector<std::string> LoadTips(const std::filesystem::path& file);
  static std::vector<SkinOffer> LoadSkins(const std::filesystem::path& file, int skinCount);
  static std::map<std::string, std::string, std::less<>> LoadMiniGameTitles(const std::filesystem::path& file);
};
