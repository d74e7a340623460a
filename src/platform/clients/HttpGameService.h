#pragma once
// The game service on a shared game server (newsproof-server, docs/openapi.json): used when the
// settings' gameService.server or --server names one; the embedded local service otherwise.
//
// - Every request runs on the client's own worker thread; completions come back through Poll, on
//   the game thread, in a later frame than their call (see GameServiceClient).
// - The device signs in with a random secret it makes once and keeps in HttpReportQueue's file;
//   the access token is renewed with the refresh token, or by signing in again, when it expires.
// - A score, achievement steps or an unlock is first kept in that file with a report id of its own,
//   then sent; what the server has not answered stays and is sent again, in order, once it answers
//   (the worker tries every few seconds). The server counts each report id once, so nothing is lost
//   or counted twice.
// - Offline, sign-in fails and the game plays on; its reports wait in the file.
// - The screens are the local service's, filled with the server's entries: the top and the
//   player's neighbours, with other players' names and ranks.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/clients/GameServiceClient.h"
#include "platform/clients/HttpReportQueue.h"
#include "platform/clients/LocalGameServiceConfig.h"
#include "platform/clients/LocalServiceStore.h"
#include "platform/core/Ref.h"

namespace eng {

class World;
class Object;
class HttpClassClient;

class HttpGameService : public GameServiceClient {
 public:
  static constexpr int kRetrySeconds = 5;
  static constexpr int kTopRows = 10;
  static constexpr int kNeighbours = 2;

  // serverUrl: http(s)://host[:port]; service: the leaderboard, achievements, name and look.
  HttpGameService(std::string serverUrl, LocalGameServiceConfig service);
  ~HttpGameService() override;

  void Attach(World& world) { world_ = &world; }

  void DisableDebugLog() override { debugLog_ = false; }
  void Activate() override { active_ = true; }
  void Authenticate(Completion done) override;
  std::string LocalUserName() const override;
  std::string LocalUserId() const override;
  void SignOut() override;
  void ShowLeaderboardUI() override;
  void ShowAchievementsUI() override;
  void ReportScore(int64_t score, const std::string& leaderboardId, Completion done) override;
  void IncrementAchievement(const std::string& achievementId, int steps, Completion done) override;
  void ReportProgress(const std::string& achievementId, double percent, Completion done) override;
  std::shared_ptr<LeaderboardQuery> CreateLeaderboard() override;
  void LoadAchievements(AchievementsLoaded done) override;
  void Poll() override;
  ClassClient* classes() override;
  // Scores made before a sign-in succeeded wait in the outbox and go once it does.
  // (Not while the game plays offline by choice: it then sends nothing.)
  bool KeepsReportsUntilSignedIn() const override { return !config_.offline; }

  // A signed-in call of another part of the server's API (the classes), run on the worker in order
  // with the reports; done gets the answer on the game thread.
  struct ApiCall {
    std::string method;  // GET, POST, PUT or DELETE
    std::string path;
    std::string body;    // JSON, or empty
    bool sendWaitingFirst = false;  // the reports waiting go first
    std::string dropPostsUnder;     // once the server has answered, waiting posts under this path go
  };
  struct ApiReply {
    int status = 0;  // 0: no answer
    std::string body;
    int retryAfter = 0;
  };
  void Request(ApiCall call, std::function<void(const ApiReply&)> done);
  // Kept in the outbox and sent in order like a score: body (a JSON object) with its report_id.
  void KeepPost(std::string path, std::string body);

  // Reports kept and not yet counted by the server (read on the game thread, for the screens and tests).
  size_t waitingReports() const { return waiting_.load(); }

  struct ServerBoard {
    std::vector<LocalServiceStore::RankedScore> top;     // the first kTopRows
    std::vector<LocalServiceStore::RankedScore> around;  // the player and kNeighbours either side
  };
  // Worker thread: the board as the server ranks it (empty parts when it does not answer).
  ServerBoard FetchBoard(const std::string& leaderboard);
  // The top and the player's neighbours, merged in rank order (worker thread).
  std::vector<LocalServiceStore::RankedScore> FetchRanking(const std::string& leaderboard);

 private:
  class Worker;
  class Query;

  void Run(std::function<void(Worker&)> job);
  // Gives the report an id of its own, keeps it in the outbox and sends what waits there, in order.
  void Keep(HttpReportQueue::Report report, Completion done);
  // Delivers answer on the game thread from the next Poll on.
  void Answer(std::function<void()> answer);
  void Debug(const std::string& line) const;
  // From the worker: who the server says is signed in (an empty id: nobody).
  void SetSignedIn(const std::string& userId, const std::string& name);
  void OpenScreen(Object& screen);

  LocalGameServiceConfig config_;
  World* world_ = nullptr;
  bool debugLog_ = true;
  bool active_ = false;
  Ref<Object> screen_;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();  // without a world
  double lastReportTime_ = 0;  // game seconds

  mutable std::mutex stateMutex_;
  bool signedIn_ = false;
  std::string userId_, name_;
  std::atomic<size_t> waiting_{0};

  struct Pending {
    std::function<void()> answer;
    uint64_t queuedAtPoll;
  };
  std::mutex answersMutex_;
  std::deque<Pending> answers_;
  std::atomic<uint64_t> polls_{0};

  std::unique_ptr<Worker> worker_;
  std::unique_ptr<HttpClassClient> classes_;
};

}  // namespace eng
