#pragma once
// A class client for tests: it records every call and holds each completion until the test calls
// Answer(), which delivers them with the configured results, as a server's later answer would.
#include <functional>
#include <string>
#include <vector>

#include "platform/clients/ClassClient.h"

namespace eng {

class RecordingClassClient : public ClassClient {
 public:
  struct Call {
    std::string operation;  // "Join", "Mine", "Leave", "Board"
    std::string code, nickname;
    bool challengeOnly = false;
  };

  // What the double answers.
  ClassAnswer joinAnswer = ClassAnswer::Ok;
  ClassInfo joined{.id = "c1", .name = "Class 7B"};  // the nickname is the one asked for
  ClassAnswer mineAnswer = ClassAnswer::Ok;
  ClassAnswer leaveAnswer = ClassAnswer::Ok;
  ClassAnswer boardAnswer = ClassAnswer::Ok;
  std::vector<ClassBoardRow> board;

  void Join(const std::string& code, const std::string& nickname, Joined done) override;
  void Mine(Joined done) override;
  void Leave(std::function<void(ClassAnswer)> done) override;
  void Board(bool challengeOnly, BoardLoaded done) override;
  void ReportRun(const ClassRunReport& report) override { runs.push_back(report); }
  void ReportCheck(const ClassCheckReport& report) override { checks.push_back(report); }

  // Delivers every completion held so far; how many there were.
  int Answer();
  int Count(const std::string& operation) const;
  const std::vector<Call>& calls() const { return calls_; }

  std::vector<ClassRunReport> runs;
  std::vector<ClassCheckReport> checks;

 private:
  std::vector<Call> calls_;
  std::vector<std::function<void()>> held_;
};

}  // namespace eng
