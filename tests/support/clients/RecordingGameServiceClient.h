#pragma once
// A game-service client for tests: it records every call in order and answers each completion with
// the configured result in a later frame (at the first Poll after the Poll that follows the call), so
// code that assumes an answer at once is caught.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/clients/GameServiceClient.h"

namespace eng {

class RecordingGameServiceClient : public GameServiceClient {
 public:
  struct Call {
    std::string operation;  // "Authenticate", "ReportScore", "IncrementAchievement", ...
    std::string id;         // leaderboard or achievement id, when there is one
    double amount = 0;      // score, steps or percent, when there is one
  };

  // What the double answers.
  bool authenticateSucceeds = true;
  bool reportsSucceed = true;
  std::string userName = "Local Player";
  std::string userId = "local-1";
  // What a leaderboard load delivers, and whether it succeeds.
  std::vector<LeaderboardQuery::Score> leaderboardScores;
  bool scoresLoad = true;
  // What LoadAchievements delivers; nothing means "no list".
  std::optional<std::vector<AchievementState>> achievements;
  // A client with an outbox of its own takes scores before a sign-in has succeeded.
  bool keepsReports = false;
  // The class calls of a client that talks to a server; none by default.
  ClassClient* classClient = nullptr;

  void DisableDebugLog() override;
  void Activate() override;
  void Authenticate(Completion done) override;
  std::string LocalUserName() const override { return authenticated_ ? userName : std::string(); }
  std::string LocalUserId() const override { return authenticated_ ? userId : std::string(); }
  void SignOut() override;
  void ShowLeaderboardUI() override;
  void ShowAchievementsUI() override;
  void ReportScore(int64_t score, const std::string& leaderboardId, Completion done) override;
  void IncrementAchievement(const std::string& achievementId, int steps, Completion done) override;
  void ReportProgress(const std::string& achievementId, double percent, Completion done) override;
  std::shared_ptr<LeaderboardQuery> CreateLeaderboard() override;
  void LoadAchievements(AchievementsLoaded done) override;
  void Poll() override;
  bool KeepsReportsUntilSignedIn() const override { return keepsReports; }
  ClassClient* classes() override { return classClient; }

  const std::vector<Call>& calls() const { return calls_; }
  int Count(const std::string& operation) const;
  int Count(const std::string& operation, const std::string& id) const;
  // The latest call of that operation; nullptr when there was none.
  const Call* Last(const std::string& operation) const;
  // Completions queued and not yet answered.
  size_t pendingCount() const { return pending_.size(); }
  bool signedIn() const { return authenticated_; }

 private:
  class Query;
  struct Pending {
    std::function<void()> answer;
    uint64_t queuedAtPoll;
  };
  void Queue(std::function<void()> answer);

  std::vector<Call> calls_;
  std::deque<Pending> pending_;
  uint64_t polls_ = 0;
  bool authenticated_ = false;
};

}  // namespace eng
