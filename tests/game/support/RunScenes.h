#pragma once
// A small build for run tests: scene 0 is a menu holding the hidden /GlobalManager (the real run
// screens) and, when asked, /GooglePlayServices (with its sign-in notice) on a recording client;
// scenes 1..n are test mini-games named "Test1".."Testn", each one TestMiniGame on an object
// "TestMiniGame". The services come from the menu's own MenuServiceBuilder, so the wallet and the
// audio player are the real ones, as the menu brings them.
#include <string>
#include <vector>

#include "support/clients/RecordingGameServiceClient.h"
#include "platform/core/World.h"

namespace test {

struct RunScenesOptions {
  int miniGames = 4;
  float timeLimit = 5;
  // Both need the client to outlive the world.
  eng::RecordingGameServiceClient* gameService = nullptr;  // nullptr: no /GooglePlayServices
  bool wallet = false;  // /WalletService with the real Wallet and SkinManager, the stored skin equipped
  bool audio = false;   // /AudioPlayer with its audio source
  std::string gameInfo;  // the mini-games' game-info text
};

std::vector<eng::SceneDef> RunScenes(const RunScenesOptions& options);

// A root of the loaded scene by name, shown or hidden (Find sees only shown objects).

}  // namespace test
