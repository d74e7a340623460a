/*
 * Plays the part of a game service by recording each request in calls_ and making up its answer.
 * Requests with a completion leave a result in pending_, which later calls to Poll deliver in
 * order; the others finish at once. Count then tells how often an operation was asked for.
 */
#include "platform/clients/RecordingGameServiceClient.h"

#include <algorithm>

namespace eng {

void RecordingGameServiceClient::Authenticate(Completion done) {
  calls_.push_back({"Authenticate", {}, 0});
  Queue(std::move(done), authenticateSucceeds, true);
}

void RecordingGameServiceClient::SignOut() {
  calls_.push_back({"SignOut", {}, 0});
  authenticated_ = false;
}

void RecordingGameServiceClient::ShowLeaderboardUI() { calls_.push_back({"ShowLeaderboardUI", {}, 0}); }

void RecordingGameServiceClient::ShowAchievementsUI() { calls_.push_back({"ShowAchievementsUI", {}, 0}); }

void RecordingGameServiceClient::ReportScore(int64_t score, const std::string& leaderboardId, Completion done) {
  // The record holds a double, so a score beyond 2^53 may be rounded there.
  calls_.push_back({"ReportScore", leaderboardId, static_cast<double>(score)});
  Queue(std::move(done), reportsSucceed);
}

void RecordingGameServiceClient::IncrementAchievement(const std::string& achievementId, int steps,
                                                      Completion done) {
  calls_.push_back({"IncrementAchievement", achievementId, static_cast<double>(steps)});
  Queue(std::move(done), reportsSucceed);
}

void RecordingGameServiceClient::ReportProgress(const std::string& achievementId, double percent,
                                                Completion done) {
  calls_.push_back({"ReportProgress", achievementId, percent});
  Queue(std::move(done), reportsSucceed);
}

// The outcome is fixed at the call: changing reportsSucceed afterwards leaves queued answers as
// they were.
void RecordingGameServiceClient::Queue(Completion done, bool success, bool authenticates) {
  pending_.push_back({std::move(done), success, authenticates, polls_});
}

void RecordingGameServiceClient::Poll() {
  // Take the due answers out first: a completion may make new calls, which wait for a later frame.
  std::vector<Pending> due;
  // Poll numbers never fall along the queue, so the first entry not yet due ends the search. One
  // queued at polls_ 3 is passed over by the next Poll, which raises polls_ to 4, and delivered by
  // the one after.
  while (!pending_.empty() && pending_.front().queuedAtPoll < polls_) {
    due.push_back(std::move(pending_.front()));
    pending_.pop_front();
  }
  ++polls_;
  for (auto& answer : due) {
    // Set before the completion runs, so that it sees the new state; a failed answer clears it.
    if (answer.authenticates) authenticated_ = answer.success;
    if (answer.done) answer.done(answer.success);
  }
}

int RecordingGameServiceClient::Count(const std::string& operation) const {
  return static_cast<int>(
      std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.operation == operation; }));
}

int RecordingGameServiceClient::Count(const std::string& operation, const std::string& id) const {
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(),
                                        [&](const Call& c) { return c.operation == operation && c.id == id; }));
}

}  // namespace eng
