#pragma once
// The student's class calls on a shared game server (docs/openapi.json, /v1/classes), through the
// game service's own session and worker, so they are signed in the same way and the class reports
// wait in the same outbox as the scores.
#include "platform/clients/ClassClient.h"
#include "platform/clients/ClassRequests.h"

namespace eng {

class HttpClassClient : public ClassClient {
 public:
  explicit HttpClassClient(ClassRequests& service) : service_(service) {}

  void Join(const std::string& code, const std::string& nickname, Joined done) override;
  void Mine(Joined done) override;
  void Leave(std::function<void(ClassAnswer answer)> done) override;
  void Board(bool challengeOnly, BoardLoaded done) override;
  void ReportRun(const ClassRunReport& report) override;
  void ReportCheck(const ClassCheckReport& report) override;

 private:
  ClassRequests& service_;
};

}  // namespace eng
