#include "platform/clients/HttpGameService.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

#include "platform/clients/HttpClassClient.h"
#include "platform/clients/HttpReportQueue.h"
#include "platform/clients/LocalServiceScreens.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace eng {

namespace {

constexpr int kConnectSeconds = 3;
constexpr int kReadSeconds = 5;

struct Reply {
  int status = 0;  // 0: no answer at all
  nlohmann::json body;
  std::string raw;
  int retryAfter = 0;  // seconds, from a 429's Retry-After
};

// Counted now (201), or counted before under the same report id (200).
bool Counted(int status) { return status == 200 || status == 201; }

}  // namespace

// Everything that talks to the server or the outbox file: owned by the worker thread alone.
class HttpGameService::Worker {
 public:
  Worker(HttpGameService& owner, const std::string& url) : owner_(owner), http_(url) {
    http_.set_tcp_nodelay(true);
    http_.set_connection_timeout(kConnectSeconds, 0);
    http_.set_read_timeout(kReadSeconds, 0);
    http_.set_write_timeout(kReadSeconds, 0);
    thread_ = std::thread([this] { Loop(); });
  }

  // Jobs still waiting are run without the network, so the reports they hold reach the outbox.
  ~Worker() {
    closing_ = true;
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }

  void Push(std::function<void(Worker&)> job) {
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
  }

  bool SignIn() {
    if (!Outbox()) return false;
    Reply r = Send("POST", "/v1/sessions/device", {{"deviceSecret", outbox_->DeviceSecret()}}, false);
    if (r.status != 200) {
      owner_.Debug("sign-in failed: " + Describe(r));
      return false;
    }
    TakeTokens(r.body);
    if (!owner_.config_.accountName.empty()) {
      Reply named = Send("PUT", "/v1/me/name", {{"name", owner_.config_.accountName}}, true);
      if (named.status == 200) owner_.SetSignedIn(accountId_, named.body.value("name", std::string()));
    }
    return true;
  }

  // Keeps the report, then sends everything waiting; true when this one was counted now.
  bool Report(const HttpReportQueue::Report& report) {
    // Without the file the report can only be sent at once.
    if (!Outbox() || !outbox_->Add(report)) return Counted(SendReport(report).status);
    return Flush(report.reportId);
  }

  // Sends the waiting reports in order; stops at the first that finds no answer.
  bool Flush(const std::string& watch = "") {
    if (!Outbox()) return false;
    bool watchedCounted = false;
    auto waiting = outbox_->Waiting();
    for (const HttpReportQueue::Report& r : waiting) {
      Reply reply = SendReport(r);
      if (reply.status == 0 || reply.status == 401 || reply.status == 429 || reply.status >= 500) break;
      if (!Counted(reply.status)) {
        Log::Warning("Game service: the server refused a kept report (" + std::to_string(reply.status) + ": " +
                     reply.body.value("error", std::string()) + "); it is dropped");
      }
      outbox_->Remove(r.seq);
      if (r.reportId == watch) watchedCounted = Counted(reply.status);
    }
    owner_.waiting_ = outbox_->Waiting().size();
    return watchedCounted;
  }

  void DropPosts(const std::string& prefix) {
    if (!Outbox()) return;
    outbox_->RemovePosts(prefix);
    owner_.waiting_ = outbox_->Waiting().size();
  }

  // An authorised request signs in again once when the server no longer knows the token.
  Reply Send(const std::string& method, const std::string& path, const nlohmann::json& body, bool signedIn) {
    if (closing_) return {};
    if (signedIn && access_.empty() && !Renew()) return {};
    Reply r = SendOnce(method, path, body, signedIn);
    if (signedIn && r.status == 401 && Renew()) r = SendOnce(method, path, body, true);
    return r;
  }

 private:
  Reply SendReport(const HttpReportQueue::Report& r) {
    using Kind = HttpReportQueue::Kind;
    const std::string achievement = "/v1/achievements/" + r.target;
    switch (r.kind) {
      case Kind::Score:
        return Send("POST", "/v1/leaderboards/" + r.target + "/scores",
                    {{"reportId", r.reportId}, {"score", r.value}, {"playSeconds", r.playSeconds}}, true);
      case Kind::AddSteps:
        return Send("POST", achievement + "/increment", {{"reportId", r.reportId}, {"steps", r.value}}, true);
      case Kind::SetSteps:  // never lowers the steps: sent twice, it changes nothing more
        return Send("POST", achievement + "/steps", {{"steps", r.value}}, true);
      case Kind::Unlock:
        return Send("POST", achievement + "/unlock", nlohmann::json::object(), true);
      case Kind::Post: {
        nlohmann::json body = nlohmann::json::parse(r.body, nullptr, false);
        if (!body.is_object()) body = nlohmann::json::object();
        body["report_id"] = r.reportId;
        return Send("POST", r.target, body, true);
      }
    }
    return {};
  }

  static std::string Describe(const Reply& r) {
    if (r.status == 0) return "no answer from the server";
    return std::to_string(r.status) + " " + r.body.value("error", std::string());
  }

  HttpReportQueue* Outbox() {
    if (!outbox_ && !outboxTried_) {
      outboxTried_ = true;
      std::string error;
      outbox_ = HttpReportQueue::Open(owner_.config_.folder, error);
      if (!outbox_) Log::Error(error);
      if (outbox_) owner_.waiting_ = outbox_->Waiting().size();
    }
    return outbox_.get();
  }

  void TakeTokens(const nlohmann::json& body) {
    access_ = body.value("accessToken", std::string());
    refresh_ = body.value("refreshToken", std::string());
    accountId_ = body.value("accountId", std::string());
    owner_.SetSignedIn(accountId_, body.value("name", std::string()));
  }

  bool Renew() {
    if (!refresh_.empty()) {
      Reply r = SendOnce("POST", "/v1/sessions/refresh", {{"refreshToken", refresh_}}, false);
      if (r.status == 200) {
        TakeTokens(r.body);
        return true;
      }
    }
    return SignIn();
  }

  Reply SendOnce(const std::string& method, const std::string& path, const nlohmann::json& body, bool signedIn) {
    httplib::Headers headers;
    if (signedIn) headers.emplace("Authorization", "Bearer " + access_);
    httplib::Result result = method == "GET"      ? http_.Get(path, headers)
                             : method == "PUT"    ? http_.Put(path, headers, body.dump(), "application/json")
                             : method == "DELETE" ? http_.Delete(path, headers)
                                                  : http_.Post(path, headers, body.dump(), "application/json");
    if (!result) return {};
    Reply r{result->status, nlohmann::json::parse(result->body, nullptr, false), result->body};
    if (result->status == 429) r.retryAfter = std::atoi(result->get_header_value("Retry-After").c_str());
    if (r.body.is_discarded() || !r.body.is_object()) r.body = nlohmann::json::object();
    return r;
  }

  void Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
      if (jobs_.empty()) {
        if (stop_) break;
        if (owner_.waiting_ > 0) {
          wake_.wait_for(lock, std::chrono::seconds(kRetrySeconds));
        } else {
          wake_.wait(lock);
        }
      }
      if (jobs_.empty()) {
        if (stop_) break;
        lock.unlock();
        if (owner_.waiting_ > 0) Flush();
        lock.lock();
        continue;
      }
      auto job = std::move(jobs_.front());
      jobs_.pop_front();
      lock.unlock();
      job(*this);
      lock.lock();
    }
  }

  HttpGameService& owner_;
  httplib::Client http_;
  std::unique_ptr<HttpReportQueue> outbox_;
  bool outboxTried_ = false;
  std::string access_, refresh_, accountId_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void(Worker&)>> jobs_;
  bool stop_ = false;
  std::atomic<bool> closing_{false};
  std::thread thread_;
};

class HttpGameService::Query : public LeaderboardQuery, public std::enable_shared_from_this<Query> {
 public:
  explicit Query(HttpGameService& owner) : owner_(owner) {}

  void LoadScores(Completion done) override {
    std::weak_ptr<Query> self = weak_from_this();
    HttpGameService* owner = &owner_;
    owner->Run([owner, self, board = id, done = std::move(done)](Worker&) mutable {
      auto ranking = owner->FetchRanking(board);
      owner->Answer([self, ranking = std::move(ranking), done = std::move(done)] {
        auto query = self.lock();
        if (query) {
          query->scores_.clear();
          for (const auto& r : ranking) query->scores_.push_back({r.userId, static_cast<int>(r.rank), r.score});
        }
        if (done) done(query && !ranking.empty());
      });
    });
  }

 private:
  HttpGameService& owner_;
};

HttpGameService::HttpGameService(std::string serverUrl, LocalGameServiceConfig service)
    : config_(std::move(service)),
      worker_(std::make_unique<Worker>(*this, serverUrl)),
      classes_(std::make_unique<HttpClassClient>(*this)) {}

HttpGameService::~HttpGameService() {
  worker_.reset();
  classes_.reset();
}

void HttpGameService::Debug(const std::string& line) const {
  if (debugLog_) Log::Info("Game server: " + line);
}

void HttpGameService::Run(std::function<void(Worker&)> job) { worker_->Push(std::move(job)); }

void HttpGameService::Answer(std::function<void()> answer) {
  std::lock_guard lock(answersMutex_);
  answers_.push_back({std::move(answer), polls_.load()});
}

void HttpGameService::Poll() {
  std::vector<Pending> due;
  {
    std::lock_guard lock(answersMutex_);
    const uint64_t now = polls_.load();
    while (!answers_.empty() && answers_.front().queuedAtPoll < now) {
      due.push_back(std::move(answers_.front()));
      answers_.pop_front();
    }
  }
  ++polls_;
  for (Pending& p : due) p.answer();
}

void HttpGameService::SetSignedIn(const std::string& userId, const std::string& name) {
  std::lock_guard lock(stateMutex_);
  signedIn_ = !userId.empty();
  userId_ = userId;
  if (!name.empty()) name_ = name;
}

std::string HttpGameService::LocalUserName() const {
  std::lock_guard lock(stateMutex_);
  return signedIn_ ? name_ : std::string();
}

std::string HttpGameService::LocalUserId() const {
  std::lock_guard lock(stateMutex_);
  return signedIn_ ? userId_ : std::string();
}

void HttpGameService::SignOut() {
  SetSignedIn("", "");
  Debug("signed out");
}

void HttpGameService::Authenticate(Completion done) {
  if (config_.offline) {
    Debug("offline: sign-in fails");
    Answer([done = std::move(done)] {
      if (done) done(false);
    });
    return;
  }
  Run([this, done = std::move(done)](Worker& w) mutable {
    const bool success = w.SignIn();
    if (success) w.Flush();
    Answer([this, success, done = std::move(done)] {
      Debug(success ? "signed in as " + LocalUserName() : "sign-in failed: the server does not answer");
      if (done) done(success);
    });
  });
}

void HttpGameService::ReportScore(int64_t score, const std::string& leaderboardId, Completion done) {
  // The play time the score was made in: the game's own time since the last report (a run ends with
  // one), which off screen runs faster than the clock.
  const double now = world_ ? world_->time()
                            : std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  const auto seconds = std::max<int64_t>(1, static_cast<int64_t>(now - lastReportTime_));
  lastReportTime_ = now;
  Keep({.kind = HttpReportQueue::Kind::Score, .target = leaderboardId, .value = score, .playSeconds = seconds},
       std::move(done));
}

void HttpGameService::Keep(HttpReportQueue::Report report, Completion done) {
  report.reportId = HttpReportQueue::RandomHex(16);
  ++waiting_;
  Run([this, report, done = std::move(done)](Worker& w) mutable {
    const bool counted = w.Report(report);
    Answer([this, counted, report, done = std::move(done)] {
      Debug(report.target + " " + std::to_string(report.value) + (counted ? " counted" : " kept to send later"));
      if (done) done(counted);
    });
  });
}

void HttpGameService::Request(ApiCall call, std::function<void(const ApiReply&)> done) {
  Run([this, call = std::move(call), done = std::move(done)](Worker& w) mutable {
    if (call.sendWaitingFirst) w.Flush();
    const nlohmann::json body =
        call.body.empty() ? nlohmann::json(nullptr) : nlohmann::json::parse(call.body, nullptr, false);
    Reply r = w.Send(call.method, call.path, body.is_discarded() ? nlohmann::json::object() : body, true);
    if (!call.dropPostsUnder.empty() && r.status > 0 && r.status < 500) w.DropPosts(call.dropPostsUnder);
    ApiReply reply{r.status, std::move(r.raw), r.retryAfter};
    Answer([reply = std::move(reply), done = std::move(done)] {
      if (done) done(reply);
    });
  });
}

void HttpGameService::KeepPost(std::string path, std::string body) {
  Keep({.kind = HttpReportQueue::Kind::Post, .target = std::move(path), .body = std::move(body)}, nullptr);
}

ClassClient* HttpGameService::classes() { return classes_.get(); }

void HttpGameService::IncrementAchievement(const std::string& achievementId, int steps, Completion done) {
  if (steps <= 0) {  // nothing to count: the server refuses it, and the local service ignores it
    Answer([done = std::move(done)] {
      if (done) done(true);
    });
    return;
  }
  Keep({.kind = HttpReportQueue::Kind::AddSteps, .target = achievementId, .value = steps}, std::move(done));
}

void HttpGameService::ReportProgress(const std::string& achievementId, double percent, Completion done) {
  auto it = std::find_if(config_.achievements.begin(), config_.achievements.end(),
                         [&](const auto& a) { return a.id == achievementId; });
  const int64_t total = it != config_.achievements.end() ? it->totalSteps : 0;
  if (percent >= 100.0) {
    Keep({.kind = HttpReportQueue::Kind::Unlock, .target = achievementId}, std::move(done));
  } else if (total > 0 && percent > 0.0) {
    const auto steps = static_cast<int64_t>(percent / 100.0 * static_cast<double>(total));
    Keep({.kind = HttpReportQueue::Kind::SetSteps, .target = achievementId, .value = steps}, std::move(done));
  } else {
    Answer([done = std::move(done)] {
      if (done) done(true);
    });
  }
}

HttpGameService::ServerBoard HttpGameService::FetchBoard(const std::string& leaderboard) {
  const std::string base = "/v1/leaderboards/" + leaderboard;
  const auto read = [&](const std::string& path) {
    std::vector<LocalServiceStore::RankedScore> rows;
    Reply r = worker_->Send("GET", path, nullptr, true);
    if (r.status != 200 || !r.body.contains("entries") || !r.body["entries"].is_array()) return rows;
    for (const auto& e : r.body["entries"]) {
      if (!e.is_object() || !e.value("rank", nlohmann::json()).is_number_integer()) continue;
      rows.push_back({e.value("accountId", std::string()), e.value("name", std::string()), e["rank"].get<int64_t>(),
                      e.value("score", int64_t{0})});
    }
    return rows;
  };
  return {read(base + "/top?limit=" + std::to_string(kTopRows)),
          read(base + "/around?radius=" + std::to_string(kNeighbours))};
}

std::vector<LocalServiceStore::RankedScore> HttpGameService::FetchRanking(const std::string& leaderboard) {
  ServerBoard board = FetchBoard(leaderboard);
  std::map<int64_t, LocalServiceStore::RankedScore> byRank;
  for (auto* part : {&board.top, &board.around}) {
    for (auto& entry : *part) byRank[entry.rank] = std::move(entry);
  }
  std::vector<LocalServiceStore::RankedScore> out;
  for (auto& [rank, entry] : byRank) out.push_back(std::move(entry));
  return out;
}

std::shared_ptr<LeaderboardQuery> HttpGameService::CreateLeaderboard() {
  return std::make_shared<Query>(*this);
}

void HttpGameService::LoadAchievements(AchievementsLoaded done) {
  Run([this, done = std::move(done)](Worker& w) mutable {
    Reply r = w.Send("GET", "/v1/achievements", nullptr, true);
    std::optional<std::vector<AchievementState>> list;
    if (r.status == 200 && r.body.contains("achievements") && r.body["achievements"].is_array()) {
      list.emplace();
      for (const auto& a : r.body["achievements"]) {
        if (a.is_object()) list->push_back({a.value("id", std::string()), a.value("unlocked", false)});
      }
    }
    Answer([list = std::move(list), done = std::move(done)] {
      if (done) done(list ? &*list : nullptr);
    });
  });
}

void HttpGameService::OpenScreen(Object& screen) {
  if (Object* open = screen_.get(); open && world_ && !open->destroyRequested()) world_->Destroy(open);
  world_->DontDestroyOnLoad(screen);
  screen_ = &screen;
}

void HttpGameService::ShowLeaderboardUI() {
  if (!world_ || LocalUserId().empty()) {
    Debug("not signed in: the leaderboard stays shut");
    return;
  }
  const std::string board = config_.leaderboardId;
  Run([this, board](Worker&) {
    ServerBoard rows = FetchBoard(board);
    Answer([this, rows = std::move(rows)] {
      if (!world_) return;
      OpenScreen(local_service::BuildServerLeaderboardScreen(*world_, config_, rows.top, rows.around, LocalUserId()));
      Log::Info("Leaderboard shown: " + std::to_string(rows.top.size()) + " at the top and " +
                std::to_string(rows.around.size()) + " around the player from the game server");
    });
  });
}

void HttpGameService::ShowAchievementsUI() {
  if (!world_ || LocalUserId().empty()) {
    Debug("not signed in: the achievements stay shut");
    return;
  }
  Run([this](Worker& w) {
    Reply r = w.Send("GET", "/v1/achievements", nullptr, true);
    std::map<std::string, LocalServiceStore::Progress> progress;
    if (r.status == 200 && r.body.contains("achievements") && r.body["achievements"].is_array()) {
      for (const auto& a : r.body["achievements"]) {
        if (!a.is_object()) continue;
        progress[a.value("id", std::string())] = {a.value("steps", 0), a.value("unlocked", false)};
      }
    }
    Answer([this, progress = std::move(progress)] {
      if (!world_) return;
      std::vector<local_service::AchievementView> views;
      for (const auto& a : config_.achievements) {
        auto it = progress.find(a.id);
        views.push_back({&a, it != progress.end() ? it->second : LocalServiceStore::Progress{}});
      }
      OpenScreen(local_service::BuildAchievementsScreen(*world_, config_, views));
    });
  });
}

}  // namespace eng
