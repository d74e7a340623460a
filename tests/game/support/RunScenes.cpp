/*
 * Returns the scene list for a run test: the menu first, then the numbered mini-games, so "Test3"
 * is also scene index 3. Nothing is created here; each entry carries a builder that fills the
 * world when its scene is loaded. The options decide which services the menu brings along and what
 * each mini-game is given.
 */
#include "RunScenes.h"

#include "TestMiniGame.h"
#include "profile/SkinManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/store/PrefStore.h"
#include "profile/PrefKeys.h"
#include "services/AudioPlayer.h"
#include "profile/Wallet.h"
#include "run/GameManager.h"
#include "services/GooglePlayServices.h"

namespace test {

std::vector<eng::SceneDef> RunScenes(const RunScenesOptions& options) {
  std::vector<eng::SceneDef> scenes;
  // The options are captured by value since the builder runs after this function has returned,
  // when the caller's struct may be gone. The client inside is only a pointer and must itself
  // outlive the world.
  scenes.push_back({"MainMenu", [options](eng::World& world) {
                      BuildGlobalManager(world);
                      if (options.gameService) {
                        auto& services = world.CreateObject("GooglePlayServices").AddComponent<GooglePlayServices>();
                        services.client = options.gameService;
                      }
                      if (options.wallet) {
                        eng::Object& holder = world.CreateObject("WalletService");
                        holder.AddComponent<Wallet>();
                        auto& skins = holder.AddComponent<SkinManager>();
                        // The sets are filled in before EquipSkin picks from them. With no stored
                        // skin, number 0 is equipped.
                        skins.sets = SkinManager::LoadSkinSets();
                        skins.EquipSkin(world.prefs().GetInt(keys::ActiveSkin, 0));
                      }
                      if (options.audio) {
                        eng::Object& holder = world.CreateObject("AudioPlayer");
                        holder.AddComponent<eng::AudioSource>();
                        holder.AddComponent<AudioPlayer>();
                      }
                    }});
  for (int i = 1; i <= options.miniGames; ++i) {
    // The index is copied too: a reference to the loop variable would dangle by the time the scene
    // loads.
    scenes.push_back({"Test" + std::to_string(i), [i, options](eng::World& world) {
                        auto& game = world.CreateObject("TestMiniGame").AddComponent<TestMiniGame>();
                        game.gameName = "Test game " + std::to_string(i);
                        game.timeLimit = options.timeLimit;
                        game.SetGameInfo(options.gameInfo);
                      }});
  }
  return scenes;
}

}  // namespace test
