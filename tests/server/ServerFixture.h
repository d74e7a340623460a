#pragma once
// The API over each storage: SQLite in a fresh folder always, PostgreSQL when
// NEWSPROOF_TEST_POSTGRES names a database (tests/server/postgres_tests.sh starts a throw-away
// cluster and sets it). The clock is the test's own, so expiry is a step, not a wait.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "api/Api.h"
#include "storage/Storage.h"

namespace server_test {

inline constexpr const char* kBoard = "board_main";
inline constexpr const char* kSteps = "ach_steps";    // incremental, 10 steps
inline constexpr const char* kSingle = "ach_single";  // unlocked whole

struct Reply {
  int status = 0;
  nlohmann::json body;
  server::ApiResponse raw;
  std::string Header(const std::string& name) const;
};

struct Session {
  std::string accountId, access, refresh;
};

// A fresh storage of the kind named ("sqlite" or "postgresql"); nullptr when PostgreSQL is not set up.
std::unique_ptr<server::Storage> FreshStorage(const std::string& kind, const std::filesystem::path& folder);

class ApiTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Rebuilds the API with another configuration on the same storage.
  void Configure(server::ApiConfig config);
  static server::ApiConfig DefaultConfig();

  Reply Call(const std::string& method, const std::string& path, const std::string& body = "",
             const std::string& token = "", const std::string& contentType = "application/json");
  Reply CallJson(const std::string& method, const std::string& path, const nlohmann::json& body, const std::string& token);
  Session SignIn(const std::string& deviceSecret = "");
  Reply Report(const Session& s, int64_t score, const std::string& reportId, int64_t playSeconds = 600);

  std::filesystem::path folder_;
  std::unique_ptr<server::Storage> storage_;
  std::unique_ptr<server::Api> api_;
  int64_t nowMs_ = 1'700'000'000'000;
  std::string address_ = "127.0.0.1";
  std::string origin_;
  int reports_ = 0;
};

std::string StorageName(const ::testing::TestParamInfo<std::string>& info);

}  // namespace server_test
