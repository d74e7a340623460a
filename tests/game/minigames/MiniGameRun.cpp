/*
 * Builds a small game around one mini-game scene and starts it up to the menu, ready for a test to
 * begin practice or a run. The constructor stores the skin preference, starts the menu scene,
 * which creates the services asked for, and steps one frame. The start helpers then show the
 * manager, ask for a game and wait through StepUntil until the loaded controller is the registered
 * one.
 */
#include "MiniGameRun.h"

#include "profile/SkinManager.h"
#include "profile/Wallet.h"
#include "platform/audio/AudioSource.h"
#include "platform/store/PrefStore.h"
#include "profile/PrefKeys.h"
#include "services/AudioPlayer.h"
#include "services/GooglePlayServices.h"

namespace minigame_test {
namespace {

std::vector<eng::SceneDef> Scenes(const std::string& name, const std::function<void(eng::World&)>& build,
                                  const MiniGameRunOptions& options, eng::RecordingGameServiceClient* client) {
  std::vector<eng::SceneDef> scenes;
  // Runs later, when the menu is loaded, so the options are captured by copy: the reference passed
  // in may be gone by then. The client is held by pointer so that the test sees the calls recorded
  // on it.
  scenes.push_back({"MainMenu", [options, client](eng::World& world) {
                      BuildGlobalManager(world);
                      if (options.gameService) {
                        world.CreateObject("GooglePlayServices").AddComponent<GooglePlayServices>().client = client;
                      }
                      if (options.audio) {
                        eng::Object& holder = world.CreateObject("AudioPlayer");
                        holder.AddComponent<eng::AudioSource>();
                        holder.AddComponent<AudioPlayer>();
                      }
                      if (options.wallet) {
                        eng::Object& holder = world.CreateObject("WalletService");
                        holder.AddComponent<Wallet>();
                        auto& skins = holder.AddComponent<SkinManager>();
                        // The sets are filled before a skin is equipped from them; without a
                        // stored preference, skin 0 is used.
                        skins.sets = SkinManager::LoadSkinSets();
                        skins.EquipSkin(world.prefs().GetInt(keys::ActiveSkin, 0));
                      }
                    }});
  for (int i = 0; i < 4; ++i) scenes.push_back({name, build});
  return scenes;
}

}  // namespace

// Members are initialised in the order of their declaration, so the scene list is built from
// sceneName before it is moved into sceneName_. Declaring sceneName_ ahead of game would hand over
// an emptied name.
MiniGameRun::MiniGameRun(std::string sceneName, std::function<void(eng::World&)> build, MiniGameRunOptions options)
    : game(Scenes(sceneName, build, options, &client), eng::HeadlessGame::Options{options.seed}),
      sceneName_(std::move(sceneName)) {
  // Has to precede Start, because the menu reads the preference while it builds the wallet.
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
               GameManager* m = manager();
               auto* loaded = game.world().FindComponent<MiniGame>("/LocalManager");
               return m && loaded && m->currentMiniGame.get() == loaded;
             },
             120) >= 0;
}

// Tests the condition before stepping, so one that already holds returns 0 without a frame
// passing. With maxFrames 2 it is checked after 0, 1 and 2 frames.
int MiniGameRun::StepUntil(const std::function<bool()>& done, int maxFrames) {
  for (int frame = 0; frame <= maxFrames; ++frame) {
    if (done()) return frame;
    game.StepFrames(1);
  }
  return -1;
}

}  // namespace minigame_test
