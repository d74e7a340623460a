/*
 * Drives the server's API in process, with no network between, and then looks into the database
 * behind it. Teacher requests all pass through one function that fills in every header and hands
 * the request to the API object; student requests go through the calls inherited from the base
 * fixture. Sign-up has to come first, because its answer supplies the cookie and CSRF token for
 * creating a class, and the new class supplies the code with which students join. The clock and
 * the client address are shared members that a test may change between calls.
 */
#include "ClassFixture.h"

#include <cstdlib>

#include "api/Rfc3339.h"
#include "storage/PostgresConnection.h"
#include "storage/SqliteConnection.h"

namespace server_test {

using nlohmann::json;

Reply ClassTest::TeacherRaw(const std::string& method, const std::string& path, const std::string& body,
                            const std::string& cookie, const std::string& origin, const std::string& csrf,
                            const std::string& contentType) {
  server::ApiRequest request;
  request.method = method;
  // Only the part before a '?' becomes the path. Without one, find gives npos and substr keeps the
  // whole text.
  const size_t question = path.find('?');
  request.path = path.substr(0, question);
  request.body = body;
  request.contentType = body.empty() ? "" : contentType;
  request.origin = origin;
  request.address = address_;
  request.cookie = cookie;
  request.host = kHost;
  request.csrfToken = csrf;
  Reply reply;
  reply.raw = api_->Handle(request);
  reply.status = reply.raw.status;
  // Anything but non-empty JSON, such as a CSV or a 204, is kept as a JSON string, because
  // json::parse would throw on it.
  const bool isJson = reply.raw.contentType == "application/json" && !reply.raw.body.empty();
  reply.body = isJson ? json::parse(reply.raw.body) : json(reply.raw.body);
  return reply;
}

Reply ClassTest::Teacher(const std::string& method, const std::string& path, const json& body,
                         const TeacherSession& who) {
  // Only a GET goes without an Origin, as browsers send it; a null body becomes empty text.
  return TeacherRaw(method, path, body.is_null() ? "" : body.dump(), who.cookie, method == "GET" ? "" : kOwnOrigin,
                    who.csrf);
}

TeacherSession ClassTest::SignUpTeacher(const std::string& user, const std::string& password) {
  Reply r = TeacherRaw("POST", "/teacher/api/signup", json{{"user", user}, {"password", password}}.dump(), "",
                       kOwnOrigin, "");
  // EXPECT and not ASSERT, which cannot be used in a function that returns a value. On failure the
  // caller gets empty strings and the test runs on, already marked as failed.
  EXPECT_EQ(r.status, 201) << r.raw.body;
  const std::string cookie = r.Header("Set-Cookie");
  EXPECT_NE(cookie.find("HttpOnly"), std::string::npos);
  EXPECT_NE(cookie.find("SameSite=Strict"), std::string::npos);
  if (r.status != 201) return {};
  // Keeps name and value and drops the attributes after the first ';', since a browser sends back
  // only that pair.
  return {cookie.substr(0, cookie.find(';')), r.body["csrf"]};
}

std::pair<std::string, std::string> ClassTest::NewClass(const TeacherSession& who, const std::string& name) {
  Reply r = Teacher("POST", "/teacher/api/classes", json{{"name", name}}, who);
  EXPECT_EQ(r.status, 201) << r.raw.body;
  if (r.status != 201) return {};
  return {r.body["id"], r.body["code"]};
}

Student ClassTest::JoinedStudent(const std::string& code, const std::string& nickname) {
  // Each call signs in anew, so a student who should join twice must reuse the returned session.
  Student s{SignIn(), nickname};
  Reply r = CallJson("POST", "/v1/classes/join", json{{"code", code}, {"nickname", nickname}}, s.session.access);
  EXPECT_EQ(r.status, 200) << r.raw.body;
  return s;
}

// Taken from the test's clock, so reported times stay in step with the server however far a test
// has moved it.
std::string ClassTest::NowText() const { return server::FormatTime(nowMs_); }

Reply ClassTest::PostRun(const Session& s, const std::string& reportId, int64_t score, const json& games,
                         const json& challengeId) {
  return CallJson("POST", "/v1/classes/mine/runs",
                  json{{"report_id", reportId}, {"score", score}, {"played_at", NowText()},
                       {"challenge_id", challengeId}, {"games", games}},
                  s.access);
}

Reply ClassTest::PostCheck(const Session& s, const std::string& reportId, int number, int real, int fake,
                           double dPrime, double c) {
  // Correct is derived, so the counts always add up: 5 real and 4 fake give 9. Number 2 uses form
  // B, any other form A.
  return CallJson("POST", "/v1/classes/mine/checks",
                  json{{"report_id", reportId}, {"number", number}, {"form", number == 2 ? "B" : "A"},
                       {"correct", real + fake}, {"real_detected", real}, {"fake_detected", fake},
                       {"distrust", 1}, {"naivety", 0}, {"d_prime", dPrime}, {"c", c}, {"taken_at", NowText()}},
                  s.access);
}

// Opens a connection of its own, so it sees what the server has committed and not what the server
// believes.
std::map<std::string, int64_t> ClassTest::RowsWhere(const std::string& column, const std::string& value) {
  std::unique_ptr<server::SqlConnection> db;
  std::string tablesSql;
  if (GetParam() == "sqlite") {
    db = std::make_unique<server::SqliteConnection>((folder_ / "server.sqlite").string());
    tablesSql = "SELECT m.name FROM sqlite_master m JOIN pragma_table_info(m.name) p "
                "WHERE m.type = 'table' AND p.name = $1 ORDER BY m.name";
  } else {
    db = std::make_unique<server::PostgresConnection>(std::getenv("NEWSPROOF_TEST_POSTGRES"));
    tablesSql = "SELECT table_name FROM information_schema.columns WHERE table_schema = 'public' "
                "AND column_name = $1 ORDER BY table_name";
  }
  db->Begin(false);
  std::map<std::string, int64_t> counts;
  // Table and column names cannot be bound as parameters, so they are joined into the text; the
  // value is bound.
  for (const server::SqlRow& row : db->Query(tablesSql, {column})) {
    // The names come from the database's own catalogue.
    counts[row[0]] = std::stoll(db->Query("SELECT COUNT(*) FROM " + row[0] + " WHERE " + column + " = $1", {value})[0][0]);
  }
  db->Commit();
  // Tables without a match are listed with 0. Reading a name that is not in the map with [] gives
  // 0 too, so check the spelling when expecting none.
  return counts;
}

}  // namespace server_test
