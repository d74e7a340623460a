/*
 * Plays runs by showing the manager, starting a game and stepping frames until a mini-game
 * registers with it. StartRun and StartPractice both end in NextMiniGame, which waits through
 * StepUntil, and WinAndDraw repeats win and wait.
 */
#include "RunHarness.h"

#include "names/GameNames.h"
#include "platform/store/PrefStore.h"
#include "run/MiniGame.h"
#include "profile/PrefKeys.h"

namespace test {

RunHarness::RunHarness(RunHarnessOptions options)
    : game(RunScenes({options.miniGames, options.timeLimit, options.gameService ? &client : nullptr, options.wallet,
                      options.audio, options.gameInfo}),
           eng::HeadlessGame::Options{options.seed}) {
  if (options.activeSkin != 0) game.prefs().SetInt(keys::ActiveSkin, options.activeSkin);
  game.Start();
}

GameManager* RunHarness::manager() {
  eng::Object* holder = game.world().FindRoot("GlobalManager");
  return holder ? holder->GetComponent<GameManager>() : nullptr;
}

TestMiniGame* RunHarness::miniGame() { return game.world().FindComponent<TestMiniGame>("/TestMiniGame"); }

GameManager* RunHarness::ShowManager() {
  // The menu's services start in its first frame, before any play control can be pressed.
  if (game.world().frameCount() == 0) game.StepFrames(1);
  eng::Object* holder = game.world().FindRoot("GlobalManager");
  if (!holder) return nullptr;
  // FindRoot also gives the menu's hidden manager, which has to be active before it is told to
  // start a game.
  holder->SetActive(true);
  return holder->GetComponent<GameManager>();
}

std::vector<int> RunHarness::WinAndDraw(int plays) {
  std::vector<int> scenes;
  StartRun();
  for (int i = 0; i < plays; ++i) {
    TestMiniGame* played = miniGame();
    if (!played) break;
    // Read before the win, as the wait that follows moves on to the next scene.
    scenes.push_back(game.world().activeSceneIndex());
    played->Win();
    if (!NextMiniGame()) break;
  }
  return scenes;
}

void RunHarness::StartRun() {
  if (!ShowManager()) return;
  game.world().SendMessage(game.Find("/GlobalManager"), names::kNewGame);
  NextMiniGame();
}

void RunHarness::StartPractice(int scene) {
  if (GameManager* m = ShowManager()) m->NewPracticeGame(scene);
  NextMiniGame();
}

TestMiniGame* RunHarness::NextMiniGame(int maxFrames) {
  // Gives 0 while no TestMiniGame is registered, such as between two plays.
  auto registered = [this]() -> int {
    GameManager* m = manager();
    auto* current = m ? dynamic_cast<TestMiniGame*>(m->currentMiniGame.get()) : nullptr;
    return current ? current->serial : 0;
  };
  // Taken before any frame is stepped: a game just won can still be registered and must not pass
  // for the next one.
  const int before = registered();
  const int frames = StepUntil([&] { return registered() != 0 && registered() != before; }, maxFrames);
  return frames < 0 ? nullptr : miniGame();
}

int RunHarness::StepUntil(const std::function<bool()>& done, int maxFrames) {
  // Tests done() before the first step, so a condition that already holds returns 0 without moving
  // the game.
  for (int frame = 0; frame <= maxFrames; ++frame) {
    if (done()) return frame;
    game.StepFrames(1);
  }
  return -1;
}

}  // namespace test
