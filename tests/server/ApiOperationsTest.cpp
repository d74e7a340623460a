// Every operation succeeds as docs/openapi.json says, on each storage, and the document lists
// exactly the operations the server has.
#include <set>

#include "ClassFixture.h"
#include "OpenApiDocument.h"
#include "ServerFixture.h"

namespace server_test {
namespace {

using nlohmann::json;

// Compares the route table with the API document, then sends requests through the fixture and
// checks status and JSON against expected values, once for each storage named at the end. The
// tests after the first sign in their own accounts and pass the access tokens on with later calls.
// Time passes where a test adds to nowMs_, so the order of tied scores does not hang on real time.
// Where an answer cannot show what was kept, the test asks storage_ directly.
TEST(OpenApiTest, TheDocumentListsExactlyTheServersOperations) {
  std::set<std::pair<std::string, std::string>> documented, served;
  for (const auto& [path, operations] : OpenApi()["paths"].items()) {
    // Each key under a path is taken for a method, so a key such as parameters placed beside the
    // methods would count as an operation and fail the comparison.
    for (const auto& [method, operation] : operations.items()) {
      std::string upper = method;
      // OpenAPI writes its method keys in lower case and the routes have theirs in upper case;
      // without this no pair would match.
      for (char& c : upper) c = static_cast<char>(::toupper(c));
      documented.emplace(upper, path);
    }
  }
  for (const auto& route : server::Api::Routes()) served.insert(route);
  // Comparing whole sets fails both ways: for a route left out of the document and for a
  // documented operation with no route.
  EXPECT_EQ(documented, served);
}

class ApiOperationsTest : public ApiTest {};

TEST_P(ApiOperationsTest, EveryOperationAnswersWhatTheDocumentSays) {
  const Session me = SignIn();
  // The rank operation answers 404 for an account with no score, so one is on the board before the
  // cases run, wherever the rank row stands.
  ASSERT_EQ(Report(me, 600, "first-report").status, 200);
  struct Case {
    const char* method;
    // The path as the document writes it, braces included: it finds the schema and marks the
    // operation as covered, while path is what is sent.
    const char* pattern;
    std::string path;
    std::string body;
  };
  const std::string board = std::string("/v1/leaderboards/") + kBoard;
  // The rows share one account and run in order. The refresh row spends me.refresh, which works
  // once, and the rows after it still use me.access, so a refresh must leave the earlier access
  // token working.
  const std::vector<Case> cases = {
      {"GET", "/v1/health", "/v1/health", ""},
      {"POST", "/v1/sessions/device", "/v1/sessions/device", json{{"deviceSecret", std::string(64, 'a')}}.dump()},
      {"POST", "/v1/sessions/refresh", "/v1/sessions/refresh", json{{"refreshToken", me.refresh}}.dump()},
      {"GET", "/v1/me", "/v1/me", ""},
      {"PUT", "/v1/me/name", "/v1/me/name", json{{"name", "Ada"}}.dump()},
      {"POST", "/v1/leaderboards/{leaderboard}/scores", board + "/scores",
       json{{"reportId", "second-report"}, {"score", 900}, {"playSeconds", 60}}.dump()},
      {"GET", "/v1/leaderboards/{leaderboard}/top", board + "/top?limit=5", ""},
      {"GET", "/v1/leaderboards/{leaderboard}/around", board + "/around?radius=3", ""},
      {"GET", "/v1/leaderboards/{leaderboard}/rank", board + "/rank", ""},
      {"GET", "/v1/achievements", "/v1/achievements", ""},
      {"POST", "/v1/achievements/{achievement}/increment", std::string("/v1/achievements/") + kSteps + "/increment",
       json{{"steps", 3}}.dump()},
      {"POST", "/v1/achievements/{achievement}/steps", std::string("/v1/achievements/") + kSteps + "/steps",
       json{{"steps", 5}}.dump()},
      {"POST", "/v1/achievements/{achievement}/unlock", std::string("/v1/achievements/") + kSingle + "/unlock", ""},
  };
  std::set<std::pair<std::string, std::string>> covered;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.path);
    covered.emplace(c.method, c.pattern);
    Reply r = Call(c.method, c.path, c.body, me.access);
    // Stops at the first wrong status, since an error body would not fit the schema of a 200
    // answer anyway.
    ASSERT_EQ(r.status, 200) << r.raw.body;
    const json schema = ResponseSchema(c.method, c.pattern, 200);
    ASSERT_FALSE(schema.is_null());
    // An empty string means the body fits its schema; otherwise the text says what does not.
    EXPECT_EQ(SchemaProblem(schema, r.body), "") << r.raw.body;
  }
  // The class operations have a table of their own (ClassOperationsTest), which covers them all.
  std::set<std::pair<std::string, std::string>> gameService;
  for (const auto& route : server::Api::Routes()) {
    if (!IsClassRoute(route.second)) gameService.insert(route);
  }
  // A new route outside the class operations fails here until it has a row above.
  EXPECT_EQ(covered, gameService);
}

TEST_P(ApiOperationsTest, TheBoardRanksBestScoresAndTiesByWhoGotThereFirst) {
  const Session ada = SignIn(), bob = SignIn(), cy = SignIn(), dee = SignIn();
  ASSERT_EQ(CallJson("PUT", "/v1/me/name", json{{"name", "Ada"}}, ada.access).status, 200);
  ASSERT_EQ(CallJson("PUT", "/v1/me/name", json{{"name", "Bob"}}, bob.access).status, 200);
  Report(ada, 600, "ada-report-1");
  nowMs_ += 1000;
  Report(bob, 600, "bob-report-1");  // the same score a second later: below Ada
  nowMs_ += 1000;
  Report(cy, 900, "cy-report-1");
  Report(dee, 300, "dee-report-1");
  nowMs_ += 1000;
  Report(ada, 300, "ada-report-2");  // a worse score keeps the best and the time it was reached

  const std::string board = std::string("/v1/leaderboards/") + kBoard;
  Reply top = Call("GET", board + "/top", "", dee.access);
  ASSERT_EQ(top.status, 200);
  std::vector<std::tuple<int, std::string, int>> seen;
  for (const json& e : top.body["entries"]) seen.emplace_back(e["rank"], e["accountId"], e["score"]);
  // Ada and Bob both have 600, but Ada had it 1000 ms earlier. Had her later 300 replaced her best
  // she would tie with Dee, and had it renewed her time she would fall below Bob. Comparing
  // vectors checks the order of the entries as well as their ranks.
  const std::vector<std::tuple<int, std::string, int>> expected = {
      {1, cy.accountId, 900}, {2, ada.accountId, 600}, {3, bob.accountId, 600}, {4, dee.accountId, 300}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(top.body["entries"][1]["name"], "Ada");

  struct AroundCase {
    const Session* who;
    int radius;
    std::vector<int> ranks;
  };
  // Bob is 3rd, so radius 1 gives 2 to 4. Cy is 1st, so radius 2 is cut off at the top and gives 1
  // to 3. Radius 0 gives Dee's own entry alone.
  for (const AroundCase& c : std::vector<AroundCase>{{&bob, 1, {2, 3, 4}}, {&cy, 2, {1, 2, 3}}, {&dee, 0, {4}}}) {
    Reply around = Call("GET", board + "/around?radius=" + std::to_string(c.radius), "", c.who->access);
    std::vector<int> ranks;
    for (const json& e : around.body["entries"]) ranks.push_back(e["rank"]);
    EXPECT_EQ(ranks, c.ranks) << around.raw.body;
  }
  Reply rank = Call("GET", board + "/rank", "", bob.access);
  EXPECT_EQ(rank.body, (json{{"rank", 3}, {"score", 600}}));
  EXPECT_EQ(Call("GET", board + "/rank", "", SignIn().access).status, 404);

  // A better score moves its player up and leaves no count behind at the old one.
  nowMs_ += 1000;
  Report(dee, 700, "dee-report-2");
  // Dee's 700 lands between 900 and 600, so Ada and Bob each move down one place and keep their
  // order.
  const std::vector<std::pair<const Session*, int>> after = {{&cy, 1}, {&dee, 2}, {&ada, 3}, {&bob, 4}};
  for (const auto& [who, place] : after) {
    EXPECT_EQ(Call("GET", board + "/rank", "", who->access).body["rank"], place) << who->accountId;
  }
  // Both of Ada's reports are in the history, though the worse one changed nothing on the board.
  EXPECT_EQ(storage_->ReportCount(kBoard, ada.accountId), 2);
}

TEST_P(ApiOperationsTest, AReportIdSentAgainIsCountedOnce) {
  const Session me = SignIn();
  Reply first = Report(me, 300, "same-report-id");
  Reply again = Report(me, 300, "same-report-id");
  Reply higher = Report(me, 3000, "same-report-id");  // a replay cannot change what was counted
  EXPECT_EQ(first.body["counted"], true);
  EXPECT_EQ(again.body["counted"], false);
  EXPECT_EQ(higher.body["counted"], false);
  // The first 300 stands: the id decides whether a report is new, whatever score comes with it.
  EXPECT_EQ(higher.body["best"], 300);
  EXPECT_EQ(storage_->ReportCount(kBoard, me.accountId), 1);
  // Another account may use the same id for its own report.
  const Session other = SignIn();
  EXPECT_EQ(Report(other, 600, "same-report-id").body["counted"], true);
}

TEST_P(ApiOperationsTest, AchievementsCountUpToTheirTotalsAndNeverBack) {
  const Session me = SignIn();
  const std::string steps = std::string("/v1/achievements/") + kSteps;
  struct Case {
    const char* what;
    std::string path;
    json body;
    int steps;
    bool unlocked;
  };
  // The rows build on one another: 4, then 4 + 4 = 8; setting 2 keeps the 8; a named step makes 9
  // and its repeat adds nothing; 9 + 5 stops at the total of 10 and unlocks. Moving a row changes
  // the numbers expected after it.
  const std::vector<Case> cases = {
      {"increment", steps + "/increment", {{"steps", 4}}, 4, false},
      {"increment again", steps + "/increment", {{"steps", 4}}, 8, false},
      {"set lower", steps + "/steps", {{"steps", 2}}, 8, false},
      {"increment named", steps + "/increment", {{"steps", 1}, {"reportId", "steps-0001"}}, 9, false},
      {"the same named increment again", steps + "/increment", {{"steps", 1}, {"reportId", "steps-0001"}}, 9, false},
      {"increment past the total", steps + "/increment", {{"steps", 5}}, 10, true},
      {"increment after", steps + "/increment", {{"steps", 1}}, 10, true},
  };
  for (const Case& c : cases) {
    Reply r = CallJson("POST", c.path, c.body, me.access);
    EXPECT_EQ(r.body["steps"], c.steps) << c.what;
    EXPECT_EQ(r.body["unlocked"], c.unlocked) << c.what;
  }
  EXPECT_EQ(Call("POST", std::string("/v1/achievements/") + kSingle + "/unlock", "", me.access).body["unlocked"], true);
  Reply list = Call("GET", "/v1/achievements", "", me.access);
  ASSERT_EQ(list.body["achievements"].size(), 2u);
  for (const json& a : list.body["achievements"]) EXPECT_EQ(a["unlocked"], true) << a.dump();
  // Another account starts at nothing.
  const Reply fresh = Call("GET", "/v1/achievements", "", SignIn().access);  // kept: the loop reads into it
  // Without this an empty list would pass, as the loop below would have nothing to check.
  ASSERT_EQ(fresh.body["achievements"].size(), 2u);
  for (const json& a : fresh.body["achievements"]) EXPECT_EQ(a["steps"], 0);
}

TEST_P(ApiOperationsTest, TheSameDeviceSecretFindsTheSameAccount) {
  const std::string secret(64, '7');
  const Session first = SignIn(secret);
  ASSERT_EQ(CallJson("PUT", "/v1/me/name", json{{"name", "Kept"}}, first.access).status, 200);
  const Session second = SignIn(secret);
  EXPECT_EQ(second.accountId, first.accountId);
  EXPECT_NE(second.access, first.access);
  // The name was set under the first token and is read under the second, so it belongs to the
  // account and not to the session.
  EXPECT_EQ(Call("GET", "/v1/me", "", second.access).body["name"], "Kept");
  EXPECT_NE(SignIn(std::string(64, '8')).accountId, first.accountId);
}

// Each TEST_P above runs once per storage, with StorageName making the test's suffix; the plain
// OpenApiTest runs once.
INSTANTIATE_TEST_SUITE_P(Storages, ApiOperationsTest, ::testing::Values("sqlite", "postgresql"), StorageName);

}  // namespace
}  // namespace server_test
