#pragma once
// A newsproof-server on a loopback port (0 picks a free one), serving from its own thread until
// destroyed, with the fixture's leaderboard and achievements: for the game's own clients.
#include <chrono>
#include <memory>
#include <thread>

#include "ServerFixture.h"
#include "http/HttpFront.h"

namespace server_test {

class LoopbackServer {
 public:
  LoopbackServer(server::Storage& storage, int port) {
    server::ApiConfig config;
    config.rules.leaderboards = {kBoard};
    config.rules.achievements[kSteps] = {10, true};
    config.rules.achievements[kSingle] = {1, false};
    api_ = std::make_unique<server::Api>(storage, config, [] {
      return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    });
    front_ = std::make_unique<server::HttpFront>(*api_, server::FrontConfig{.port = port, .threads = 4});
    front_->Bind();
    thread_ = std::thread([this] { front_->Serve(); });
  }
  ~LoopbackServer() {
    front_->Stop();
    thread_.join();
  }
  int port() const { return front_->port(); }

 private:
  std::unique_ptr<server::Api> api_;
  std::unique_ptr<server::HttpFront> front_;
  std::thread thread_;
};

}  // namespace server_test
