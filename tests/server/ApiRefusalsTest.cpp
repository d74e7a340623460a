// What the server refuses, on each storage: bad input, bad tokens, other accounts, names that would
// show more than a name, too many requests, and pages of origins nobody configured.
#include "OpenApiDocument.h"
#include "ServerFixture.h"
#include "api/Secrets.h"

namespace server_test {
namespace {

using nlohmann::json;

// Sends requests that must be turned down and checks the status, the headers and what reached
// storage. Tables hold the bad inputs, the bad Authorization headers and the names to clean; the
// other tests walk through token lifetimes, request limits and page origins step by step. The
// fixture's nowMs_, address_ and origin_ set the time, the caller's address and the page's origin
// for the calls that follow, so the order of steps inside a test matters. Several tests also make
// a call that must succeed, to show that the refusal came from the one thing that differs.
class ApiRefusalsTest : public ApiTest {};

TEST_P(ApiRefusalsTest, BadInputIsRefusedWithADocumentedStatusAndAReason) {
  const Session me = SignIn();
  const std::string scores = std::string("/v1/leaderboards/") + kBoard + "/scores";
  const char* scoresPattern = "/v1/leaderboards/{leaderboard}/scores";
  // The arguments are json and not typed numbers, so a row can put text, a fraction or true where
  // an integer belongs.
  auto report = [](json id, json score, json seconds) {
    return json{{"reportId", id}, {"score", score}, {"playSeconds", seconds}}.dump();
  };
  struct Case {
    const char* what;
    const char* method;
    std::string path;
    // Null where no documented operation is looked up for the row; the check against the document
    // is then skipped.
    const char* pattern;
    std::string body;
    int status;
    std::string contentType = "application/json";
  };
  // A value of the wrong type, shape or range gets 400, while a well-formed report that breaks a
  // scoring rule gets 422: 305 is not a multiple of 10, and 1810 is too much for 10 seconds. The
  // score 18446744073709551615 is the largest unsigned 64-bit number and would turn into -1 if
  // forced into a signed one. In the 413 row the id alone is as long as the limit, so the whole
  // body is past it.
  const std::vector<Case> cases = {
      {"score as text", "POST", scores, scoresPattern, report("report-0001", "300", 60), 400},
      {"score as a fraction", "POST", scores, scoresPattern, report("report-0001", 300.5, 60), 400},
      {"score as true", "POST", scores, scoresPattern, report("report-0001", true, 60), 400},
      {"score below 0", "POST", scores, scoresPattern, report("report-0001", -10, 60), 400},
      {"score past any limit", "POST", scores, scoresPattern, report("report-0001", 18446744073709551615ull, 60), 400},
      {"play time 0", "POST", scores, scoresPattern, report("report-0001", 300, 0), 400},
      {"report id too short", "POST", scores, scoresPattern, report("short", 300, 60), 400},
      {"report id too long", "POST", scores, scoresPattern, report(std::string(65, 'a'), 300, 60), 400},
      {"SQL in the report id", "POST", scores, scoresPattern, report("x'); DROP TABLE score_reports;--", 300, 60), 400},
      {"missing play time", "POST", scores, scoresPattern, json{{"reportId", "report-0001"}, {"score", 300}}.dump(), 400},
      {"another account named", "POST", scores, scoresPattern,
       json{{"reportId", "report-0001"}, {"score", 300}, {"playSeconds", 60}, {"accountId", "someone"}}.dump(), 400},
      {"not JSON", "POST", scores, scoresPattern, "{\"reportId\": ", 400},
      {"not an object", "POST", scores, scoresPattern, "[1, 2]", 400},
      {"not a multiple of 10", "POST", scores, scoresPattern, report("report-0001", 305, 60), 422},
      {"more than the play time allows", "POST", scores, scoresPattern, report("report-0001", 1810, 10), 422},
      {"a body past the limit", "POST", scores, scoresPattern,
       report(std::string(server::kMaxBodyBytes, 'a'), 300, 60), 413},
      {"a form instead of JSON", "POST", scores, scoresPattern, "reportId=report-0001&score=300", 415,
       "application/x-www-form-urlencoded"},
      {"an unknown leaderboard", "POST", "/v1/leaderboards/nope/scores", scoresPattern, report("report-0001", 300, 60), 404},
      {"a quote in the leaderboard", "POST", "/v1/leaderboards/a'b/scores", nullptr, report("report-0001", 300, 60), 404},
      {"limit 0", "GET", std::string("/v1/leaderboards/") + kBoard + "/top?limit=0", "/v1/leaderboards/{leaderboard}/top", "", 400},
      {"limit past the most", "GET", std::string("/v1/leaderboards/") + kBoard + "/top?limit=101", "/v1/leaderboards/{leaderboard}/top", "", 400},
      {"limit as words", "GET", std::string("/v1/leaderboards/") + kBoard + "/top?limit=ten", "/v1/leaderboards/{leaderboard}/top", "", 400},
      {"radius past the most", "GET", std::string("/v1/leaderboards/") + kBoard + "/around?radius=26",
       "/v1/leaderboards/{leaderboard}/around", "", 400},
      {"steps of 0", "POST", std::string("/v1/achievements/") + kSteps + "/increment",
       "/v1/achievements/{achievement}/increment", json{{"steps", 0}}.dump(), 400},
      {"steps named with a quote", "POST", std::string("/v1/achievements/") + kSteps + "/increment",
       "/v1/achievements/{achievement}/increment", json{{"steps", 1}, {"reportId", "steps'0001"}}.dump(), 400},
      {"steps of a whole achievement", "POST", std::string("/v1/achievements/") + kSingle + "/increment",
       "/v1/achievements/{achievement}/increment", json{{"steps", 1}}.dump(), 400},
      {"an unknown achievement", "POST", "/v1/achievements/nope/unlock", "/v1/achievements/{achievement}/unlock", "", 404},
      {"a name as a number", "PUT", "/v1/me/name", "/v1/me/name", json{{"name", 7}}.dump(), 400},
      {"a name of only spaces and controls", "PUT", "/v1/me/name", "/v1/me/name", json{{"name", " \t\x01 "}}.dump(), 400},
      {"a short device secret", "POST", "/v1/sessions/device", "/v1/sessions/device",
       json{{"deviceSecret", "abc"}}.dump(), 400},
      {"an upper-case device secret", "POST", "/v1/sessions/device", "/v1/sessions/device",
       json{{"deviceSecret", std::string(64, 'A')}}.dump(), 400},
      {"a missing operation", "GET", "/v1/nothing", nullptr, "", 404},
  };
  for (const Case& c : cases) {
    Reply r = Call(c.method, c.path, c.body, me.access, c.contentType);
    EXPECT_EQ(r.status, c.status) << c.what << ": " << r.raw.body;
    ASSERT_TRUE(r.body.contains("error")) << c.what;
    if (c.pattern) {
      // The document must list this status for the operation, so a new kind of refusal has to be
      // written there too.
      EXPECT_FALSE(ResponseSchema(c.method, c.pattern, c.status).is_null()) << c.what << " is not documented";
    }
  }
  // None of it reached the history, and the tables are all still there.
  EXPECT_EQ(storage_->ReportCount(kBoard, me.accountId), 0);
  EXPECT_EQ(Report(me, 300, "report-0001").status, 200);
}

TEST_P(ApiRefusalsTest, OnlyALiveAccessTokenOfThisServerSignsIn) {
  const Session me = SignIn();
  struct Case {
    const char* what;
    std::string authorization;
  };
  // The last three rows hold real values in the wrong place: a refresh token is no access token,
  // the right token fails under another scheme, and the stored hash of a token cannot stand in for
  // the token.
  const std::vector<Case> cases = {
      {"none", ""},
      {"an empty bearer", "Bearer "},
      {"not hex", "Bearer " + std::string(64, 'z')},
      {"a token nobody was given", "Bearer " + server::secrets::RandomHex(32)},
      {"the refresh token", "Bearer " + me.refresh},
      {"another scheme", "Basic " + me.access},
      {"the hash the server keeps", "Bearer " + server::secrets::Hash(me.access)},
  };
  for (const Case& c : cases) {
    // Built by hand because Call takes a bare token, and these rows need control of the whole
    // Authorization header.
    server::ApiRequest request{"GET", "/v1/me", {}, "", "", c.authorization, "", "127.0.0.1"};
    server::ApiResponse r = api_->Handle(request);
    EXPECT_EQ(r.status, 401) << c.what;
  }
  // The same request with the real token succeeds, so the refusals above came from the header
  // alone.
  EXPECT_EQ(Call("GET", "/v1/me", "", me.access).status, 200);
  // One millisecond past the lifetime; the exact moment of expiry is not tested.
  nowMs_ += DefaultConfig().accessTokenMs + 1;
  Reply expired = Call("GET", "/v1/me", "", me.access);
  EXPECT_EQ(expired.status, 401);
  EXPECT_NE(expired.Header("WWW-Authenticate"), "");

  // Sent without an access token, since that one has expired. The refresh token must outlive it,
  // or no session could be renewed.
  Reply renewed = CallJson("POST", "/v1/sessions/refresh", json{{"refreshToken", me.refresh}}, "");
  ASSERT_EQ(renewed.status, 200);
  EXPECT_EQ(renewed.body["accountId"], me.accountId);
  EXPECT_EQ(Call("GET", "/v1/me", "", renewed.body["accessToken"]).status, 200);
  // A refresh token works once; a stolen copy used later gets nothing.
  EXPECT_EQ(CallJson("POST", "/v1/sessions/refresh", json{{"refreshToken", me.refresh}}, "").status, 401);
  nowMs_ += DefaultConfig().refreshTokenMs + 1;
  // This refresh token was never used, so it is its age that gets it refused, not the rule that a
  // token works once.
  EXPECT_EQ(CallJson("POST", "/v1/sessions/refresh", json{{"refreshToken", renewed.body["refreshToken"]}}, "").status, 401);
}

TEST_P(ApiRefusalsTest, AReportCountsForTheTokensAccountOnly) {
  const Session ada = SignIn(), bob = SignIn();
  ASSERT_EQ(Report(ada, 900, "ada-report-1").status, 200);
  EXPECT_EQ(storage_->ReportCount(kBoard, ada.accountId), 1);
  EXPECT_EQ(storage_->ReportCount(kBoard, bob.accountId), 0);
  // An account without a counted report has no rank at all, rather than a last place.
  EXPECT_FALSE(storage_->Rank(kBoard, bob.accountId).has_value());
}

TEST_P(ApiRefusalsTest, NamesAreCleanedBeforeAnyoneSeesThem) {
  const Session me = SignIn();
  struct Case {
    std::string given, kept;
  };
  // Quotes, angle brackets, control characters and invisible direction marks are dropped, runs of
  // white space become one space, and the rest is cut to 20 characters. The first name is cut just
  // after "TABLE ", and the space left at its end goes too, which leaves 19. The second has 21
  // characters without its brackets and loses the final t. The bell literal is split in two
  // because \x07be would be read as one longer hex escape.
  const std::vector<Case> cases = {
      {"Robert'); DROP TABLE accounts;--", "Robert); DROP TABLE"},
      {"<script>alert(1)</script>", "scriptalert(1)/scrip"},
      {"  Ada \t\n  Lovelace  ", "Ada Lovelace"},
      {"Ev\u202Eil\u200B\u2066name\uFEFF", "Evilname"},
      {"tab\x07" "bell\x1b[31m", "tabbell[31m"},
      {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrst"},
      {"\u00e9t\u00e9 \u4e2d\u6587 \U0001F600", "\u00e9t\u00e9 \u4e2d\u6587 \U0001F600"},
  };
  for (const Case& c : cases) {
    Reply r = CallJson("PUT", "/v1/me/name", json{{"name", c.given}}, me.access);
    ASSERT_EQ(r.status, 200) << c.given;
    EXPECT_EQ(r.body["name"], c.kept) << c.given;
    // Read back in a second request, so the cleaned name is what was stored and not just what the
    // first answer showed.
    EXPECT_EQ(Call("GET", "/v1/me", "", me.access).body["name"], c.kept);
  }
  // The accounts table survived the name that looked like a statement.
  EXPECT_EQ(SignIn().accountId.size(), 32u);
}

TEST_P(ApiRefusalsTest, TooManyRequestsWaitTheirTurn) {
  server::ApiConfig config = DefaultConfig();
  // The account's limit is the lower one, so it is reached first: the refused call below is the
  // fifth from its address, still under 6.
  config.accountRequestsPerMinute = 3;
  config.addressRequestsPerMinute = 6;
  Configure(config);
  const Session me = SignIn();  // the address's first
  // All three pass after the sign-in, which therefore counts for the address and not for the
  // account.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Call("GET", "/v1/me", "", me.access).status, 200) << i;
  Reply refused = Call("GET", "/v1/me", "", me.access);
  EXPECT_EQ(refused.status, 429);
  EXPECT_EQ(refused.Header("Retry-After"), "20");  // 3 a minute: one more every 20 s
  // A third of a minute gives back one request of three; a limit that started afresh each minute
  // would still refuse here.
  nowMs_ += 20'000;
  EXPECT_EQ(Call("GET", "/v1/me", "", me.access).status, 200);

  // The address's own limit holds across accounts.
  address_ = "192.0.2.7";
  // These calls carry no token, so the address's limit alone applies. They use up its 6, and the
  // seventh is refused although it is a different operation.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Call("GET", "/v1/health").status, 200) << i;
  EXPECT_EQ(CallJson("POST", "/v1/sessions/device", json{{"deviceSecret", std::string(64, '1')}}, "").status, 429);
  address_ = "192.0.2.8";
  EXPECT_EQ(Call("GET", "/v1/health").status, 200);
}

TEST_P(ApiRefusalsTest, OnlyConfiguredPageOriginsMayCallAcrossOrigins) {
  origin_ = "https://play.example.org";
  Reply allowed = Call("GET", "/v1/health");
  EXPECT_EQ(allowed.status, 200);
  EXPECT_EQ(allowed.Header("Access-Control-Allow-Origin"), origin_);
  Reply preflight = Call("OPTIONS", "/v1/leaderboards/board_main/scores");
  EXPECT_EQ(preflight.status, 204);
  // A browser sends this OPTIONS request first and holds back the real one unless the answer
  // allows the Authorization header.
  EXPECT_NE(preflight.Header("Access-Control-Allow-Headers").find("Authorization"), std::string::npos);

  origin_ = "https://elsewhere.example.com";
  for (const char* method : {"GET", "OPTIONS", "POST"}) {
    // The body is a valid sign-in, so the origin alone is at fault. GET is no operation on this
    // path and still gets 403, so the origin is judged before the route.
    Reply refused = Call(method, "/v1/sessions/device", json{{"deviceSecret", std::string(64, '2')}}.dump());
    EXPECT_EQ(refused.status, 403) << method;
    // Without this header a browser does not let the page read the answer.
    EXPECT_EQ(refused.Header("Access-Control-Allow-Origin"), "") << method;
  }
}

INSTANTIATE_TEST_SUITE_P(Storages, ApiRefusalsTest, ::testing::Values("sqlite", "postgresql"), StorageName);

}  // namespace
}  // namespace server_test
