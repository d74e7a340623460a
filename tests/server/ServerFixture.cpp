/*
 * Gives each server test its own storage, an API object built on it, and helpers that hand
 * requests straight to the API's Handle. SetUp opens the storage before it builds the API, and
 * TearDown drops the two in reverse order. CallJson, SignIn and Report all end in Call, which adds
 * the fixture's address_ and origin_ to the request and parses the answer's body.
 */
#include "ServerFixture.h"

#include <cstdlib>
#include <random>

#include "api/Secrets.h"
#include "storage/OpenStorage.h"
#include "storage/PostgresConnection.h"

namespace server_test {

// Names are compared exactly, letter case included, and the first match wins.
std::string Reply::Header(const std::string& name) const {
  for (const auto& [key, value] : raw.headers) {
    if (key == name) return value;
  }
  return "";
}

std::unique_ptr<server::Storage> FreshStorage(const std::string& kind, const std::filesystem::path& folder) {
  if (kind == "sqlite") return server::OpenStorage("sqlite:" + (folder / "server.sqlite").string(), 4);
  const char* uri = std::getenv("NEWSPROOF_TEST_POSTGRES");
  // Unset and blank both count as not set up; SetUp turns the nullptr into a skipped test.
  if (!uri || !*uri) return nullptr;
  // Every test starts on an empty schema, as it does with a new SQLite file.
  server::PostgresConnection admin(uri);
  // The drop and the create are committed together. CASCADE takes everything in the public schema
  // with it, so the database named must be one kept for tests.
  admin.Begin(true);
  admin.Script("DROP SCHEMA IF EXISTS public CASCADE; CREATE SCHEMA public");
  admin.Commit();
  return server::OpenStorage(uri, 4);
}

std::string StorageName(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

server::ApiConfig ApiTest::DefaultConfig() {
  server::ApiConfig config;
  config.rules.leaderboards = {kBoard};
  config.rules.achievements[kSteps] = {10, true};
  config.rules.achievements[kSingle] = {1, false};
  config.allowedOrigins = {"https://play.example.org"};
  config.accountRequestsPerMinute = 0;
  config.addressRequestsPerMinute = 0;
  // Argon2id at its lowest cost: each test signs teachers up and in many times.
  config.passwordOps = 1;
  config.passwordMemory = 8192;
  return config;
}

void ApiTest::SetUp() {
  server::secrets::Initialise();
  folder_ = std::filesystem::temp_directory_path() /
            ("newsproof-server-test-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(folder_);
  storage_ = FreshStorage(GetParam(), folder_);
  // The skip returns from SetUp here, so api_ stays null and the test body does not run; TearDown
  // still removes the folder.
  if (!storage_) GTEST_SKIP() << "PostgreSQL runs in tests/server/postgres_tests.sh (NEWSPROOF_TEST_POSTGRES unset)";
  Configure(DefaultConfig());
}

void ApiTest::TearDown() {
  api_.reset();
  storage_.reset();
  // With an error_code, remove_all reports a failure there instead of throwing, so a leftover
  // folder does not fail the test.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void ApiTest::Configure(server::ApiConfig config) {
  // The clock reads nowMs_ at each call, so a test that moves nowMs_ forward is seen by the API
  // already built.
  api_ = std::make_unique<server::Api>(*storage_, std::move(config), [this] { return nowMs_; });
}

Reply ApiTest::Call(const std::string& method, const std::string& path, const std::string& body,
                    const std::string& token, const std::string& contentType) {
  server::ApiRequest request;
  request.method = method;
  const size_t question = path.find('?');
  request.path = path.substr(0, question);
  if (question != std::string::npos) {
    const std::string query = path.substr(question + 1);
    // Splits by hand, with no percent-decoding: "a=1&b" stores a as 1, moves start to 4, then
    // stores b as a key without a value. A repeated key keeps its last value.
    for (size_t start = 0; start <= query.size();) {
      const size_t amp = query.find('&', start);
      const std::string pair = query.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
      const size_t eq = pair.find('=');
      request.query[pair.substr(0, eq)] = eq == std::string::npos ? "" : pair.substr(eq + 1);
      if (amp == std::string::npos) break;
      start = amp + 1;
    }
  }
  request.body = body;
  request.contentType = body.empty() ? "" : contentType;
  if (!token.empty()) request.authorization = "Bearer " + token;
  request.origin = origin_;
  request.address = address_;
  Reply reply;
  reply.raw = api_->Handle(request);
  reply.status = reply.raw.status;
  // A body that is not JSON makes parse throw, which fails the test; no body gives a null value.
  reply.body = reply.raw.body.empty() ? nlohmann::json() : nlohmann::json::parse(reply.raw.body);
  return reply;
}

Reply ApiTest::CallJson(const std::string& method, const std::string& path, const nlohmann::json& body,
                    const std::string& token) {
  return Call(method, path, body.dump(), token);
}

Session ApiTest::SignIn(const std::string& deviceSecret) {
  const std::string secret = deviceSecret.empty() ? server::secrets::RandomHex(32) : deviceSecret;
  Reply r = CallJson("POST", "/v1/sessions/device", nlohmann::json{{"deviceSecret", secret}}, "");
  EXPECT_EQ(r.status, 200) << r.raw.body;
  // EXPECT_EQ does not stop the function, and converting a missing field to a string would throw,
  // so a refused sign-in returns a blank Session.
  if (r.status != 200) return {};
  return {r.body["accountId"], r.body["accessToken"], r.body["refreshToken"]};
}

Reply ApiTest::Report(const Session& s, int64_t score, const std::string& reportId, int64_t playSeconds) {
  return CallJson("POST", std::string("/v1/leaderboards/") + kBoard + "/scores",
                  nlohmann::json{{"reportId", reportId}, {"score", score}, {"playSeconds", playSeconds}}, s.access);
}

}  // namespace server_test
