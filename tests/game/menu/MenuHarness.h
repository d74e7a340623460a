#pragma once
// The real menu scene in a headless game, next to two small stand-in mini-game scenes ("Shredder"
// and "DontShare", each one empty object). The menu's /GooglePlayServices and its profile panel use the
// recording client; without the game service the menu's wrapper is removed.
//
//   menu_test::MenuHarness menu;
//   menu.Start();
//   menu.Press("Play");
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "menu/CharacterShopEntity.h"
#include "menu/MainMenuScene.h"
#include "menu/MenuData.h"
#include "menu/MenuManager.h"
#include "profile/SkinManager.h"
#include "profile/Wallet.h"
#include "support/clients/RecordingGameServiceClient.h"
#include "platform/headless/HeadlessGame.h"
#include "services/AudioPlayer.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace menu_test {

struct MenuHarnessOptions {
  bool gameService = true;
  // Written to the store before the menu is built.
  std::function<void(eng::PrefStore&)> before;
  // Changes the content and settings read from content/ when set.
  std::function<void(MenuContent&, Settings&)> edit;
  // A store folder of the test's own, so a second harness on it is the game started again.
  std::optional<std::filesystem::path> prefsFolder;
};

class MenuHarness {
 public:
  static constexpr int kMenuScene = 0;
  static constexpr int kMiniGameScene = 1;

  explicit MenuHarness(MenuHarnessOptions options = {});

  eng::RecordingGameServiceClient client;  // outlives the game that points at it
  eng::HeadlessGame game;

  // Loads the menu and steps its first frame.
  void Start();
  // LoadScene(index) and the frame that replaces the scene.
  void Load(int scene);

  eng::World& world() { return game.world(); }
  MenuManager& menu();
  Wallet& wallet();
  SkinManager& skins();
  AudioPlayer& audio();
  CharacterShopEntity& entry(int skinId);
  eng::Object& content();
  // The menu's own music source.
  eng::AudioSource& menuSource();

  // A shown, interactable button whose label reads text (as a player or the script runner finds it);
  // nullptr when there is none.
  eng::Button* FindButton(const std::string& text);
  // Clicks it; fails the test when it is not there.
  void Press(const std::string& text);
  eng::Text& Label(const std::string& path);

  // Roots, kept alive or of the scene, that carry this name.
  int CountRoots(const std::string& name);

  // Read once, edited by options.edit; every visit of the menu is built from it, as in the game.
  MenuData data;

 private:
  MenuHarnessOptions options_;
};

}  // namespace menu_test
