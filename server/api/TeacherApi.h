#pragma once
// The teacher's JSON API under /teacher/api/, which the teacher's page (server/web) calls from
// the server's own origin. A teacher signs in with a user name and password (kept as an Argon2id
// hash); the session is a random token in an HttpOnly, SameSite=Strict cookie, stored hashed.
// Every request that changes something must come from this server's own origin and carry the
// session's CSRF token (derived from the session token, so nothing more is stored). A teacher
// reaches only their own classes: any other class id reads as unknown.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "api/Api.h"
#include "api/RateLimiter.h"
#include "storage/Storage.h"

namespace server {

struct ClassInfo;

inline constexpr const char* kTeacherCookie = "np_teacher";
inline constexpr size_t kMinPasswordBytes = 10;
inline constexpr size_t kMaxPasswordBytes = 128;
inline constexpr int64_t kMaxChallengeMinutes = 180;

class TeacherApi {
 public:
  TeacherApi(Storage& storage, const ApiConfig& config);

  static bool Serves(const std::string& path);
  static std::vector<std::pair<std::string, std::string>> Routes();

  ApiResponse Handle(const ApiRequest& request, int64_t nowMs);

  // The CSRF token of a session token (the page reads it from /teacher/api/me).
  static std::string CsrfToken(const std::string& sessionToken);

 private:
  struct Call {
    const ApiRequest& request;
    int64_t nowMs;
    std::map<std::string, std::string> path;
    std::string teacherId;
    std::string token;
  };
  using Handler = ApiResponse (TeacherApi::*)(Call&);
  struct Route {
    const char* method;
    const char* pattern;
    Handler handler;
    bool signedIn;
  };
  static const std::vector<Route>& RouteTable();

  ApiResponse Dispatch(const ApiRequest& request, int64_t nowMs);
  std::optional<ApiResponse> Refusal(Call& call, bool signedIn);
  ApiResponse NewSession(const std::string& teacherId, const std::string& userName, int status, int64_t nowMs);
  // The teacher's own class named in the path, or nothing.
  std::optional<ClassInfo> OwnClass(Call& call);

  ApiResponse SignUp(Call& call);
  ApiResponse SignIn(Call& call);
  ApiResponse SignOut(Call& call);
  ApiResponse Me(Call& call);
  ApiResponse ListClasses(Call& call);
  ApiResponse CreateClass(Call& call);
  ApiResponse GetClass(Call& call);
  ApiResponse ChangeSettings(Call& call);
  ApiResponse StartChallenge(Call& call);
  ApiResponse EndClass(Call& call);
  ApiResponse EraseClass(Call& call);
  ApiResponse Report(Call& call);
  ApiResponse Board(Call& call);
  ApiResponse Csv(Call& call);

  Storage& storage_;
  const ApiConfig& config_;
  RateLimiter signInsByName_;
  RateLimiter signInsByAddress_;
  const std::string& DummyHash();
  // Checked for unknown names, so they take as long as known ones.
  std::once_flag dummyOnce_;
  std::string dummyHash_;
};

}  // namespace server
