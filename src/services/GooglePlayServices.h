#pragma once
// The game's wrapper around the game-service client, on the long-lived object /GooglePlayServices:
// sign-in at start, the score post at game over, the service's own leaderboard and achievement
// screens, and achievement reports from the run, the shop and the mini-games.
//
// This is the part the run and the shop need. Still to come: storing the signed-in name for the menu
// ("LocalPlayerName", SetPlayerName), the sign-in notice, LogOut and the champion check after a
// successful score post.
#include <string>

#include "platform/core/World.h"

namespace eng {
class GameServiceClient;
}

class GooglePlayServices : public eng::Component {
 public:
  // The first wrapper that started; later copies brought by the menu remove themselves.
  static eng::Ref<GooglePlayServices> PlayServicesInstance;

  // Set by whoever builds the object; without one every request is logged and skipped.
  eng::GameServiceClient* client = nullptr;

  GooglePlayServices();

  void LogIn();
  void LeaderBoard();
  void Achievements();
  void PostScore(int score);
  void IncrementAchiement(std::string id, int steps);
  void UnlockAchievement(std::string id);

  bool loggedInState() const { return loggedIn; }

  void Start() override;
  void Update() override;

 private:
  bool HasClient(const char* request) const;

  bool loggedIn = false;
};
