#pragma once
// The game's side of a shared game server: its device secret and the reports not yet counted
// (scores, achievement steps and unlocks, and a class's runs and checks), in a file of their own beside the preferences
// (game_service_outbox.sqlite), so reports made offline survive restarts and kills and are sent in
// order once the server answers. Each report keeps the id it was made with: sent twice, the server
// counts it once.
//
// Used from one thread (the client's worker).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace SQLite {
class Database;
}

namespace eng {

class HttpReportQueue {
 public:
  static constexpr const char* kFileName = "game_service_outbox.sqlite";

  // Post: a JSON body sent as it is to the path in target (a class's runs and checks).
  enum class Kind { Score, AddSteps, SetSteps, Unlock, Post };

  struct Report {
    int64_t seq = 0;
    std::string reportId;
    Kind kind = Kind::Score;
    std::string target;  // the leaderboard, or the achievement
    int64_t value = 0;   // the score, or the steps
    int64_t playSeconds = 1;
    std::string body;    // Post only
  };

  // Empty with an error line when the file cannot be used: the client then keeps reports in memory only.
  static std::unique_ptr<HttpReportQueue> Open(const std::filesystem::path& folder, std::string& error);
  ~HttpReportQueue();

  // Made once, on the first call, and kept.
  std::string DeviceSecret();
  bool Add(const Report& report);
  std::vector<Report> Waiting();
  void Remove(int64_t seq);
  // Drops the waiting posts whose path begins with prefix (a class left: its reports go nowhere).
  void RemovePosts(const std::string& prefix);

  // 32 bytes from the system's random source as 64 hex digits.
  static std::string RandomHex(size_t bytes);

 private:
  explicit HttpReportQueue(std::unique_ptr<SQLite::Database> db);
  std::unique_ptr<SQLite::Database> db_;
};

}  // namespace eng
