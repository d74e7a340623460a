/*
 * Lists the scenes of a test run: the menu at index 0, then the mini-games from index 1, so Test3
 * is scene 3. Nothing is created here; each entry holds a function that fills the world it is
 * given.
 */
#include "RunScenes.h"

#include "TestMiniGame.h"
#include "menu/MenuServiceBuilder.h"
#include "platform/store/PrefStore.h"
#include "profile/PrefKeys.h"
#include "profile/SkinManager.h"

namespace test {

std::vector<eng::SceneDef> RunScenes(const RunScenesOptions& options) {
  std::vector<eng::SceneDef> scenes;
  scenes.push_back({"MainMenu", [options](eng::World& world) {
                      const MenuServiceBuilder services(world);
                      services.BuildRunController();
                      if (options.gameService) services.BuildGameService(options.gameService);
                      if (options.wallet) {
                        eng::Object& wallet = services.BuildWalletService(SkinManager::LoadSkinSets());
                        // Equips the stored skin, or 0 if none is stored, so the preference must
                        // be written before this scene is built.
                        wallet.GetComponent<SkinManager>()->EquipSkin(world.prefs().GetInt(keys::ActiveSkin, 0));
                      }
                      if (options.audio) services.BuildAudioPlayer();
                    }});
  for (int i = 1; i <= options.miniGames; ++i) {
    // Captures by value, because the function runs after the loop and the caller's options may be
    // gone.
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
