#pragma once
// The game service on a shared game server (newsproof-server, docs/openapi.json): used when the
// settings' gameService.server or --server names one; the embedded local service otherwise.
//
// - Every request goes through an HttpTransport: on the desktop on the client's own worker thread
//   (cpp-httplib), in the page with the browser's fetch; completions come back through Poll, on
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

#include "platform/app/PlatformCaps.h"
#include "platform/clients/ClassRequests.h"
#include "platform/clients/GameServiceClient.h"
#include "platform/clients/HttpReportQueue.h"
#include "platform/clients/LocalGameServiceConfig.h"
#include "platform/clients/LocalServiceStore.h"
#include "platform/core/Ref.h"

namespace eng {

class World;
class Object;
class ClassClient;

class HttpGameService : public GameServiceClient, public ClassRequests {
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

  // The class calls ride on this service's session, worker and outbox.
  void Request(ClassApiCall call, std::function<void(const ClassApiReply&)> done) override;
  void KeepPost(std::string path, std::string body) override;

  // Reports kept and not yet counted by the server (read on the game thread, for the screens and tests).
  size_t waitingReports() const { return waiting_.load(); }

  struct ServerBoard {
    std::vector<LocalServiceStore::RankedScore> top;     // the first kTopRows
    std::vector<LocalServiceStore::RankedScore> around;  // the player and kNeighbours either side
  };
  using Ranking = std::vector<LocalServiceStore::RankedScore>;
  // Inside a job: the board as the server ranks it (empty parts when it does not answer).
  void FetchBoard(const std::string& leaderboard, std::function<void(ServerBoard)> done);
  // The top and the player's neighbours, merged in rank order (inside a job).
  void FetchRanking(const std::string& leaderboard, std::function<void(Ranking)> done);
#if !NEWSPROOF_BROWSER
  // The same, waited for (the desktop's transport answers at once; tests).
  Ranking FetchRanking(const std::string& leaderboard);
#endif

 private:
  class Worker;
  class Query;

  // A job runs alone, from its call until it calls Finished, after the jobs pushed before it.
  using Finished = std::function<void()>;
  using Job = std::function<void(Worker&, Finished)>;
  void Run(Job job);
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
  std::unique_ptr<ClassClient> classes_;
};

}  // namespace eng
