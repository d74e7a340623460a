// The addresses the game takes for a shared game server (--server, gameService.server).
#include <gtest/gtest.h>

#include "platform/clients/HttpServerUrl.h"

namespace {

TEST(ServerUrl, TakesHttpAndHttpsHostsWithAPortAndNothingElse) {
  struct Case {
    const char* url;
    bool good;
  };
  const std::string longHost(eng::kMaxServerUrlBytes, 'a');
  // The ports sit at the edges: 65535 is the highest a port can be, and the twenty nines do not
  // fit in 64 bits either.
  const Case cases[] = {
      {"http://127.0.0.1:8080", true},
      {"https://scores.example.org", true},
      {"http://localhost:1/", true},
      {"ftp://127.0.0.1", false},
      {"127.0.0.1:8080", false},
      {"http://", false},
      {"http://:8080", false},
      {"http://host:0", false},
      {"http://host:65536", false},
      {"http://host:99999999999999999999", false},
      {"http://host:", false},
      {"http://host:80a", false},
      {"http://host/v1/path", false},
      {"http://us er@host", false},
      {"http://host\n", false},
      {"http://h\xC3\xA9st", false},
  };
  // No value means the URL is accepted. EXPECT keeps the loop going, so one run names each wrong
  // case.
  for (const Case& c : cases) EXPECT_EQ(!eng::ServerUrlProblem(c.url).has_value(), c.good) << c.url;
  EXPECT_TRUE(eng::ServerUrlProblem("http://" + longHost).has_value());
}

}  // namespace
