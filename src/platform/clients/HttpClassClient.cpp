/*
 * Turns the student's class actions into HTTP calls on the shared game service and its replies
 * into ClassAnswer values. Join, Mine, Leave and Board each send one request and answer through a
 * completion; the two report methods hand over a body to be kept and sent, and hear nothing back.
 * A reply goes from status to answer first, and its body is read only after a 200.
 */
#include "platform/clients/HttpClassClient.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace eng {

namespace {

// A class answer the game cannot read is the server's fault; the player hears "try again later".
ClassAnswer Unreadable(const char* what) {
  // Reached only after a 200 whose body could not be parsed. The log names the call, since the
  // player's answer does not tell this from any other refusal.
  Log::Warning(std::string("Class: the server's answer to ") + what + " was not understood");
  return ClassAnswer::Refused;
}

// Handles the replies that carry one class. 404 means NotInClass whoever asks; for other failures
// the caller picks the answer through refused, as Mine does to tell a lost connection from a
// refusal.
void DeliverClass(const ClassApiReply& reply, ClassAnswer refused, const ClassClient::Joined& done) {
  if (!done) return;
  if (reply.status != 200) {
    done(reply.status == 404 ? ClassAnswer::NotInClass : refused, nullptr);
    return;
  }
  const std::optional<ClassInfo> info = ParseClassReply(reply.body);
  if (!info) {
    done(Unreadable("a class request"), nullptr);
    return;
  }
  // The class lives in a local variable, so the pointer is good only during the call; a receiver
  // that wants to keep it must copy it.
  done(ClassAnswer::Ok, &*info);
}

}  // namespace

void HttpClassClient::Join(const std::string& code, const std::string& nickname, Joined done) {
  const std::string body = nlohmann::json{{"code", code}, {"nickname", nickname}}.dump();
  // The old class's reports go to the old class before the join leaves it.
  service_.Request({.method = "POST", .path = "/v1/classes/join", .body = body, .sendWaitingFirst = true,
                    .dropPostsUnder = std::string(kClassPaths)},
                   [done = std::move(done)](const ClassApiReply& reply) {
                     if (!done) return;
                     // A join has its own reading of the status codes, so it is consulted before
                     // the shared path. Only an Ok goes on to DeliverClass, which still insists on
                     // a 200 before it reads the body.
                     const ClassAnswer answer = ClassJoinAnswer(reply.status);
                     if (answer != ClassAnswer::Ok) {
                       done(answer, nullptr);
                       return;
                     }
                     DeliverClass(reply, ClassAnswer::Refused, done);
                   });
}

// Status 0, which means no reply came, and 500 or above count as NoConnection, so the game can ask
// again later. A 403, for example, becomes Refused, and a 404 becomes NotInClass inside
// DeliverClass.
void HttpClassClient::Mine(Joined done) {
  service_.Request({.method = "GET", .path = "/v1/classes/mine"},
                   [done = std::move(done)](const ClassApiReply& reply) {
                     DeliverClass(reply, reply.status == 0 || reply.status >= 500 ? ClassAnswer::NoConnection
                                                                                  : ClassAnswer::Refused,
                                  done);
                   });
}

// Unlike Join, this does not send the waiting reports first; those under the class paths are
// dropped once the server has answered below 500. On a 503 or no reply they stay, and the answer
// is NoConnection.
void HttpClassClient::Leave(std::function<void(ClassAnswer)> done) {
  service_.Request({.method = "DELETE", .path = "/v1/classes/mine", .dropPostsUnder = std::string(kClassPaths)},
                   [done = std::move(done)](const ClassApiReply& reply) {
                     if (!done) return;
                     if (reply.status == 204 || reply.status == 200 || reply.status == 404) {
                       done(ClassAnswer::Ok);  // 404: nothing of the student's was left there
                     } else {
                       done(reply.status == 0 || reply.status >= 500 ? ClassAnswer::NoConnection
                                                                     : ClassAnswer::Refused);
                     }
                   });
}

// challengeOnly selects the server's own filter, current or all; the rows are passed on as they
// come. They too live only as long as the call to done.
void HttpClassClient::Board(bool challengeOnly, BoardLoaded done) {
  const std::string path = std::string("/v1/classes/mine/board?challenge=") + (challengeOnly ? "current" : "all");
  service_.Request({.method = "GET", .path = path}, [done = std::move(done)](const ClassApiReply& reply) {
    if (!done) return;
    if (reply.status != 200) {
      done(reply.status == 404   ? ClassAnswer::NotInClass
           : reply.status == 0 || reply.status >= 500 ? ClassAnswer::NoConnection
                                                      : ClassAnswer::Refused,
           nullptr);
      return;
    }
    const auto rows = ParseClassBoard(reply.body);
    if (!rows) {
      done(Unreadable("the board"), nullptr);
      return;
    }
    done(ClassAnswer::Ok, &*rows);
  });
}

void HttpClassClient::ReportRun(const ClassRunReport& report) {
  // Kept rather than requested, so a run finished without a connection waits for a later send.
  service_.KeepPost(std::string(kRunsPath), ClassRunBody(report));
}

void HttpClassClient::ReportCheck(const ClassCheckReport& report) {
  service_.KeepPost(std::string(kChecksPath), ClassCheckBody(report));
}

}  // namespace eng
