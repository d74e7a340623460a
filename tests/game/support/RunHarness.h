#pragma once
// Drives whole runs for tests: the RunScenes build in a headless game, a recording game-service
// client, and the steps a player's menu would take (show /GlobalManager, send NewGame).
//
//   test::RunHarness run({.miniGames = 4});
//   run.StartRun();
//   run.miniGame()->Win();
//   run.game.StepSeconds(2.6);
#include <functional>
#include <vector>

#include "RunScenes.h"
#include "TestMiniGame.h"
#include "support/clients/RecordingGameServiceClient.h"
#include "platform/headless/HeadlessGame.h"
#include "run/GameManager.h"

namespace test {

struct RunHarnessOptions {
  int miniGames = 4;
  float timeLimit = 5;
  bool gameService = true;  // /GooglePlayServices on `client`
  bool wallet = false;
  bool audio = false;
  std::string gameInfo;
  int activeSkin = 0;  // stored before the menu starts
  uint32_t seed = 12345;
};

class RunHarness {
 public:
  explicit RunHarness(RunHarnessOptions options = {});

  eng::RecordingGameServiceClient client;  // outlives the game that points at it
  eng::HeadlessGame game;

  // The run controller: the running one, else the menu's hidden one; nullptr between the two.
  GameManager* manager();
  // The controller of the loaded test mini-game, if one is loaded.
  TestMiniGame* miniGame();

  // Shows /GlobalManager as the menu's play control does, sends NewGame, and steps until the drawn
  // mini-game has registered.
  void StartRun();
  void StartPractice(int scene);
  // Steps until the run controller registers a mini-game other than the current one.
  TestMiniGame* NextMiniGame(int maxFrames = 400);
  // Starts a run and wins every mini-game at once; the scene of each play, the first included.
  std::vector<int> WinAndDraw(int plays);
  // Steps frames until done() holds; the number of frames stepped, or -1 when maxFrames ran out.
  int StepUntil(const std::function<bool()>& done, int maxFrames);

 private:
  GameManager* ShowManager();
};

}  // namespace test
