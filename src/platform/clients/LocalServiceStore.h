#pragma once
// The local game service's own SQLite file, game_service.sqlite in the data folder, next to the
// preference store but apart from it: erasing the game's data leaves the service's accounts, scores
// and achievements, as erasing a phone game's data leaves its online account.
//
//   accounts(user_id TEXT PRIMARY KEY, name TEXT UNIQUE)
//   scores(leaderboard, user_id, score, reached)        the best score of each account; reached
//                                                        counts up, so of two equal scores the one
//                                                        reached first ranks higher
//   achievements(achievement, user_id, steps, unlocked)
//
// Every value is bound as a parameter. Each write is its own transaction (WAL on the desktop,
// synchronous NORMAL; platform/store/SqliteFile.h).
// A damaged file is moved aside as game_service.sqlite.damaged-<time> with an error line, and the
// service begins afresh; a file from a newer game is refused and left as it is.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Expected.h"
#include "platform/store/SqliteFile.h"

namespace SQLite {
class Database;
}

namespace eng {

class LocalServiceStore {
 public:
  static constexpr const char* kFileName = "game_service.sqlite";
  static constexpr int kLayoutVersion = 1;
  static constexpr int kBusyTimeoutMs = 200;

  struct RankedScore {
    std::string userId;
    std::string name;
    int rank = 0;  // 1 = first
    int64_t score = 0;
  };
  struct Progress {
    int steps = 0;
    bool unlocked = false;
  };

  // Creates the folder if needed. An error names the file and says why.
  static Expected<std::unique_ptr<LocalServiceStore>, std::string> Open(const std::filesystem::path& folder);
  ~LocalServiceStore();

  // The account's user id, made the first time the name signs in; nothing after an error line.
  std::optional<std::string> AccountId(const std::string& name, const std::string& newUserId);
  // Keeps the better of the stored and the new score; false after an error line.
  bool SubmitScore(const std::string& leaderboard, const std::string& userId, int64_t score);
  // Best first; nothing after an error line.
  std::optional<std::vector<RankedScore>> Ranking(const std::string& leaderboard);
  // Absent rows read as no steps, locked; nothing after an error line.
  std::optional<Progress> Achievement(const std::string& achievement, const std::string& userId);
  bool SaveAchievement(const std::string& achievement, const std::string& userId, Progress progress);

  const std::filesystem::path& file() const { return file_; }
  // Where a damaged file went when this store began afresh; empty otherwise.
  const std::string& damagedFileKept() const { return damagedFileKept_; }

 private:
  explicit LocalServiceStore(std::filesystem::path file);
  // Opens the file from scratch, checks it and writes the layout.
  std::optional<sqlite_file::OpenTrouble> Prepare();
  void WriteLayout();

  std::filesystem::path file_;
  std::string damagedFileKept_;
  std::unique_ptr<SQLite::Database> db_;
};

}  // namespace eng
