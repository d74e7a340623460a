/*
 * Takes a request from arrival to answer: origin check, address limit, body checks, route match,
 * sign-in, then the handler. Handle wraps Dispatch, so a handler may throw and the caller still
 * gets a JSON error, and the CORS and cache headers are added in one place at the end. Dispatch
 * walks RouteTable with MatchRoute and fills a Call, which SignInCheck completes with the account
 * before a signed-in handler reads it. Requests for the teacher's pages leave this path at once
 * and go to TeacherApi.
 */
#include "api/Api.h"

#include <nlohmann/json.hpp>

#include "api/Secrets.h"
#include "api/TeacherApi.h"

namespace server {

namespace {

constexpr const char* kJson = "application/json";
constexpr size_t kMaxPathSegment = 64;

ApiResponse Error(int status, const std::string& reason) { return ErrorResponse(status, reason); }

bool SegmentCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '.';
}

// Starts at 1 to skip the leading slash: "/v1/health" gives "v1" and "health". A trailing slash
// adds an empty last part, so "/v1/health/" has three parts and does not match the two-part
// pattern.
std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 1;
  while (start <= path.size()) {
    const size_t end = path.find('/', start);
    parts.push_back(path.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return parts;
}

}  // namespace

bool MatchRoute(const std::string& pattern, const std::string& path, std::map<std::string, std::string>& values) {
  const auto want = Split(pattern);
  const auto have = Split(path);
  if (want.size() != have.size()) return false;
  // Names are collected here and moved to the caller's map only on a full match, so a failed match
  // leaves values as it was.
  std::map<std::string, std::string> found;
  for (size_t i = 0; i < want.size(); ++i) {
    if (want[i].size() > 2 && want[i].front() == '{') {
      // A {name} takes exactly one segment of 1 to 64 allowed characters. Anything else counts as
      // no match, so the caller sees a 404 rather than a 400, and handlers can use the value
      // without checking its form again.
      if (have[i].empty() || have[i].size() > kMaxPathSegment) return false;
      for (char c : have[i]) {
        if (!SegmentCharacter(c)) return false;
      }
      // Cuts off both braces: "{leaderboard}" is 13 long, so 11 characters from index 1 give the
      // key "leaderboard" that the handlers look up.
      found[want[i].substr(1, want[i].size() - 2)] = have[i];
    } else if (want[i] != have[i]) {
      return false;
    }
  }
  values = std::move(found);
  return true;
}

namespace {

ApiResponse TooMany(int64_t waitSeconds) { return TooManyResponse(waitSeconds); }

}  // namespace

ApiResponse ErrorResponse(int status, const std::string& reason) {
  // The two empty braces are headers and failure; contentType keeps its default of JSON.
  return {status, nlohmann::json{{"error", reason}}.dump(), {}, {}};
}

ApiResponse TooManyResponse(int64_t waitSeconds, const std::string& reason) {
  ApiResponse r = ErrorResponse(429, reason);
  r.headers.emplace_back("Retry-After", std::to_string(waitSeconds));
  return r;
}

// The limiters and TeacherApi read config_, not the parameter, which has been moved from by then.
// This relies on config_ and storage_ being declared before them in the class, since members are
// initialised in declaration order.
Api::Api(Storage& storage, ApiConfig config, Clock clock)
    : storage_(storage),
      config_(std::move(config)),
      clock_(std::move(clock)),
      byAccount_(config_.accountRequestsPerMinute),
      byAddress_(config_.addressRequestsPerMinute),
      joinsByAccount_(config_.joinTriesPerMinute),
      joinsByAddress_(config_.joinAddressTriesPerMinute),
      teachers_(std::make_unique<TeacherApi>(storage_, config_)) {}

// Defined here because the header only forward-declares TeacherApi, and the unique_ptr needs the
// complete type to delete it.
Api::~Api() = default;

// The last column says whether SignInCheck runs first. A handler that reads call.accountId must
// have true there, or it gets an empty id. Refreshing is false because it is how a client whose
// access token has expired gets a new one.
const std::vector<Api::Route>& Api::RouteTable() {
  static const std::vector<Route> routes = {
      {"GET", "/v1/health", &Api::Health, false},
      {"POST", "/v1/sessions/device", &Api::SignInDevice, false},
      {"POST", "/v1/sessions/refresh", &Api::RefreshSession, false},
      {"GET", "/v1/me", &Api::GetMe, true},
      {"PUT", "/v1/me/name", &Api::SetName, true},
      {"POST", "/v1/leaderboards/{leaderboard}/scores", &Api::ReportScore, true},
      {"GET", "/v1/leaderboards/{leaderboard}/top", &Api::Top, true},
      {"GET", "/v1/leaderboards/{leaderboard}/around", &Api::Around, true},
      {"GET", "/v1/leaderboards/{leaderboard}/rank", &Api::Rank, true},
      {"GET", "/v1/achievements", &Api::ListAchievements, true},
      {"POST", "/v1/achievements/{achievement}/increment", &Api::IncrementAchievement, true},
      {"POST", "/v1/achievements/{achievement}/steps", &Api::SetAchievementSteps, true},
      {"POST", "/v1/achievements/{achievement}/unlock", &Api::UnlockAchievement, true},
      {"POST", "/v1/classes/join", &Api::JoinClass, true},
      {"GET", "/v1/classes/mine", &Api::MyClass, true},
      {"DELETE", "/v1/classes/mine", &Api::LeaveClass, true},
      {"POST", "/v1/classes/mine/runs", &Api::ClassRunReport, true},
      {"POST", "/v1/classes/mine/checks", &Api::ClassCheckReport, true},
      {"GET", "/v1/classes/mine/board", &Api::ClassBoard, true},
  };
  return routes;
}

std::vector<std::pair<std::string, std::string>> Api::Routes() {
  std::vector<std::pair<std::string, std::string>> out;
  for (const Route& r : RouteTable()) out.emplace_back(r.method, r.pattern);
  for (const auto& route : TeacherApi::Routes()) out.push_back(route);
  return out;
}

ApiResponse Api::Handle(const ApiRequest& request) {
  // The teacher's pages are served by this server itself and never called across origins.
  if (TeacherApi::Serves(request.path)) return teachers_->Handle(request, clock_());
  // A request without an Origin header, as from a client that is not a web page, is let through
  // but gets no CORS headers. One with an unlisted origin gets 403, also without them.
  const bool originAllowed = !request.origin.empty() && config_.allowedOrigins.contains(request.origin);
  ApiResponse response;
  if (!request.origin.empty() && !originAllowed) {
    response = Error(403, "this page's origin is not allowed");
  } else if (request.method == "OPTIONS") {
    // Answered before Dispatch, so a preflight does not use up the address's request allowance.
    response = Preflight(request);
  } else {
    try {
      response = Dispatch(request, clock_());
    } catch (const StorageUnavailable& e) {
      response = Error(503, "the database is not answering; try again");
      response.headers.emplace_back("Retry-After", "1");
      // The exception's text goes into failure for the log; the caller sees just the general
      // message.
      response.failure = e.what();
    } catch (const std::exception& e) {
      response = Error(500, "internal error");
      response.failure = e.what();
    }
  }
  // Added to error answers as well, since a browser hides an answer without these headers from the
  // page. Vary tells caches that the answer depends on the Origin sent.
  if (originAllowed) {
    response.headers.emplace_back("Access-Control-Allow-Origin", request.origin);
    response.headers.emplace_back("Vary", "Origin");
  }
  response.headers.emplace_back("Cache-Control", "no-store");
  return response;
}

ApiResponse Api::Preflight(const ApiRequest& request) const {
  if (request.origin.empty()) return Error(405, "OPTIONS is only for a page's preflight");
  ApiResponse r{204, "", {}, {}};
  r.headers.emplace_back("Access-Control-Allow-Methods", "GET, POST, PUT, DELETE");
  r.headers.emplace_back("Access-Control-Allow-Headers", "Authorization, Content-Type");
  r.headers.emplace_back("Access-Control-Max-Age", "600");
  return r;
}

ApiResponse Api::Dispatch(const ApiRequest& request, int64_t nowMs) {
  // Counted before any other check, so oversized bodies, unknown paths and bad tokens also use up
  // the address's allowance. Take gives 0 to go ahead, otherwise the seconds to wait.
  if (int64_t wait = byAddress_.Take(request.address, nowMs)) return TooMany(wait);
  if (request.body.size() > kMaxBodyBytes) return Error(413, "the body is larger than 4096 bytes");
  // Compares just the start, so "application/json; charset=utf-8" passes. An empty body needs no
  // content type.
  if (!request.body.empty() && request.contentType.rfind(kJson, 0) != 0) {
    return Error(415, "the body must be application/json");
  }
  bool pathKnown = false;
  for (const Route& route : RouteTable()) {
    Call call{request, nowMs, {}, {}};
    if (!MatchRoute(route.pattern, request.path, call.path)) continue;
    pathKnown = true;
    // The search goes on after a wrong method, because the same path can appear again with another
    // one, as /v1/classes/mine does for GET and DELETE. pathKnown then separates 405 from 404 at
    // the end.
    if (request.method != route.method) continue;
    if (route.signedIn) {
      if (auto refused = SignInCheck(call)) return *refused;
    }
    return (this->*route.handler)(call);
  }
  return pathKnown ? Error(405, "method not allowed here") : Error(404, "no such operation");
}

std::optional<ApiResponse> Api::SignInCheck(Call& call) {
  const std::string& header = call.request.authorization;
  const std::string prefix = "Bearer ";
  const std::string token = header.rfind(prefix, 0) == 0 ? header.substr(prefix.size()) : std::string();
  std::optional<std::string> account;
  // The form is checked first, so a malformed token costs no storage lookup. Storage is asked by
  // the token's hash, matching what Tokens saves.
  if (secrets::LooksLikeSecret(token)) account = storage_.TokenAccount(secrets::Hash(token), TokenKind::Access, call.nowMs);
  if (!account) {
    ApiResponse r = Error(401, "sign in again: the access token is missing, wrong or expired");
    r.headers.emplace_back("WWW-Authenticate", "Bearer error=\"invalid_token\"");
    return r;
  }
  // The account limit can be applied only once the token has named an account; failed sign-ins
  // count against the address alone.
  if (int64_t wait = byAccount_.Take(*account, call.nowMs)) return TooMany(wait);
  call.accountId = *account;
  return std::nullopt;
}

// Issues a new access and refresh pair. Storage receives only their hashes, so this answer is the
// one chance to hand the tokens themselves to the client. Lifetimes are kept in milliseconds but
// expiresIn is in seconds: the default 900000 becomes 900.
ApiResponse Api::Tokens(const Account& account, int64_t nowMs) {
  const std::string access = secrets::RandomHex(secrets::kSecretBytes);
  const std::string refresh = secrets::RandomHex(secrets::kSecretBytes);
  storage_.SaveToken(secrets::Hash(access), account.accountId, TokenKind::Access, nowMs + config_.accessTokenMs);
  storage_.SaveToken(secrets::Hash(refresh), account.accountId, TokenKind::Refresh, nowMs + config_.refreshTokenMs);
  nlohmann::json body = {{"accountId", account.accountId},
                         {"name", account.name},
                         {"accessToken", access},
                         {"expiresIn", config_.accessTokenMs / 1000},
                         {"refreshToken", refresh}};
  return {200, body.dump(), {}, {}};
}

}  // namespace server
