// The teacher's side, on each storage: every class operation answers as the API document says,
// only who belongs gets in, erasing a class leaves no row of it, ended classes are swept.
#include <set>

#include "ClassFixture.h"
#include "OpenApiDocument.h"
#include "api/ClassSweeper.h"
#include "api/Secrets.h"
#include "api/TeacherApi.h"

namespace server_test {
namespace {

using nlohmann::json;

// One finished game is enough for a run the server accepts with 201; every run posted in this file
// carries it.
const json kGames = json::array({{{"game", "Shredder"}, {"level", 1}, {"won", true}}});

class ClassAccessTest : public ClassTest {};

// The table is one story told in order on shared state: a teacher, one class and one student. The
// student must join before reading or reporting, the class can be erased only once, and sign-out
// comes after the last call that needs the session. Moving a row can therefore change the status
// of those behind it.
TEST_P(ClassAccessTest, EveryClassOperationAnswersWhatTheDocumentSays) {
  const TeacherSession t = SignUpTeacher("ms_ada");
  const auto [id, code] = NewClass(t);
  const std::string c = "/teacher/api/classes/" + id;
  Session s = SignIn();
  // The pattern is the route as the document writes it, with {class} in place of the id, and is
  // used to find the schema. The path is what is really sent. A null body means none, and the last
  // flag picks the teacher's session or the student's token.
  struct Case {
    const char* method;
    const char* pattern;
    std::string path;
    json body;
    int status;
    bool teacher;
  };
  const std::vector<Case> cases = {
      {"GET", "/teacher/api/me", "/teacher/api/me", nullptr, 200, true},
      {"POST", "/teacher/api/classes", "/teacher/api/classes", json{{"name", "9A"}, {"game_speed", 50}}, 201, true},
      {"GET", "/teacher/api/classes", "/teacher/api/classes", nullptr, 200, true},
      {"GET", "/teacher/api/classes/{class}", c, nullptr, 200, true},
      {"PUT", "/teacher/api/classes/{class}/settings", c + "/settings", json{{"check_on", false}}, 200, true},
      {"POST", "/teacher/api/classes/{class}/challenge", c + "/challenge", json{{"minutes", 10}}, 201, true},
      {"POST", "/v1/classes/join", "/v1/classes/join", json{{"code", code}, {"nickname", "Otter"}}, 200, false},
      {"GET", "/v1/classes/mine", "/v1/classes/mine", nullptr, 200, false},
      {"POST", "/v1/classes/mine/runs", "/v1/classes/mine/runs",
       json{{"report_id", "report-run-1"}, {"score", 120}, {"played_at", NowText()}, {"games", kGames}}, 201, false},
      {"POST", "/v1/classes/mine/checks", "/v1/classes/mine/checks",
       json{{"report_id", "report-check-1"}, {"number", 1}, {"form", "A"}, {"correct", 9}, {"real_detected", 5},
            {"fake_detected", 4}, {"distrust", 0}, {"naivety", 1}, {"d_prime", 0.75}, {"c", -0.25}, {"taken_at", NowText()}},
       201, false},
      {"GET", "/v1/classes/mine/board", "/v1/classes/mine/board", nullptr, 200, false},
      {"GET", "/teacher/api/classes/{class}/report", c + "/report", nullptr, 200, true},
      {"GET", "/teacher/api/classes/{class}/board", c + "/board", nullptr, 200, true},
      {"GET", "/teacher/api/classes/{class}/csv", c + "/csv", nullptr, 200, true},
      {"POST", "/teacher/api/classes/{class}/end", c + "/end", nullptr, 200, true},
      {"DELETE", "/v1/classes/mine", "/v1/classes/mine", nullptr, 204, false},
      {"DELETE", "/teacher/api/classes/{class}", c, nullptr, 200, true},
      {"POST", "/teacher/api/signout", "/teacher/api/signout", nullptr, 204, true},
      {"POST", "/teacher/api/signin", "/teacher/api/signin", json{{"user", "ms_ada"}, {"password", "correct horse battery"}},
       200, true},
  };
  // Sign-up runs before the table, so its route is entered by hand; without it the comparison at
  // the end would fail.
  std::set<std::pair<std::string, std::string>> covered = {{"POST", "/teacher/api/signup"}};  // SignUpTeacher above
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.method) + " " + k.path);
    covered.emplace(k.method, k.pattern);
    // A null body has to become an empty string, because dumping it would send the four letters
    // "null".
    Reply r = k.teacher ? Teacher(k.method, k.path, k.body, t)
                        : Call(k.method, k.path, k.body.is_null() ? "" : k.body.dump(), s.access);
    // Stops at the first wrong status, since later rows build on what this one did.
    ASSERT_EQ(r.status, k.status) << r.raw.body;
    if (k.status == 204) continue;
    // The CSV has no JSON schema to be held against. Only the start of the content type is
    // compared, so a charset after it does no harm.
    if (std::string(k.pattern).ends_with("/csv")) {
      EXPECT_EQ(r.raw.contentType.rfind("text/csv", 0), 0u);
      continue;
    }
    const json schema = ResponseSchema(k.method, k.pattern, k.status);
    ASSERT_FALSE(schema.is_null());
    EXPECT_EQ(SchemaProblem(schema, r.body), "") << r.raw.body;
  }
  // Collects the class routes the server really registers, leaving out those of the game service
  // itself.
  std::set<std::pair<std::string, std::string>> classRoutes;
  for (const auto& route : server::Api::Routes()) {
    if (IsClassRoute(route.second)) classRoutes.insert(route);
  }
  // Equality works both ways: a class route added to the server without a row above fails here,
  // and so does a row whose method and pattern are not registered.
  EXPECT_EQ(covered, classRoutes);
}

// Each refused request is meant to have one thing wrong with it, and at the end class B is counted
// and read again to show that none of them had an effect.
TEST_P(ClassAccessTest, OnlyWhoBelongsGetsIn) {
  const TeacherSession a = SignUpTeacher("teacher_a");
  const TeacherSession b = SignUpTeacher("teacher_b");
  const auto [classOfB, codeOfB] = NewClass(b, "B's class");
  const auto [classOfA, codeOfA] = NewClass(a, "A's class");
  Student inB = JoinedStudent(codeOfB, "Bea");
  // Bea's run gives class B something to lose and something to leak: it is counted again at the
  // end, and must not show up on the board of A's class.
  ASSERT_EQ(PostRun(inB.session, "run-of-bea-01", 700, kGames).status, 201);
  Student inA = JoinedStudent(codeOfA, "Abe");
  const std::string ofB = "/teacher/api/classes/" + classOfB;

  TeacherSession expired = SignUpTeacher("teacher_c");
  // The cookie has the right name but a random value that no sign-up handed out.
  const TeacherSession forged{std::string(server::kTeacherCookie) + "=" + server::secrets::RandomHex(32),
                              server::TeacherApi::CsrfToken(server::secrets::RandomHex(32))};
  const std::string formBody = "name=Stolen";
  struct Case {
    // Besides labelling failures, this text is what the loop compares to find the row that needs
    // the clock moved, so "an expired session" has to read the same in both places.
    const char* who;
    std::string method, path, body, cookie, origin, csrf, contentType;
    int status;
  };
  const std::string kJson = "application/json";
  // The statuses fall into three groups. Another teacher's class answers 404, just as an erased
  // class does, so the answer does not confirm that it exists. A missing, expired or unknown
  // session gives 401. A foreign or absent Origin, or a wrong CSRF token, gives 403 even with B's
  // own valid cookie.
  const std::vector<Case> cases = {
      {"teacher A reads B's report", "GET", ofB + "/report", "", a.cookie, "", "", kJson, 404},
      {"teacher A downloads B's CSV", "GET", ofB + "/csv", "", a.cookie, "", "", kJson, 404},
      {"teacher A opens B's board", "GET", ofB + "/board", "", a.cookie, "", "", kJson, 404},
      {"teacher A changes B's settings", "PUT", ofB + "/settings", R"({"check_on": false})", a.cookie, kOwnOrigin, a.csrf, kJson, 404},
      {"teacher A starts B's challenge", "POST", ofB + "/challenge", R"({"minutes": 5})", a.cookie, kOwnOrigin, a.csrf, kJson, 404},
      {"teacher A ends B's class", "POST", ofB + "/end", "", a.cookie, kOwnOrigin, a.csrf, kJson, 404},
      {"teacher A erases B's class", "DELETE", ofB, "", a.cookie, kOwnOrigin, a.csrf, kJson, 404},
      {"no session", "GET", ofB + "/report", "", "", "", "", kJson, 401},
      {"no session, a change", "POST", "/teacher/api/classes", R"({"name": "X"})", "", kOwnOrigin, "", kJson, 401},
      {"an expired session", "GET", "/teacher/api/classes", "", expired.cookie, "", "", kJson, 401},
      {"a forged cookie", "GET", ofB + "/report", "", forged.cookie, "", "", kJson, 401},
      {"a forged cookie and its own token", "DELETE", ofB, "", forged.cookie, kOwnOrigin, forged.csrf, kJson, 401},
      {"a cross-site form", "POST", "/teacher/api/classes", formBody, b.cookie, "https://evil.example", "",
       "application/x-www-form-urlencoded", 403},
      {"a cross-site erase", "DELETE", ofB, "", b.cookie, "https://evil.example", b.csrf, kJson, 403},
      {"a change without an Origin", "DELETE", ofB, "", b.cookie, "", b.csrf, kJson, 403},
      {"a change without the CSRF token", "DELETE", ofB, "", b.cookie, kOwnOrigin, "", kJson, 403},
      {"a change with another session's token", "DELETE", ofB, "", b.cookie, kOwnOrigin, a.csrf, kJson, 403},
      {"a cross-site sign-in", "POST", "/teacher/api/signin", R"({"user": "teacher_b", "password": "correct horse battery"})",
       "", "https://evil.example", "", kJson, 403},
  };
  // With this one millisecond the jump in the loop makes the session's age teacherSessionMs + 1,
  // past its end whether or not the limit itself still counts as valid. Moved back, the age is 1
  // ms.
  nowMs_ += 1;
  for (const Case& c : cases) {
    // The clock jumps for this row alone and is put back right after the request; otherwise the
    // sessions of A and B would be too old for the rows that follow.
    if (std::string(c.who) == "an expired session") nowMs_ += DefaultConfig().teacherSessionMs;
    Reply r = TeacherRaw(c.method, c.path, c.body, c.cookie, c.origin, c.csrf, c.contentType);
    EXPECT_EQ(r.status, c.status) << c.who << ": " << r.raw.body;
    if (std::string(c.who) == "an expired session") {
      nowMs_ -= DefaultConfig().teacherSessionMs;
      // A moment earlier the same session works: it is its time that refuses it.
      EXPECT_EQ(TeacherRaw("GET", "/teacher/api/classes", "", expired.cookie, "", "").status, 200);
    }
  }
  // A student's bearer token opens nothing on the teacher's side.
  server::ApiRequest bearer{"GET", ofB + "/report", {}, "", "", "Bearer " + inB.session.access, "", "127.0.0.1"};
  // The same host as TeacherRaw sends, so the request differs in its credentials and not in where
  // it is addressed.
  bearer.host = kHost;
  EXPECT_EQ(api_->Handle(bearer).status, 401);
  // A student sees only their own class's board: A's student never sees B's.
  Reply board = Call("GET", "/v1/classes/mine/board?challenge=all", "", inA.session.access);
  ASSERT_EQ(board.status, 200);
  // Nobody in A's class has played, so Bea's 700 points would be the only entry if the board did
  // not filter by class.
  EXPECT_TRUE(board.body["entries"].empty()) << board.raw.body;
  // Nothing of B's class was changed by the refused requests.
  EXPECT_EQ(RowsWhere("class_id", classOfB)["class_runs"], 1);
  EXPECT_EQ(RowsWhere("class_id", classOfB)["classes"], 1);
  // A new class starts with the check on, and A's refused PUT asked for false, so true means the
  // setting was not written.
  EXPECT_EQ(Teacher("GET", ofB, nullptr, b).body["settings"]["check_on"], true);
  EXPECT_EQ(Teacher("GET", "/teacher/api/classes", nullptr, a).body["classes"].size(), 1u);
}

// The clock stands still until the last step, so all the tries before it fall into the same
// minute.
TEST_P(ClassAccessTest, SignInsAreCheckedAndLimited) {
  server::ApiConfig config = DefaultConfig();
  config.teacherSignInsPerMinute = 5;
  Configure(config);
  SignUpTeacher("ms_eve", "a long enough password");
  // Signing in needs no cookie or CSRF token, as there is no session yet, but it does need this
  // server's own origin.
  auto signIn = [&](const std::string& user, const std::string& password) {
    return TeacherRaw("POST", "/teacher/api/signin", json{{"user", user}, {"password", password}}.dump(), "", kOwnOrigin, "");
  };
  EXPECT_EQ(signIn("ms_eve", "a long enough password").status, 200);
  // Only the last letter differs from the right password.
  EXPECT_EQ(signIn("ms_eve", "a long enough passwore").status, 401);
  // Two names that do not exist must get exactly the same body, so the answer cannot depend on the
  // name that was asked for.
  EXPECT_EQ(signIn("nobody", "a long enough password").body, signIn("nobody2", "a long enough password").body);
  EXPECT_EQ(TeacherRaw("POST", "/teacher/api/signup", json{{"user", "ms_eve"}, {"password", "another password"}}.dump(),
                       "", kOwnOrigin, "").status,
            409);
  EXPECT_EQ(TeacherRaw("POST", "/teacher/api/signup", json{{"user", "short_pw"}, {"password", "123"}}.dump(), "",
                       kOwnOrigin, "").status,
            400);
  // Five a minute for one name, whatever the address; even the right password waits.
  for (int i = 0; i < 3; ++i) signIn("ms_eve", "wrong guess " + std::to_string(i));
  address_ = "203.0.113.5";
  Reply limited = signIn("ms_eve", "a long enough password");
  EXPECT_EQ(limited.status, 429);
  EXPECT_NE(limited.Header("Retry-After"), "");
  nowMs_ += 60'000;
  EXPECT_EQ(signIn("ms_eve", "a long enough password").status, 200);
}

TEST_P(ClassAccessTest, ErasingAClassLeavesNoRowOfIt) {
  const TeacherSession t = SignUpTeacher("ms_fay");
  const auto [gone, goneCode] = NewClass(t, "Gone");
  const auto [kept, keptCode] = NewClass(t, "Kept");
  // The challenge, runs and checks are there to put at least one row into each table with a
  // class_id column; the loop over the counts insists on it, as a table already empty would prove
  // nothing.
  ASSERT_EQ(Teacher("POST", "/teacher/api/classes/" + gone + "/challenge", json{{"minutes", 5}}, t).status, 201);
  for (int i = 0; i < 3; ++i) {
    Student s = JoinedStudent(goneCode, "Gone " + std::to_string(i));
    ASSERT_EQ(PostRun(s.session, "run-gone-" + std::to_string(i) + "-0001", 100, kGames).status, 201);
    ASSERT_EQ(PostCheck(s.session, "check-gone-" + std::to_string(i), 1, 4, 4, 0.1, 0.0).status, 201);
  }
  // A second class of the same teacher with a run of its own shows that erasing goes by class and
  // not by teacher.
  Student other = JoinedStudent(keptCode, "Kept");
  ASSERT_EQ(PostRun(other.session, "run-kept-00001", 100, kGames).status, 201);
  const auto before = RowsWhere("class_id", gone);
  // The column search in the database is held against the store's own list, so a new table with a
  // class_id that is not added to ClassTables() fails here.
  ASSERT_EQ(before.size(), server::ClassStore::ClassTables().size());  // every table with a class_id column
  Reply erased = Teacher("DELETE", "/teacher/api/classes/" + gone, nullptr, t);
  ASSERT_EQ(erased.status, 200);
  int64_t expected = 0;
  for (const auto& [table, rows] : before) {
    EXPECT_GT(rows, 0) << table << " held nothing to erase: the fixture misses it";
    // The answer must name the true number for each table, counted before the erase; their sum is
    // compared with "rows" below.
    EXPECT_EQ(erased.body["erased"][table], rows) << table;
    expected += rows;
  }
  EXPECT_EQ(erased.body["rows"], expected);
  for (const auto& [table, rows] : RowsWhere("class_id", gone)) EXPECT_EQ(rows, 0) << table;
  EXPECT_EQ(RowsWhere("class_id", kept)["class_runs"], 1);
  EXPECT_EQ(Teacher("GET", "/teacher/api/classes/" + gone, nullptr, t).status, 404);
}

// Days are counted from the start: Old ends on day 0, Recent on day 50, the sweeper starts on day
// 91, and the last sweep is on day 182, well inside the 400-day session.
TEST_P(ClassAccessTest, EndedClassesNotTouchedForTheKeepingTimeAreSwept) {
  server::ApiConfig config = DefaultConfig();
  config.teacherSessionMs = 400 * server::kDayMs;  // one sign-in for the whole test's months
  Configure(config);
  const TeacherSession t = SignUpTeacher("ms_gil");
  const auto [old, oldCode] = NewClass(t, "Old");
  const auto [recent, recentCode] = NewClass(t, "Recent");
  const auto [running, runningCode] = NewClass(t, "Running");
  Student s = JoinedStudent(oldCode, "Ann");
  ASSERT_EQ(PostRun(s.session, "run-old-000001", 100, kGames).status, 201);
  ASSERT_EQ(Teacher("POST", "/teacher/api/classes/" + old + "/end", nullptr, t).status, 200);
  nowMs_ += 50 * server::kDayMs;
  ASSERT_EQ(Teacher("POST", "/teacher/api/classes/" + recent + "/end", nullptr, t).status, 200);
  nowMs_ += 41 * server::kDayMs;  // Old ended 91 days ago, Recent 41
  // The sweeper reads the time through the lambda, so later changes to nowMs_ reach it without
  // building it again.
  server::ClassSweeper sweeper(storage_->Classes(), 90, [this] { return nowMs_; }, nullptr);
  EXPECT_EQ(sweeper.SweepOnce(), 0);  // the one at its start already took Old
  for (const auto& [table, rows] : RowsWhere("class_id", old)) EXPECT_EQ(rows, 0) << table;
  EXPECT_EQ(RowsWhere("class_id", recent)["classes"], 1);
  EXPECT_EQ(RowsWhere("class_id", running)["classes"], 1);
  // Looking at an ended class's report touches it: its time starts again.
  ASSERT_EQ(Teacher("GET", "/teacher/api/classes/" + recent + "/report", nullptr, t).status, 200);
  // Day 151: Recent ended 101 days ago but was looked at 60 days ago, so it stays. Counting from
  // its end would sweep it here.
  nowMs_ += 60 * server::kDayMs;
  EXPECT_EQ(sweeper.SweepOnce(), 0);
  // Day 182 is 91 days after the look on day 91, one more than the 90 allowed, so Recent goes now.
  nowMs_ += 31 * server::kDayMs;
  EXPECT_EQ(sweeper.SweepOnce(), 1);
  // Running is as old as Old was and has not been touched since day 0, but it was never ended, so
  // age alone does not remove it.
  EXPECT_EQ(RowsWhere("class_id", running)["classes"], 1);
}

// RowsWhere compares the parameter with "sqlite" to choose the database it opens, so these strings
// must match what it expects.
INSTANTIATE_TEST_SUITE_P(Storages, ClassAccessTest, ::testing::Values("sqlite", "postgresql"), StorageName);

}  // namespace
}  // namespace server_test
