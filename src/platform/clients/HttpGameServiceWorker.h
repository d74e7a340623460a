#pragma once
// HttpGameService's worker: everything that talks to the server or the outbox file. Part of
// HttpGameService.cpp, which includes it after HttpGameService.h (so the two never include each other).
#include <nlohmann/json.hpp>

#include "platform/app/PlatformCaps.h"
#include "platform/clients/HttpReportQueue.h"
#include "platform/clients/HttpTransport.h"
#include "platform/core/Log.h"

namespace eng {

namespace http_worker {

struct Reply {
  int status = 0;  // 0: no answer at all
  nlohmann::json body;
  std::string raw;
  int retryAfter = 0;
};

// Counted now (201), or counted before under the same report id (200).
inline bool Counted(int status) { return status == 200 || status == 201; }

using Then = std::function<void(Reply)>;
using Ok = std::function<void(bool)>;

}  // namespace http_worker

using http_worker::Counted;
using http_worker::Ok;
using http_worker::Reply;
using http_worker::Then;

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
      return SendReport(report, [done](Reply r) { done(Counted(r.status)); });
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

  // A class left: its reports still waiting go nowhere.
  void DropPosts(const std::string& prefix) {
    if (!Outbox()) return;
    outbox_->RemovePosts(prefix);
    owner_.waiting_ = outbox_->Waiting().size();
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
      if (!Counted(reply.status)) {
        Log::Warning("Game service: the server refused a kept report (" + std::to_string(reply.status) + ": " +
                     reply.body.value("error", std::string()) + "); it is dropped");
      }
      outbox_->Remove(sent.seq);
      const bool nowCounted = sent.reportId == watch ? Counted(reply.status) : counted;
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
      case Kind::Post: {
        nlohmann::json body = nlohmann::json::parse(r.body, nullptr, false);
        if (!body.is_object()) body = nlohmann::json::object();
        body["report_id"] = r.reportId;
        return Send("POST", r.target, body, true, done);
      }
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
    const bool bodyless = method == "GET" || method == "DELETE";
    transport_->Send(method, path, signedIn ? access_ : std::string(), bodyless ? std::string() : body.dump(),
                     [done](HttpReply raw) {
                       Reply r{raw.status, nlohmann::json::parse(raw.body, nullptr, false), raw.body, raw.retryAfter};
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

}  // namespace eng
