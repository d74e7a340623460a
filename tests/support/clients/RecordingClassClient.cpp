/*
 * Stands in for a class client: each call is recorded at once and its completion is put in held_
 * until the test calls Answer. The result fields are read at that moment, not when the call is
 * made, so a test can still change them in between.
 */
#include "support/clients/RecordingClassClient.h"

#include <algorithm>

namespace eng {

void RecordingClassClient::Join(const std::string& code, const std::string& nickname, Joined done) {
  calls_.push_back({"Join", code, nickname});
  held_.push_back([this, nickname, done = std::move(done)] {
    ClassInfo info = joined;
    // Works on a copy, so joined keeps its own nickname for Mine; the pointer passed on is good
    // only during the callback.
    info.nickname = nickname;
    done(joinAnswer, joinAnswer == ClassAnswer::Ok ? &info : nullptr);
  });
}

void RecordingClassClient::Mine(Joined done) {
  calls_.push_back({"Mine"});
  held_.push_back([this, done = std::move(done)] { done(mineAnswer, mineAnswer == ClassAnswer::Ok ? &joined : nullptr); });
}

void RecordingClassClient::Leave(std::function<void(ClassAnswer)> done) {
  calls_.push_back({"Leave"});
  held_.push_back([this, done = std::move(done)] { done(leaveAnswer); });
}

void RecordingClassClient::Board(bool challengeOnly, BoardLoaded done) {
  calls_.push_back({"Board", "", "", challengeOnly});
  held_.push_back([this, done = std::move(done)] { done(boardAnswer, boardAnswer == ClassAnswer::Ok ? &board : nullptr); });
}

int RecordingClassClient::Answer() {
  std::vector<std::function<void()>> due;
  // Emptying held_ first means a call made from inside a completion waits for the next Answer and
  // is not counted in this one.
  due.swap(held_);
  for (auto& answer : due) answer();
  return static_cast<int>(due.size());
}

int RecordingClassClient::Count(const std::string& operation) const {
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.operation == operation; }));
}

}  // namespace eng
