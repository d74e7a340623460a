#pragma once
// What the class client needs of the game service it rides on: signed-in calls in order with the
// reports, and posts kept in the outbox like a score. HttpGameService gives both.
#include <functional>
#include <string>

namespace eng {

struct ClassApiCall {
  std::string method;  // GET, POST, PUT or DELETE
  std::string path;
  std::string body;               // JSON, or empty
  bool sendWaitingFirst = false;  // the reports waiting go first
  std::string dropPostsUnder;     // once the server has answered, waiting posts under this path go
};

struct ClassApiReply {
  int status = 0;  // 0: no answer
  std::string body;
  int retryAfter = 0;
};

class ClassRequests {
 public:
  virtual ~ClassRequests() = default;
  // A signed-in call, run in order with the reports; done gets the answer on the game thread.
  virtual void Request(ClassApiCall call, std::function<void(const ClassApiReply&)> done) = 0;
  // Kept in the outbox and sent in order like a score: body (a JSON object) with its report_id.
  virtual void KeepPost(std::string path, std::string body) = 0;
};

}  // namespace eng
