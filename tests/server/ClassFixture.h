#pragma once
// Classes on each storage: teachers signed in through the teacher's API (cookie, own origin, CSRF
// token, as the page sends them), students through the class API with their bearer token, and the
// database's own tables read directly to count what is left.
#include <map>
#include <string>

#include "ServerFixture.h"
#include "storage/SqlConnection.h"

namespace server_test {

inline constexpr const char* kHost = "127.0.0.1:8080";
inline constexpr const char* kOwnOrigin = "http://127.0.0.1:8080";

// The class API's operations and the teacher's, apart from the game service's own.
inline bool IsClassRoute(const std::string& pattern) {
  return pattern.rfind("/v1/classes", 0) == 0 || pattern.rfind("/teacher/", 0) == 0;
}

struct TeacherSession {
  std::string cookie;  // "np_teacher=..."
  std::string csrf;
};

struct Student {
  Session session;
  std::string nickname;
};

class ClassTest : public ApiTest {
 protected:
  // A teacher's request as the page makes it: the session cookie, this server's origin, the CSRF token.
  Reply Teacher(const std::string& method, const std::string& path, const nlohmann::json& body,
                const TeacherSession& who);
  // Any request on the teacher's API, every header given.
  Reply TeacherRaw(const std::string& method, const std::string& path, const std::string& body,
                   const std::string& cookie, const std::string& origin, const std::string& csrf,
                   const std::string& contentType = "application/json");
  TeacherSession SignUpTeacher(const std::string& user, const std::string& password = "correct horse battery");
  // A new class of the teacher's: its id and join code.
  std::pair<std::string, std::string> NewClass(const TeacherSession& who, const std::string& name = "7B");
  Student JoinedStudent(const std::string& code, const std::string& nickname);
  Reply PostRun(const Session& s, const std::string& reportId, int64_t score, const nlohmann::json& games,
                const nlohmann::json& challengeId = nullptr);
  Reply PostCheck(const Session& s, const std::string& reportId, int number, int real, int fake, double dPrime, double c);

  // The database's own view: every table with the column, and how many rows in each hold the value.
  std::map<std::string, int64_t> RowsWhere(const std::string& column, const std::string& value);
  std::string NowText() const;
};

}  // namespace server_test
