/*
 * Answers the teacher's JSON calls and looks after accounts and sessions. Handle wraps Dispatch
 * and turns exceptions into answers; Dispatch finds the route, lets Refusal check origin, session
 * and CSRF token, and only then runs the handler. Refusal fills the teacher id and token in Call,
 * which the signed-in handlers rely on. SignUp and SignIn both end in NewSession, and share the
 * limiter that counts by address.
 */
#include "api/TeacherApi.h"

#include <sodium.h>

#include <nlohmann/json.hpp>

#include "api/RequestBody.h"
#include "api/Secrets.h"
#include "storage/ClassStore.h"

namespace server {

namespace {

using nlohmann::json;

ApiResponse Json(int status, const json& body) { return {status, body.dump(), {}, {}}; }
ApiResponse Error(int status, const std::string& reason) { return ErrorResponse(status, reason); }

constexpr const char* kPrefix = "/teacher/api/";

bool UserNameCharacter(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
}

// Walks the header pair by pair and returns the first match. In "a=1; np_teacher=abc" the second
// pair starts at 5 and its value at 16. The name is compared with its "=", so a longer cookie name
// does not match. No match gives an empty text, which LooksLikeSecret refuses.
std::string SessionCookie(const std::string& cookies) {
  const std::string name = std::string(kTeacherCookie) + "=";
  for (size_t start = 0; start < cookies.size();) {
    while (start < cookies.size() && cookies[start] == ' ') ++start;
    size_t end = cookies.find(';', start);
    if (end == std::string::npos) end = cookies.size();
    if (cookies.compare(start, name.size(), name) == 0) return cookies.substr(start + name.size(), end - start - name.size());
    start = end + 1;
  }
  return "";
}

// The sizes must be compared first, as sodium_memcmp reads a.size() bytes from both. It takes the
// same time wherever the texts differ, so timing does not tell how much of a token was right.
bool SameText(const std::string& a, const std::string& b) {
  return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

// A page of this server sends its own origin; a form of another site sends that site's (or, for
// an old browser, none: refused too).
bool FromOwnOrigin(const ApiRequest& r) {
  if (r.host.empty()) return false;
  return r.origin == "http://" + r.host || r.origin == "https://" + r.host;
}

// An empty token with an age of 0 makes the browser drop the cookie, which is how SignOut uses it.
// The path must stay the same in both uses, or the browser would treat them as two cookies.
std::string Cookie(const std::string& token, int64_t maxAgeSeconds, bool secure) {
  return std::string(kTeacherCookie) + "=" + token + "; Path=/teacher; Max-Age=" + std::to_string(maxAgeSeconds) +
         "; HttpOnly; SameSite=Strict" + (secure ? "; Secure" : "");
}

}  // namespace

// Storage and config are kept as references and must outlive this object. An address gets three
// times the allowance of a name: with 5 per minute for a name, 15 for an address.
TeacherApi::TeacherApi(Storage& storage, const ApiConfig& config)
    : storage_(storage),
      config_(config),
      signInsByName_(config.teacherSignInsPerMinute),
      signInsByAddress_(config.teacherSignInsPerMinute * 3) {}

// Made on the first sign-in that needs it, not at start: a server restarted under load answers at once.
const std::string& TeacherApi::DummyHash() {
  // Requests can arrive on several threads, so call_once lets one make the hash while the others
  // wait. If it throws, the flag stays unset and the next caller tries again.
  std::call_once(dummyOnce_, [this] {
    char hash[crypto_pwhash_STRBYTES];
    const std::string filler = secrets::RandomHex(16);
    if (crypto_pwhash_str(hash, filler.data(), filler.size(), config_.passwordOps, config_.passwordMemory) != 0) {
      throw std::runtime_error("not enough memory for the password hash");
    }
    dummyHash_ = hash;
  });
  return dummyHash_;
}

bool TeacherApi::Serves(const std::string& path) { return path.rfind(kPrefix, 0) == 0; }

// The prefix keeps this value different from Hash(token), the key under which the session is
// stored. Without it the page would be handed that key.
std::string TeacherApi::CsrfToken(const std::string& sessionToken) { return secrets::Hash("csrf:" + sessionToken); }

const std::vector<TeacherApi::Route>& TeacherApi::RouteTable() {
  // The last field says whether Refusal must find a session. Only signing up and signing in go
  // without one; a handler that uses call.teacherId needs true here.
  static const std::vector<Route> routes = {
      {"POST", "/teacher/api/signup", &TeacherApi::SignUp, false},
      {"POST", "/teacher/api/signin", &TeacherApi::SignIn, false},
      {"POST", "/teacher/api/signout", &TeacherApi::SignOut, true},
      {"GET", "/teacher/api/me", &TeacherApi::Me, true},
      {"GET", "/teacher/api/classes", &TeacherApi::ListClasses, true},
      {"POST", "/teacher/api/classes", &TeacherApi::CreateClass, true},
      {"GET", "/teacher/api/classes/{class}", &TeacherApi::GetClass, true},
      {"DELETE", "/teacher/api/classes/{class}", &TeacherApi::EraseClass, true},
      {"PUT", "/teacher/api/classes/{class}/settings", &TeacherApi::ChangeSettings, true},
      {"POST", "/teacher/api/classes/{class}/challenge", &TeacherApi::StartChallenge, true},
      {"POST", "/teacher/api/classes/{class}/end", &TeacherApi::EndClass, true},
      {"GET", "/teacher/api/classes/{class}/report", &TeacherApi::Report, true},
      {"GET", "/teacher/api/classes/{class}/board", &TeacherApi::Board, true},
      {"GET", "/teacher/api/classes/{class}/csv", &TeacherApi::Csv, true},
  };
  return routes;
}

std::vector<std::pair<std::string, std::string>> TeacherApi::Routes() {
  std::vector<std::pair<std::string, std::string>> out;
  for (const Route& r : RouteTable()) out.emplace_back(r.method, r.pattern);
  return out;
}

ApiResponse TeacherApi::Handle(const ApiRequest& request, int64_t nowMs) {
  ApiResponse response;
  try {
    response = Dispatch(request, nowMs);
  } catch (const StorageUnavailable& e) {
    // The exception's text goes into failure, not into the body, so the client sees only the fixed
    // reason.
    response = Error(503, "the database is not answering; try again");
    response.headers.emplace_back("Retry-After", "1");
    response.failure = e.what();
  } catch (const std::exception& e) {
    response = Error(500, "internal error");
    response.failure = e.what();
  }
  // Added after the catch blocks so that errors carry it too. Answers can hold the CSRF token,
  // which no cache should keep.
  response.headers.emplace_back("Cache-Control", "no-store");
  return response;
}

ApiResponse TeacherApi::Dispatch(const ApiRequest& request, int64_t nowMs) {
  if (request.body.size() > kMaxBodyBytes) return Error(413, "the body is larger than 4096 bytes");
  bool pathKnown = false;
  for (const Route& route : RouteTable()) {
    // A new Call for each route keeps path values of a pattern that failed from reaching the next
    // one.
    Call call{request, nowMs, {}, {}, {}};
    if (!MatchRoute(route.pattern, request.path, call.path)) continue;
    pathKnown = true;
    // The search goes on, because the same path can stand in the table again with another method.
    // A PUT to /teacher/api/classes matches the GET and POST rows by path only and ends as 405,
    // not 404.
    if (request.method != route.method) continue;
    if (auto refused = Refusal(call, route.signedIn)) return *refused;
    return (this->*route.handler)(call);
  }
  return pathKnown ? Error(405, "method not allowed here") : Error(404, "no such operation");
}

// Cross-site first (a form from elsewhere learns nothing, not even whether it was signed in),
// then the session, then its CSRF token.
std::optional<ApiResponse> TeacherApi::Refusal(Call& call, bool signedIn) {
  const ApiRequest& r = call.request;
  const bool changes = r.method != "GET";
  if (changes && !FromOwnOrigin(r)) return Error(403, "refused: this request did not come from this server's page");
  // Calls without a body, such as signing out, need no content type. Only the start is compared,
  // so "application/json; charset=utf-8" passes.
  if (changes && !r.body.empty() && r.contentType.rfind("application/json", 0) != 0) {
    return Error(415, "the body must be application/json");
  }
  if (!signedIn) return std::nullopt;
  const std::string token = SessionCookie(r.cookie);
  std::optional<std::string> teacher;
  // A missing or malformed cookie is turned away here without a hash or a database query.
  if (secrets::LooksLikeSecret(token)) teacher = storage_.Classes().SessionTeacher(secrets::Hash(token), call.nowMs);
  if (!teacher) return Error(401, "sign in first");
  if (changes) {
    if (!SameText(r.csrfToken, CsrfToken(token))) {
      return Error(403, "refused: the page's token is missing or wrong; reload the page");
    }
  }
  // Set only once every check has passed; for routes without a session both fields stay empty.
  call.teacherId = *teacher;
  call.token = token;
  return std::nullopt;
}

ApiResponse TeacherApi::NewSession(const std::string& teacherId, const std::string& userName, int status,
                                   int64_t nowMs) {
  // The token itself goes only into the cookie, while the store gets its hash. The store's expiry
  // is in milliseconds and the cookie's in seconds: 3600000 becomes Max-Age=3600.
  const std::string token = secrets::RandomHex(secrets::kSecretBytes);
  storage_.Classes().SaveTeacherSession(secrets::Hash(token), teacherId, nowMs + config_.teacherSessionMs);
  ApiResponse r = Json(status, {{"user", userName}, {"csrf", CsrfToken(token)}});
  r.headers.emplace_back("Set-Cookie", Cookie(token, config_.teacherSessionMs / 1000, config_.secureCookies));
  return r;
}

ApiResponse TeacherApi::SignUp(Call& call) {
  // Counted before the body is read, so malformed tries count too and the costly password hash is
  // never reached over the limit.
  if (int64_t wait = signInsByAddress_.Take(call.request.address, call.nowMs)) return TooManyResponse(wait, "too many tries; wait");
  RequestBody body(call.request.body, {"user", "password"});
  auto user = body.Text("user", 3, 32, UserNameCharacter);
  auto password = body.Text("password", kMinPasswordBytes, kMaxPasswordBytes);
  if (!body.ok()) return Error(400, body.error());
  char hash[crypto_pwhash_STRBYTES];
  // The resulting text holds its own salt and cost settings. Changing the config therefore affects
  // new hashes only, and old ones still verify.
  if (crypto_pwhash_str(hash, password->data(), password->size(), config_.passwordOps, config_.passwordMemory) != 0) {
    return Error(503, "the server is short of memory; try again");
  }
  const Teacher teacher{secrets::RandomHex(16), *user, hash};
  // The name is not looked up beforehand; a false from AddTeacher is what reports a duplicate.
  if (!storage_.Classes().AddTeacher(teacher, call.nowMs)) return Error(409, "that user name is taken");
  return NewSession(teacher.id, teacher.userName, 201, call.nowMs);
}

ApiResponse TeacherApi::SignIn(Call& call) {
  RequestBody body(call.request.body, {"user", "password"});
  // Looser than at sign-up: a name that could never have been registered gets the same 401 as a
  // wrong password, not a 400 about its form.
  auto user = body.Text("user", 1, 64);
  auto password = body.Text("password", 1, kMaxPasswordBytes);
  if (!body.ok()) return Error(400, body.error());
  // Both limiters are charged on each attempt, even if one already refuses, and the longer wait is
  // reported.
  const int64_t wait =
      std::max(signInsByName_.Take(*user, call.nowMs), signInsByAddress_.Take(call.request.address, call.nowMs));
  if (wait > 0) return TooManyResponse(wait, "too many sign-in attempts; wait");
  std::optional<Teacher> teacher = storage_.Classes().TeacherByName(*user);
  const std::string& hash = teacher ? teacher->passwordHash : DummyHash();
  const bool right = crypto_pwhash_str_verify(hash.c_str(), password->data(), password->size()) == 0;
  // Both parts are needed: without a teacher the password was checked against the dummy hash, and
  // teacher must not be read below.
  if (!teacher || !right) return Error(401, "wrong user name or password");
  return NewSession(teacher->id, teacher->userName, 200, call.nowMs);
}

ApiResponse TeacherApi::SignOut(Call& call) {
  storage_.Classes().EndTeacherSession(secrets::Hash(call.token));
  ApiResponse r{204, "", {}, {}};
  r.headers.emplace_back("Set-Cookie", Cookie("", 0, config_.secureCookies));
  return r;
}

ApiResponse TeacherApi::Me(Call& call) {
  // Lets a reloaded page get its CSRF token back, since scripts cannot read the HttpOnly cookie it
  // derives from.
  return Json(200, {{"user", storage_.Classes().TeacherName(call.teacherId).value_or("")}, {"csrf", CsrfToken(call.token)}});
}

}  // namespace server
