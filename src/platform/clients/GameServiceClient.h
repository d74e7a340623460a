#pragma once
// The game-service client: sign-in, the local user, the leaderboard and achievements. The game talks
// to the service only through this interface, so tests plug in a recording double and the desktop
// build the embedded local service (LocalGameService).
//
// These are all the operations the game uses. Every completion step is called exactly once, on the
// game thread, in a later frame than the call that passed it: clients answer from Poll, which their
// owner calls once per frame, and never from inside the call itself.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class ClassClient;

// One leaderboard's scores as the service ranks them. Made by CreateLeaderboard; set id, then load.
class LeaderboardQuery {
 public:
  using Completion = std::function<void(bool success)>;

  struct Score {
    std::string userId;
    int rank = 0;  // 1 = first
    int64_t value = 0;
  };

  virtual ~LeaderboardQuery() = default;

  std::string id;

  // Fills scores() from the service, best first, then calls done.
  virtual void LoadScores(Completion done) = 0;
  const std::vector<Score>& scores() const { return scores_; }

 protected:
  std::vector<Score> scores_;
};

struct AchievementState {
  std::string id;
  bool completed = false;
};

class GameServiceClient {
 public:
  using Completion = std::function<void(bool success)>;
  // Receives the player's achievements, or nullptr when the service has no list to give.
  using AchievementsLoaded = std::function<void(const std::vector<AchievementState>* achievements)>;

  virtual ~GameServiceClient() = default;

  virtual void DisableDebugLog() = 0;
  // Makes this client the one that the game's sign-in, score and achievement requests go to.
  virtual void Activate() = 0;

  virtual void Authenticate(Completion done) = 0;
  // Empty while nobody is signed in (or when the service has no name for the user).
  virtual std::string LocalUserName() const = 0;
  // Comparable with LeaderboardQuery::Score::userId; empty while nobody is signed in.
  virtual std::string LocalUserId() const = 0;
  virtual void SignOut() = 0;

  // The service's own screens, drawn over the game.
  virtual void ShowLeaderboardUI() = 0;
  virtual void ShowAchievementsUI() = 0;

  virtual void ReportScore(int64_t score, const std::string& leaderboardId, Completion done) = 0;
  virtual void IncrementAchievement(const std::string& achievementId, int steps, Completion done) = 0;
  // 100 percent unlocks the achievement.
  virtual void ReportProgress(const std::string& achievementId, double percent, Completion done) = 0;

  virtual std::shared_ptr<LeaderboardQuery> CreateLeaderboard() = 0;
  virtual void LoadAchievements(AchievementsLoaded done) = 0;

  // Not a service operation: delivers the completions that are due. The owner calls it once a frame.
  virtual void Poll() {}
  // Not a service operation: a class on the shared server; nothing for a service without classes.
  virtual ClassClient* classes() { return nullptr; }
  // Not a service operation: whether a score reported while nobody is signed in is kept and sent
  // once a sign-in succeeds (rather than lost, as a service that signs in only on request does).
  virtual bool KeepsReportsUntilSignedIn() const { return false; }
  // Not a service operation: why reports wait to be saved, in words for the player ("the disk is
  // full"); empty while they are saved, or for a client that keeps nothing of its own.
  virtual std::string SaveProblem() { return {}; }

  // Told an achievement's title when a report unlocks it (not when it was unlocked before), from
  // Poll like a completion. The game shows it; the service's own log line stays as it is.
  std::function<void(const std::string& title)> onAchievementUnlocked;
};

}  // namespace eng
