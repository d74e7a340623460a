// The desktop's transport comes from a module loaded on demand: a missing or damaged module must
// leave a game that still plays, says why once, and answers every request with "no answer".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/clients/HttpTransportModule.h"
#include "platform/core/Log.h"

namespace eng {
namespace {

TEST(HttpTransportModuleTest, MissingOrDamagedModulesGiveATransportThatNeverAnswersAndSayWhyOnce) {
  const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "http_module_test";
  std::filesystem::create_directories(folder);
  const std::filesystem::path damaged = folder / "libnewsproof-http.so";
  std::ofstream(damaged) << "not a shared object";

  Log::Capture log;
  const HttpTransportMaker make = LoadHttpModule({folder / "absent.so", folder, damaged});
  EXPECT_EQ(make, nullptr);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
  EXPECT_TRUE(log.Contains("The game server cannot be reached: libnewsproof-http.so is not installed"));
  EXPECT_TRUE(log.Contains(damaged.string())) << "the damaged file is named";

  std::unique_ptr<HttpTransport> transport = MakeHttpTransport(make, "http://127.0.0.1:1");
  ASSERT_NE(transport, nullptr);
  int answers = 0;
  transport->Send("POST", "/v1/reports", "token", "{}", [&](HttpReply reply) {
    ++answers;
    EXPECT_EQ(reply.status, 0);
    EXPECT_TRUE(reply.body.empty());
  });
  EXPECT_EQ(answers, 1);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace eng
