/*
 * Stands in for a game service: calls are recorded at once, while their completions go through
 * Queue and are run by Poll, oldest first. The success flags and lists are copied when the call is
 * made, so changing them later affects only later calls. The signed-in state changes when a queued
 * Authenticate is answered, but at once on SignOut.
 */
#include "support/clients/RecordingGameServiceClient.h"

#include <algorithm>

namespace eng {

// Must be owned by a shared_ptr, as CreateLeaderboard makes it, because LoadScores calls
// shared_from_this. It keeps a reference to the client, which has to outlive it.
class RecordingGameServiceClient::Query : public LeaderboardQuery, public std::enable_shared_from_this<Query> {
 public:
  explicit Query(RecordingGameServiceClient& client) : client_(client) {}

  void LoadScores(Completion done) override {
    client_.calls_.push_back({"LoadScores", id, 0});
    const bool ok = client_.scoresLoad;
    std::vector<Score> scores = ok ? client_.leaderboardScores : std::vector<Score>{};
    // The answer keeps the query alive: a caller may let go of it and still expect its scores.
    client_.Queue([self = shared_from_this(), ok, scores = std::move(scores), done = std::move(done)] {
      // Scores appear only when the answer is delivered, and before done runs, so done can read
      // them. A failed load replaces earlier scores with none.
      self->scores_ = scores;
      if (done) done(ok);
    });
  }

 private:
  RecordingGameServiceClient& client_;
};

void RecordingGameServiceClient::DisableDebugLog() { calls_.push_back({"DisableDebugLog", {}, 0}); }

void RecordingGameServiceClient::Activate() { calls_.push_back({"Activate", {}, 0}); }

void RecordingGameServiceClient::Authenticate(Completion done) {
  calls_.push_back({"Authenticate", {}, 0});
  const bool success = authenticateSucceeds;
  Queue([this, success, done = std::move(done)] {
    // Set before done runs, so a completion already sees the user's name and id.
    authenticated_ = success;
    if (done) done(success);
  });
}

void RecordingGameServiceClient::SignOut() {
  calls_.push_back({"SignOut", {}, 0});
  authenticated_ = false;
}

void RecordingGameServiceClient::ShowLeaderboardUI() { calls_.push_back({"ShowLeaderboardUI", {}, 0}); }

void RecordingGameServiceClient::ShowAchievementsUI() { calls_.push_back({"ShowAchievementsUI", {}, 0}); }

void RecordingGameServiceClient::ReportScore(int64_t score, const std::string& leaderboardId, Completion done) {
  calls_.push_back({"ReportScore", leaderboardId, static_cast<double>(score)});
  Queue([ok = reportsSucceed, done = std::move(done)] {
    if (done) done(ok);
  });
}

void RecordingGameServiceClient::IncrementAchievement(const std::string& achievementId, int steps,
                                                      Completion done) {
  calls_.push_back({"IncrementAchievement", achievementId, static_cast<double>(steps)});
  Queue([ok = reportsSucceed, done = std::move(done)] {
    if (done) done(ok);
  });
}

void RecordingGameServiceClient::ReportProgress(const std::string& achievementId, double percent,
                                                Completion done) {
  calls_.push_back({"ReportProgress", achievementId, percent});
  // Only 100 percent or more carries an id to unlock: 50 runs done alone, while 100 with
  // reportsSucceed set tells onAchievementUnlocked first and then done.
  Queue([this, ok = reportsSucceed, done = std::move(done), unlocks = percent >= 100 ? achievementId : std::string()] {
    // The double has no titles: an unlock is told under its id.
    if (ok && !unlocks.empty() && onAchievementUnlocked) onAchievementUnlocked(unlocks);
    if (done) done(ok);
  });
}

std::shared_ptr<LeaderboardQuery> RecordingGameServiceClient::CreateLeaderboard() {
  calls_.push_back({"CreateLeaderboard", {}, 0});
  return std::make_shared<Query>(*this);
}

void RecordingGameServiceClient::LoadAchievements(AchievementsLoaded done) {
  calls_.push_back({"LoadAchievements", {}, 0});
  Queue([list = achievements, done = std::move(done)] {
    // The pointer leads into the queued answer's own copy, so a completion must copy what it wants
    // to keep.
    if (done) done(list ? &*list : nullptr);
  });
}

void RecordingGameServiceClient::Queue(std::function<void()> answer) {
  pending_.push_back({std::move(answer), polls_});
}

void RecordingGameServiceClient::Poll() {
  // Take the due answers out first: a completion may make new calls, which wait for a later frame.
  std::vector<Pending> due;
  // A call made before any Poll is stamped 0. The first Poll finds 0 < 0 false and raises polls_
  // to 1; the second finds 0 < 1 and answers. Stamps never fall along the queue, so checking the
  // front is enough.
  while (!pending_.empty() && pending_.front().queuedAtPoll < polls_) {
    due.push_back(std::move(pending_.front()));
    pending_.pop_front();
  }
  // Raised before the answers run, so calls made by a completion get the new number and also sit
  // out the next Poll.
  ++polls_;
  for (auto& pending : due) pending.answer();
}

int RecordingGameServiceClient::Count(const std::string& operation) const {
  return static_cast<int>(
      std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.operation == operation; }));
}

int RecordingGameServiceClient::Count(const std::string& operation, const std::string& id) const {
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(),
                                        [&](const Call& c) { return c.operation == operation && c.id == id; }));
}

// Searches from the newest call back. The pointer leads into calls_, so the next recorded call may
// invalidate it.
const RecordingGameServiceClient::Call* RecordingGameServiceClient::Last(const std::string& operation) const {
  auto it = std::find_if(calls_.rbegin(), calls_.rend(), [&](const Call& c) { return c.operation == operation; });
  return it == calls_.rend() ? nullptr : &*it;
}

}  // namespace eng
