/*
 * Talks to the shared game server without holding up the game. A public call wraps its work in a
 * job for the worker; the job sends requests, and its reply handler puts the result into the
 * answer queue and then calls finished. Poll takes due answers out on the game thread, the place
 * where completions run and screens are built. Scores, achievement steps and class reports go
 * through Keep, which lets them wait when they cannot be delivered, while questions such as
 * rankings simply fail. The queue and the sign-in state each have their own mutex.
 */
#include "platform/clients/HttpGameService.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/app/PlatformCaps.h"
#include "platform/clients/HttpClassClient.h"
#include "platform/clients/HttpGameServiceWorker.h"
#include "platform/clients/HttpReportQueue.h"
#include "platform/clients/HttpTransport.h"
#include "platform/clients/LocalServiceScreens.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace eng {

// A ranking request whose result is written on the game thread. It must be owned by a shared_ptr,
// as CreateLeaderboard makes it, because LoadScores needs a weak reference to itself. The service
// has to outlive it.
class HttpGameService::Query : public LeaderboardQuery, public std::enable_shared_from_this<Query> {
 public:
  explicit Query(HttpGameService& owner) : owner_(owner) {}

  void LoadScores(Completion done) override {
    // Weak, so a game that drops the query does not keep it alive through a slow request. done is
    // still called then, with false. The id is copied now, so changing it later does not affect a
    // load under way.
    std::weak_ptr<Query> self = weak_from_this();
    HttpGameService* owner = &owner_;
    owner->Run([owner, self, board = id, done = std::move(done)](Worker&, Finished finished) mutable {
      owner->FetchRanking(board, [owner, self, done = std::move(done), finished](Ranking ranking) mutable {
        owner->Answer([self, ranking = std::move(ranking), done = std::move(done)] {
          auto query = self.lock();
          if (query) {
            // Replaced inside the answer and not in the reply handler, so scores() never changes
            // while the game reads it. An empty ranking clears the old rows and reports false.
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
    : config_(std::move(service)),
      worker_(std::make_unique<Worker>(*this, serverUrl)),
      classes_(std::make_unique<HttpClassClient>(*this)) {}

HttpGameService::~HttpGameService() {
  // Jobs hold this and use the answer queue and its mutex, so the worker is let go while those
  // members still exist.
  worker_.reset();
  classes_.reset();
}

void HttpGameService::Debug(const std::string& line) const {
  if (debugLog_) Log::Info("Game server: " + line);
}

void HttpGameService::Run(Job job) { worker_->Push(std::move(job)); }

// May be called from a job or straight from a game call. The poll count stored beside the answer
// lets Poll tell which answers are old enough.
void HttpGameService::Answer(std::function<void()> answer) {
  std::lock_guard lock(answersMutex_);
  answers_.push_back({std::move(answer), polls_.load()});
}

// An answer queued when the count is 7 is passed over by the next Poll, which also sees 7, and
// delivered by the one after, which sees 8. So a call made just before Poll is never answered in
// the same frame.
void HttpGameService::Poll() {
  std::vector<Pending> due;
  {
    std::lock_guard lock(answersMutex_);
    const uint64_t now = polls_.load();
    // Looking at the front is enough: counts are read under the mutex and only grow, so the queue
    // is in order of age.
    while (!answers_.empty() && answers_.front().queuedAtPoll < now) {
      due.push_back(std::move(answers_.front()));
      answers_.pop_front();
    }
  }
  ++polls_;
  // Run after the lock is released, because a completion may call the service again and Answer
  // takes the same mutex.
  for (Pending& p : due) p.answer();
  worker_->RetryIfDue();
}

// An empty user id means signed out. An empty name leaves the last one stored, but LocalUserName
// hides it while nobody is signed in.
void HttpGameService::SetSignedIn(const std::string& userId, const std::string& name) {
  std::lock_guard lock(stateMutex_);
  signedIn_ = !userId.empty();
  userId_ = userId;
  if (!name.empty()) name_ = name;
}

// Returns a copy made under the lock, so the caller never holds a string that a sign-in is
// replacing.
std::string HttpGameService::LocalUserName() const {
  std::lock_guard lock(stateMutex_);
  return signedIn_ ? name_ : std::string();
}

std::string HttpGameService::LocalUserId() const {
  std::lock_guard lock(stateMutex_);
  return signedIn_ ? userId_ : std::string();
}

// Changes local state only: no request is sent, and reports that wait are left as they are.
void HttpGameService::SignOut() {
  SetSignedIn("", "");
  Debug("signed out");
}

// Signs in, then sends what has waited, then answers. The job is not finished until all of that is
// done, and offline no job is made at all.
void HttpGameService::Authenticate(Completion done) {
  if (config_.offline) {
    Debug("offline: sign-in fails");
    Answer([done = std::move(done)] {
      if (done) done(false);
    });
    return;
  }
  Run([this, done = std::move(done)](Worker& w, Finished finished) mutable {
    // What waited is sent before the game hears it is signed in.
    w.SignIn([this, &w, done = std::move(done), finished](bool success) mutable {
      auto answer = [this, success, done = std::move(done), finished]() mutable {
        Answer([this, success, done = std::move(done)] {
          Debug(success ? "signed in as " + LocalUserName() : "sign-in failed: the server does not answer");
          if (done) done(success);
        });
        finished();
      };
      if (!success) return answer();
      // The flush result is ignored: reports that could not be sent do not turn a good sign-in
      // into a failed one.
      w.Flush("", [answer = std::move(answer)](bool) mutable { answer(); });
    });
  });
}

void HttpGameService::ReportScore(int64_t score, const std::string& leaderboardId, Completion done) {
  // The play time the score was made in: the game's own time since the last report (a run ends with
  // one), which off screen runs faster than the clock.
  const double now =
      world_ ? world_->time() : std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  // Whole seconds, rounded down but at least 1: a report at 100.6 after one at 40.0 gives 60, and
  // two in the same frame give 1 for the second.
  const auto seconds = std::max<int64_t>(1, static_cast<int64_t>(now - lastReportTime_));
  lastReportTime_ = now;
  Keep({.kind = HttpReportQueue::Kind::Score, .target = leaderboardId, .value = score, .playSeconds = seconds},
       std::move(done));
}

// The common way in for everything that must not be lost. done(false) means the report is still
// waiting, not that it was thrown away.
void HttpGameService::Keep(HttpReportQueue::Report report, Completion done) {
  // The id is set before the worker gets the report, so it belongs to the report and not to one
  // attempt at sending it.
  report.reportId = HttpReportQueue::RandomHex(16);
  // Raised before the job is pushed, so a report counts as waiting even while its job stands in
  // line.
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

// Sends one call for the class client and passes the raw reply back through Poll. When
// sendWaitingFirst is set, the kept reports go out before it, and the call follows whether or not
// that succeeded.
void HttpGameService::Request(ClassApiCall call, std::function<void(const ClassApiReply&)> done) {
  Run([this, call = std::move(call), done = std::move(done)](Worker& w, Finished finished) mutable {
    auto send = [this, &w, call, done = std::move(done), finished]() mutable {
      // Parsed without exceptions: an empty body is sent as null, and a text that is not JSON as
      // an empty object.
      const nlohmann::json parsed =
          call.body.empty() ? nlohmann::json(nullptr) : nlohmann::json::parse(call.body, nullptr, false);
      const nlohmann::json body = parsed.is_discarded() ? nlohmann::json::object() : parsed;
      w.Send(call.method, call.path, body, true,
             [this, &w, call, done = std::move(done), finished](Reply r) mutable {
               // Status 0 and 500 or above leave the kept posts alone, since the server has not
               // settled the call. This comes before the answer is queued, so the game hears only
               // after the posts are gone.
               if (!call.dropPostsUnder.empty() && r.status > 0 && r.status < 500) w.DropPosts(call.dropPostsUnder);
               Answer([reply = ClassApiReply{r.status, std::move(r.raw), r.retryAfter}, done = std::move(done)] {
                 if (done) done(reply);
               });
               finished();
             });
    };
    if (!call.sendWaitingFirst) return send();
    w.Flush("", [send = std::move(send)](bool) mutable { send(); });
  });
}

// The path travels in the report's target field. Nobody waits for the outcome, hence the null
// completion.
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

namespace {

// Reads ranking rows and skips those without a whole-number rank, because FetchRanking sorts and
// merges by it. A failed request gives no rows, just like an empty board.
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

// Asks for the top first and for the player's neighbours from within that reply, so the two run
// one after the other. If the first fails, the second is still sent and its rows are used.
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

// Merges both parts into one list by rank. Ranks 1 to 3 from the top and 3 to 5 around the player
// become 1 to 5; rank 3 appears once, with the row from the later request.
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
// The lambda writes into a local by reference, which is sound only where the reply arrives inside
// the call; the browser build leaves this form out.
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
        // Set before the rows are read, so a player with no achievements gets an empty list, while
        // a failed request gives nullptr. The list lives only during the call to done.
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

// Keeps one service screen at a time and lets it outlast a scene change. The earlier screen is
// destroyed only if that has not been asked for already.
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
        // Checked again because the answer comes in a later frame, when the world may be gone. The
        // user id is read here too, so the player's row matches whoever is signed in when the
        // screen opens.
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
        // Goes through the configured list, not the server's, so the order is ours and ids unknown
        // to the configuration are left out. An achievement the server did not mention shows no
        // progress; after a failed request that is all of them.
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
