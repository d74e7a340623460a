#pragma once
// The game-service client: sign-in, the local user, the leaderboard and achievements. The game talks
// to the service only through this interface, so tests plug in a recording double and the desktop
// build an embedded local service.
//
// Completion steps are called once each, on the game thread. A client may answer at once or in a
// later frame; clients that answer later do so from Poll, which their owner calls once per frame.
#include <cstdint>
#include <functional>
#include <string>

namespace eng {

class GameServiceClient {
 public:
  using Completion = std::function<void(bool success)>;

  virtual ~GameServiceClient() = default;

  virtual void Authenticate(Completion done) = 0;
  virtual bool IsAuthenticated() const = 0;
  // Empty while nobody is signed in (or when the service has no name for the user).
  virtual std::string LocalUserName() const = 0;
  virtual std::string LocalUserId() const = 0;
  virtual void SignOut() = 0;

  // The service's own screens, drawn over the game.
  virtual void ShowLeaderboardUI() = 0;
  virtual void ShowAchievementsUI() = 0;

  virtual void ReportScore(int64_t score, const std::string& leaderboardId, Completion done) = 0;
  virtual void IncrementAchievement(const std::string& achievementId, int steps, Completion done) = 0;
  // 100 percent unlocks the achievement.
  virtual void ReportProgress(const std::string& achievementId, double percent, Completion done) = 0;

  // Delivers the completions that are due; the owner calls it once per frame.
  virtual void Poll() {}
};

}  // namespace eng
