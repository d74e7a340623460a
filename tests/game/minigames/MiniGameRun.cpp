/*
 * Builds a headless game with a menu scene and four copies of one mini-game, then steps it frame
 * by frame for the tests. The constructor stores the skin, starts the game and runs one frame;
 * after that the header's Start calls show the manager, ask it for a game and wait here until the
 * scene's controller is ready.
 */
#include "MiniGameRun.h"

#include "menu/MenuServiceBuilder.h"
#include "platform/store/PrefStore.h"
#include "profile/PrefKeys.h"
#include "profile/SkinManager.h"

namespace minigame_test {
namespace {

std::vector<eng::SceneDef> Scenes(const std::string& name, const std::function<void(eng::World&)>& build,
                                  const MiniGameRunOptions& options, eng::RecordingGameServiceClient* client) {
  std::vector<eng::SceneDef> scenes;
  // This builder runs after Scenes has returned, so it copies options instead of referring to
  // them.
  scenes.push_back({"MainMenu", [options, client](eng::World& world) {
                      const MenuServiceBuilder services(world);
                      services.BuildRunController();
                      if (options.gameService) services.BuildGameService(client);
                      if (options.audio) services.BuildAudioPlayer();
                      if (options.wallet) {
                        eng::Object& wallet = services.BuildWalletService(SkinManager::LoadSkinSets());
                        wallet.GetComponent<SkinManager>()->EquipSkin(world.prefs().GetInt(keys::ActiveSkin, 0));
                      }
                    }});
  for (int i = 0; i < 4; ++i) scenes.push_back({name, build});
  return scenes;
}

}  // namespace

// client is declared before game, so it exists when its address is handed over. sceneName_ is
// declared last, so the name is moved only after Scenes has copied it.
MiniGameRun::MiniGameRun(std::string sceneName, std::function<void(eng::World&)> build, MiniGameRunOptions options)
    : game(Scenes(sceneName, build, options, &client), eng::HeadlessGame::Options{options.seed}),
      sceneName_(std::move(sceneName)) {
  // Skin 0 needs no write, because the menu reads 0 when nothing is stored.
  if (options.activeSkin != 0) game.prefs().SetInt(keys::ActiveSkin, options.activeSkin);
  game.Start();
  game.StepFrames(1);
}

GameManager* MiniGameRun::manager() {
  eng::Object* holder = game.world().FindRoot("GlobalManager");
  return holder ? holder->GetComponent<GameManager>() : nullptr;
}

GameManager* MiniGameRun::ShowManager() {
  eng::Object* holder = game.world().FindRoot("GlobalManager");
  if (!holder) return nullptr;
  holder->SetActive(true);
  return holder->GetComponent<GameManager>();
}

bool MiniGameRun::WaitForMiniGame() {
  return StepUntil(
             [this] {
               // Finding the controller is not enough: it must also be the one the manager holds
               // as current.
               GameManager* m = manager();
               auto* loaded = game.world().FindComponent<MiniGame>("/LocalManager");
               return m && loaded && m->currentMiniGame.get() == loaded;
             },
             120) >= 0;
}

int MiniGameRun::StepUntil(const std::function<bool()>& done, int maxFrames) {
  for (int frame = 0; frame <= maxFrames; ++frame) {
    // Asked before the first step, so 0 means it already held; callers test for >= 0.
    if (done()) return frame;
    game.StepFrames(1);
  }
  return -1;
}

}  // namespace minigame_test
