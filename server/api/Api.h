#pragma once
// The server's versioned JSON API (docs/openapi.json), apart from HTTP itself: the front hands each
// request over as an ApiRequest and sends back the ApiResponse. Handlers parse and check the
// request, call one storage operation and answer; nothing is kept between requests but the rate
// limits' counts.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "api/RateLimiter.h"
#include "storage/Storage.h"

namespace server {

// What the game's settings define: the leaderboards, and each achievement with its step total.
struct GameRules {
  struct Achievement {
    int64_t totalSteps = 1;
    bool incremental = false;  // reported in steps; the others are unlocked whole
  };
  std::set<std::string> leaderboards;
  std::map<std::string, Achievement> achievements;
};

struct ApiConfig {
  int64_t accessTokenMs = 15 * 60 * 1000;
  int64_t refreshTokenMs = 30LL * 24 * 60 * 60 * 1000;
  int64_t accountRequestsPerMinute = 120;
  int64_t addressRequestsPerMinute = 600;
  // Page origins (scheme://host[:port]) allowed to call across origins; none by default.
  std::set<std::string> allowedOrigins;
  GameRules rules;
  // Join codes tried per account and per address and minute: few enough that guessing one of
  // the 31^6 codes takes years.
  int64_t joinTriesPerMinute = 10;
  int64_t joinAddressTriesPerMinute = 30;
  // Teachers: sign-in attempts per user name and per address and minute, and how long a session lasts.
  int64_t teacherSignInsPerMinute = 10;
  int64_t teacherSessionMs = 12LL * 60 * 60 * 1000;
  // Argon2id cost of a teacher's password (libsodium's interactive level unless tests lower it).
  uint64_t passwordOps = 2;
  size_t passwordMemory = 64u << 20;
  // Session cookies marked Secure (the server or its proxy serves HTTPS).
  bool secureCookies = false;
};

struct ApiRequest {
  std::string method;
  std::string path;
  std::map<std::string, std::string> query;
  std::string body;
  std::string contentType;
  std::string authorization;
  std::string origin;
  std::string address;  // the caller's, for the rate limit
  std::string cookie;
  std::string host;  // the Host header, which a same-origin page's Origin names
  std::string csrfToken;  // X-CSRF-Token
};

struct ApiResponse {
  int status = 200;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  // Why the server failed, for its own log (never sent; never holds a secret).
  std::string failure;
  std::string contentType = "application/json";
};

// Fills the {names} of a route's pattern from the path; false when it does not match.
bool MatchRoute(const std::string& pattern, const std::string& path, std::map<std::string, std::string>& values);

// An answer {"error": reason}.
ApiResponse ErrorResponse(int status, const std::string& reason);
// 429 with the seconds to wait in Retry-After.
ApiResponse TooManyResponse(int64_t waitSeconds, const std::string& reason = "too many requests");

// Every limit is a named constant: each has a test.
inline constexpr size_t kMaxBodyBytes = 4096;
inline constexpr int64_t kMaxPlaySeconds = 24 * 60 * 60;
// The rule a score must meet (the API document says it too): a multiple of 10, at most
// kPointsPerSecond for each second of the reported play time plus kPointsAnyway.
inline constexpr int64_t kPointsPerSecond = 150;
inline constexpr int64_t kPointsAnyway = 300;
inline constexpr int64_t kMaxScore = kPointsPerSecond * kMaxPlaySeconds + kPointsAnyway;
inline constexpr int64_t kMaxTopLimit = 100;
inline constexpr int64_t kDefaultTopLimit = 10;
inline constexpr int64_t kMaxAroundRadius = 25;
inline constexpr int64_t kDefaultAroundRadius = 2;
inline constexpr int64_t kMaxSteps = 1'000'000;
inline constexpr size_t kMinReportIdLength = 8;
inline constexpr size_t kMaxReportIdLength = 64;
inline constexpr size_t kMaxNameBytes = 200;  // before cleaning

class TeacherApi;

class Api {
 public:
  using Clock = std::function<int64_t()>;  // milliseconds since 1970

  Api(Storage& storage, ApiConfig config, Clock clock);
  ~Api();

  ApiResponse Handle(const ApiRequest& request);

  // The operations as the API document lists them: method and path pattern.
  static std::vector<std::pair<std::string, std::string>> Routes();

 private:
  // One request on its way through: the path's {names} and, once signed in, the caller's account.
  struct Call {
    const ApiRequest& request;
    int64_t nowMs;
    std::map<std::string, std::string> path;
    std::string accountId;
  };
  using Handler = ApiResponse (Api::*)(Call&);
  struct Route {
    const char* method;
    const char* pattern;
    Handler handler;
    bool signedIn;
  };
  static const std::vector<Route>& RouteTable();

  ApiResponse Dispatch(const ApiRequest& request, int64_t nowMs);
  ApiResponse Preflight(const ApiRequest& request) const;
  std::optional<ApiResponse> SignInCheck(Call& call);
  ApiResponse Tokens(const Account& account, int64_t nowMs);

  ApiResponse Health(Call& call);
  ApiResponse SignInDevice(Call& call);
  ApiResponse RefreshSession(Call& call);
  ApiResponse GetMe(Call& call);
  ApiResponse SetName(Call& call);
  ApiResponse ReportScore(Call& call);
  ApiResponse Top(Call& call);
  ApiResponse Around(Call& call);
  ApiResponse Rank(Call& call);
  ApiResponse IncrementAchievement(Call& call);
  ApiResponse SetAchievementSteps(Call& call);
  ApiResponse UnlockAchievement(Call& call);
  ApiResponse ListAchievements(Call& call);
  ApiResponse JoinClass(Call& call);
  ApiResponse MyClass(Call& call);
  ApiResponse LeaveClass(Call& call);
  ApiResponse ClassRunReport(Call& call);
  ApiResponse ClassCheckReport(Call& call);
  ApiResponse ClassBoard(Call& call);

  Storage& storage_;
  ApiConfig config_;
  Clock clock_;
  RateLimiter byAccount_;
  RateLimiter byAddress_;
  RateLimiter joinsByAccount_;
  RateLimiter joinsByAddress_;
  std::unique_ptr<TeacherApi> teachers_;
};

}  // namespace server
