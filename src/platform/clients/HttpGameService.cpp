#include "platform/clients/HttpGameService.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/app/PlatformCaps.h"
#include "platform/clients/HttpReportQueue.h"
#include "platform/clients/HttpTransport.h"
#include "platform/clients/LocalServiceScreens.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace eng {

namespace {

struct Reply {
  int status = 0;  // 0: no answer at all
  nlohmann::json body;
};

using Then = std::function<void(Reply)>;
using Ok = std::function<void(bool)>;

}  // namespace

// Everything that talks to the server or the outbox file, one job at a time, each job's steps
// chained through the transport's answers. On the desktop the jobs run on the worker's own thread
// and the transport answers at once; in the page they run on the game's thread and each answer
// comes in a later turn of the page's loop.
class HttpGameService::Worker {
 public:
  Worker(HttpGameService& owner, const std::string& url) : owner_(owner), transport_(HttpTransport::For(url)) {
#if !NEWSPROOF_BROWSER
    thread_ = std::thread([this] { Loop(); });
#endif
  }

  // Jobs still waiting are run without the network, so the reports they hold reach the outbox.
  ~Worker() {
    closing_ = true;
#if !NEWSPROOF_BROWSER
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
#endif
  }

  void Push(Job job) {
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
    }
#if NEWSPROOF_BROWSER
    if (!busy_) RunNext();
#else
    wake_.notify_one();
#endif
  }

  // The page has no thread to wait on: the game's frames ask for the retry instead.
  void RetryIfDue() {
#if NEWSPROOF_BROWSER
    const auto now = std::chrono::steady_clock::now();
    if (busy_ || owner_.waiting_ == 0 || now - lastTry_ < std::chrono::seconds(kRetrySeconds)) return;
    lastTry_ = now;
    Push([](Worker& w, Finished finished) { w.Flush("", [finished](bool) { finished(); }); });
#endif
  }

  void SignIn(Ok done) {
    if (!Outbox()) return done(false);
    SendOnce("POST", "/v1/sessions/device", {{"deviceSecret", outbox_->DeviceSecret()}}, false, [this, done](Reply r) {
      if (r.status != 200) {
        owner_.Debug("sign-in failed: " + Describe(r));
        return done(false);
      }
      TakeTokens(r.body);
      if (owner_.config_.accountName.empty()) return done(true);
      Send("PUT", "/v1/me/name", {{"name", owner_.config_.accountName}}, true, [this, done](Reply named) {
        if (named.status == 200) owner_.SetSignedIn(accountId_, named.body.value("name", std::string()));
        done(true);
      });
    });
  }

  // Keeps the report, then sends everything waiting; true when this one was counted now.
  void Report(const HttpReportQueue::Report& report, Ok done) {
    // Without the file the report can only be sent at once.
    if (!Outbox() || !outbox_->Add(report)) {
      return SendReport(report, [done](Reply r) { done(r.status == 200); });
    }
    Flush(report.reportId, std::move(done));
  }

  // Sends the waiting reports in order; stops at the first that finds no answer. True when the
  // report watch was counted.
  void Flush(const std::string& watch, Ok done) {
    if (!Outbox()) return done(false);
    lastTry_ = std::chrono::steady_clock::now();
    auto waiting = std::make_shared<std::vector<HttpReportQueue::Report>>(outbox_->Waiting());
    FlushFrom(waiting, 0, watch, false, std::move(done));
  }

  // An authorised request signs in again once when the server no longer knows the token.
  void Send(const std::string& method, const std::string& path, const nlohmann::json& body, bool signedIn, Then done) {
    if (closing_) return done({});
    if (!signedIn) return SendOnce(method, path, body, false, std::move(done));
    auto attempt = [this, method, path, body, done] {
      SendOnce(method, path, body, true, [this, method, path, body, done](Reply r) {
        if (r.status != 401) return done(std::move(r));
        Renew([this, method, path, body, done, r](bool renewed) {
          if (!renewed) return done(r);
          SendOnce(method, path, body, true, done);
        });
      });
    };
    if (!access_.empty()) return attempt();
    Renew([attempt, done](bool renewed) {
      if (renewed) return attempt();
      done({});
    });
  }

 private:
  void FlushFrom(std::shared_ptr<std::vector<HttpReportQueue::Report>> waiting, size_t next, std::string watch,
                 bool counted, Ok done) {
    if (next == waiting->size()) {
      owner_.waiting_ = outbox_->Waiting().size();
      return done(counted);
    }
    const HttpReportQueue::Report& r = (*waiting)[next];
    SendReport(r, [this, waiting, next, watch, counted, done](Reply reply) {
      const HttpReportQueue::Report& sent = (*waiting)[next];
      if (reply.status == 0 || reply.status == 401 || reply.status == 429 || reply.status >= 500) {
        owner_.waiting_ = outbox_->Waiting().size();
        return done(counted);
      }
      if (reply.status != 200) {
        Log::Warning("Game service: the server refused a kept report (" + std::to_string(reply.status) + ": " +
                     reply.body.value("error", std::string()) + "); it is dropped");
      }
      outbox_->Remove(sent.seq);
      const bool nowCounted = sent.reportId == watch ? reply.status == 200 : counted;
      FlushFrom(waiting, next + 1, watch, nowCounted, done);
    });
  }

  void SendReport(const HttpReportQueue::Report& r, Then done) {
    using Kind = HttpReportQueue::Kind;
    const std::string achievement = "/v1/achievements/" + r.target;
    switch (r.kind) {
      case Kind::Score:
        return Send("POST", "/v1/leaderboards/" + r.target + "/scores",
                    {{"reportId", r.reportId}, {"score", r.value}, {"playSeconds", r.playSeconds}}, true, done);
      case Kind::AddSteps:
        return Send("POST", achievement + "/increment", {{"reportId", r.reportId}, {"steps", r.value}}, true, done);
      case Kind::SetSteps:  // never lowers the steps: sent twice, it changes nothing more
        return Send("POST", achievement + "/steps", {{"steps", r.value}}, true, done);
      case Kind::Unlock: return Send("POST", achievement + "/unlock", nlohmann::json::object(), true, done);
    }
    done({});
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

  void Renew(Ok done) {
    if (refresh_.empty()) return SignIn(std::move(done));
    SendOnce("POST", "/v1/sessions/refresh", {{"refreshToken", refresh_}}, false, [this, done](Reply r) {
      if (r.status != 200) return SignIn(done);
      TakeTokens(r.body);
      done(true);
    });
  }

  void SendOnce(const std::string& method, const std::string& path, const nlohmann::json& body, bool signedIn,
                Then done) {
    if (closing_) return done({});
    transport_->Send(method, path, signedIn ? access_ : std::string(), method == "GET" ? std::string() : body.dump(),
                     [done](HttpReply raw) {
                       Reply r{raw.status, nlohmann::json::parse(raw.body, nullptr, false)};
                       if (r.body.is_discarded() || !r.body.is_object()) r.body = nlohmann::json::object();
                       done(std::move(r));
                     });
  }

#if NEWSPROOF_BROWSER
  // The next job once the one before has finished (a job that finishes at once starts the next).
  void RunNext() {
    if (busy_ || jobs_.empty()) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    auto once = std::make_shared<bool>(false);
    job(*this, [this, once] {
      if (*once) return;
      *once = true;
      busy_ = false;
      RunNext();
    });
  }
  bool busy_ = false;
#else
  // A job's steps all run inside its call here: the transport answers before it returns.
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
        if (owner_.waiting_ > 0) Flush("", [](bool) {});
        lock.lock();
        continue;
      }
      auto job = std::move(jobs_.front());
      jobs_.pop_front();
      lock.unlock();
      job(*this, [] {});
      lock.lock();
    }
  }
  std::condition_variable wake_;
  bool stop_ = false;
  std::thread thread_;
#endif

  HttpGameService& owner_;
  std::unique_ptr<HttpTransport> transport_;
  std::unique_ptr<HttpReportQueue> outbox_;
  bool outboxTried_ = false;
  std::string access_, refresh_, accountId_;
  std::chrono::steady_clock::time_point lastTry_;

  std::mutex mutex_;
  std::deque<Job> jobs_;
  std::atomic<bool> closing_{false};
};

class HttpGameService::Query : public LeaderboardQuery, public std::enable_shared_from_this<Query> {
 public:
  explicit Query(HttpGameService& owner) : owner_(owner) {}

  void LoadScores(Completion done) override {
    std::weak_ptr<Query> self = weak_from_this();
    HttpGameService* owner = &owner_;
    owner->Run([owner, self, board = id, done = std::move(done)](Worker&, Finished finished) mutable {
      owner->FetchRanking(board, [owner, self, done = std::move(done), finished](Ranking ranking) mutable {
        owner->Answer([self, ranking = std::move(ranking), done = std::move(done)] {
          auto query = self.lock();
          if (query) {
            query->scores_.clear();
            for (const auto& r : ranking) query->scores_.push_back({r.userId, static_cast<int>(r.rank), r.score});
          }
          if (done) done(query && !ranking.empty());
        });
        finished();
      });
    });
  }

 private:
  HttpGameService& owner_;
};

HttpGameService::HttpGameService(std::string serverUrl, LocalGameServiceConfig service)
    : config_(std::move(service)), worker_(std::make_unique<Worker>(*this, serverUrl)) {}

HttpGameService::~HttpGameService() { worker_.reset(); }

void HttpGameService::Debug(const std::string& line) const {
  if (debugLog_) Log::Info("Game server: " + line);
}

void HttpGameService::Run(Job job) { worker_->Push(std::move(job)); }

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
  worker_->RetryIfDue();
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
  Run([this, done = std::move(done)](Worker& w, Finished finished) mutable {
    w.SignIn([this, &w, done = std::move(done), finished](bool success) mutable {
      Answer([this, success, done = std::move(done)] {
        Debug(success ? "signed in as " + LocalUserName() : "sign-in failed: the server does not answer");
        if (done) done(success);
      });
      if (!success) return finished();
      w.Flush("", [finished](bool) { finished(); });
    });
  });
}

void HttpGameService::ReportScore(int64_t score, const std::string& leaderboardId, Completion done) {
  // The play time the score was made in: the game's own time since the last report (a run ends with
  // one), which off screen runs faster than the clock.
  const double now =
      world_ ? world_->time() : std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  const auto seconds = std::max<int64_t>(1, static_cast<int64_t>(now - lastReportTime_));
  lastReportTime_ = now;
  Keep({.kind = HttpReportQueue::Kind::Score, .target = leaderboardId, .value = score, .playSeconds = seconds},
       std::move(done));
}

void HttpGameService::Keep(HttpReportQueue::Report report, Completion done) {
  report.reportId = HttpReportQueue::RandomHex(16);
  ++waiting_;
  Run([this, report, done = std::move(done)](Worker& w, Finished finished) mutable {
    w.Report(report, [this, report, done = std::move(done), finished](bool counted) mutable {
      Answer([this, counted, report, done = std::move(done)] {
        Debug(report.target + " " + std::to_string(report.value) + (counted ? " counted" : " kept to send later"));
        if (done) done(counted);
      });
      finished();
    });
  });
}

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

namespace {

std::vector<LocalServiceStore::RankedScore> Entries(const Reply& r) {
  std::vector<LocalServiceStore::RankedScore> rows;
  if (r.status != 200 || !r.body.contains("entries") || !r.body["entries"].is_array()) return rows;
  for (const auto& e : r.body["entries"]) {
    if (!e.is_object() || !e.value("rank", nlohmann::json()).is_number_integer()) continue;
    rows.push_back({e.value("accountId", std::string()), e.value("name", std::string()), e["rank"].get<int64_t>(),
                    e.value("score", int64_t{0})});
  }
  return rows;
}

}  // namespace

void HttpGameService::FetchBoard(const std::string& leaderboard, std::function<void(ServerBoard)> done) {
  const std::string base = "/v1/leaderboards/" + leaderboard;
  Worker& w = *worker_;
  w.Send("GET", base + "/top?limit=" + std::to_string(kTopRows), nullptr, true, [&w, base, done](Reply top) {
    w.Send("GET", base + "/around?radius=" + std::to_string(kNeighbours), nullptr, true,
           [top = Entries(top), done](Reply around) {
             done({top, Entries(around)});
           });
  });
}

void HttpGameService::FetchRanking(const std::string& leaderboard, std::function<void(Ranking)> done) {
  FetchBoard(leaderboard, [done](ServerBoard board) {
    std::map<int64_t, LocalServiceStore::RankedScore> byRank;
    for (auto* part : {&board.top, &board.around}) {
      for (auto& entry : *part) byRank[entry.rank] = std::move(entry);
    }
    Ranking out;
    for (auto& [rank, entry] : byRank) out.push_back(std::move(entry));
    done(std::move(out));
  });
}

#if !NEWSPROOF_BROWSER
HttpGameService::Ranking HttpGameService::FetchRanking(const std::string& leaderboard) {
  Ranking out;
  FetchRanking(leaderboard, [&out](Ranking ranking) { out = std::move(ranking); });  // answered before it returns
  return out;
}
#endif

std::shared_ptr<LeaderboardQuery> HttpGameService::CreateLeaderboard() { return std::make_shared<Query>(*this); }

void HttpGameService::LoadAchievements(AchievementsLoaded done) {
  Run([this, done = std::move(done)](Worker& w, Finished finished) mutable {
    w.Send("GET", "/v1/achievements", nullptr, true, [this, done = std::move(done), finished](Reply r) mutable {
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
      finished();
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
  Run([this, board](Worker&, Finished finished) {
    FetchBoard(board, [this, finished](ServerBoard rows) {
      Answer([this, rows = std::move(rows)] {
        if (!world_) return;
        OpenScreen(local_service::BuildServerLeaderboardScreen(*world_, config_, rows.top, rows.around, LocalUserId()));
        Log::Info("Leaderboard shown: " + std::to_string(rows.top.size()) + " at the top and " +
                  std::to_string(rows.around.size()) + " around the player from the game server");
      });
      finished();
    });
  });
}

void HttpGameService::ShowAchievementsUI() {
  if (!world_ || LocalUserId().empty()) {
    Debug("not signed in: the achievements stay shut");
    return;
  }
  Run([this](Worker& w, Finished finished) {
    w.Send("GET", "/v1/achievements", nullptr, true, [this, finished](Reply r) {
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
      finished();
    });
  });
}

}  // namespace eng
