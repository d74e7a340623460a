#pragma once
// The game's wrapper around the game-service client, on the long-lived object /GooglePlayServices:
// sign-in at start (storing the signed-in name for the menu), the score post at game over with the
// champion check, the service's own leaderboard and achievement screens, and achievement reports
// from the run, the shop, the ads and the mini-games.
//
// The first wrapper that starts keeps its object alive and signs in; the copy every later menu load
// brings removes itself. The scene supplies a notice as the object's first child, shown when sign-in
// fails. Score posts and the two screens need a signed-in player; achievement reports are sent in
// any state, and what the service makes of them is its own affair.
#include <string>

#include "platform/core/World.h"

namespace eng {
class GameServiceClient;
}

class GooglePlayServices : public eng::Component {
 public:
  // The first wrapper that started; used only to remove later copies.
  static eng::Ref<GooglePlayServices> PlayServicesInstance;

  // Set by whoever builds the object; without one the world's client is used, and without that every
  // request is logged and skipped.
  eng::GameServiceClient* client = nullptr;

  GooglePlayServices();

  void LogIn();
  void LogOut();
  void LeaderBoard();
  void Achievements();
  void PostScore(int score);
  void IncrementAchiement(std::string id, int steps);
  void UnlockAchievement(std::string id);
  // After a successful score post: unlocks achievement_champion when the local user ranks first.
  void AchievementChampion();

  bool loggedInState() const { return loggedIn; }
  eng::GameServiceClient* Client() const;

  void Start() override;
  void Update() override;

 private:
  // The client, or nullptr after logging that request is skipped.
  eng::GameServiceClient* ClientFor(const char* request) const;
  void ShowSignInNotice(bool shown);
  void StorePlayerName(const std::string& name);

  bool loggedIn = false;
};
