#pragma once
// The local game service's own SQLite file, game_service.sqlite in the data folder, next to the
// preference store but apart from it: erasing the game's data leaves the service's accounts, scores
// and achievements, as erasing a phone game's data leaves its online account.
//
//   accounts(user_id TEXT PRIMARY KEY, name TEXT UNIQUE)
//   scores(leaderboard, user_id, score, reached)        the best score of each account; reached
//                                                        counts up, so of two equal scores the one
//                                                        reached first ranks higher
//   achievements(achievement, user_id, steps, unlocked)  steps are 64-bit
//   two indexes on scores (the rank order, and reached), so a post and a board read stay quick
//   with a million rows
//
// Every value is bound as a parameter. After opening, the game thread never touches the file: all
// work goes through writer() (platform/store/SqliteWriteQueue.h), in order, off the frame, kept
// and tried again while the file is locked or the disk is full.
//
// Opening checks the file's real layout: each of the three is a table with this game's columns
// and keys, with no triggers on it. A file that differs, like a damaged one, is moved aside as
// game_service.sqlite.damaged-<time> with an error line, and the service begins afresh; a file
// from a newer game is refused and left as it is.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Expected.h"
#include "platform/store/SqliteFile.h"
#include "platform/store/SqliteWriteQueue.h"

namespace SQLite {
class Database;
}

namespace eng {

class LocalServiceStore {
 public:
  static constexpr const char* kFileName = "game_service.sqlite";
  static constexpr int kLayoutVersion = 1;
  static constexpr int kBusyTimeoutMs = 200;  // the writer's wait for another program's lock
  static constexpr int kRetryMs = 1000;       // how often work the file refused is tried again
  // A board read: the first kTopRows, and kNeighbours either side of an account ranked below them.
  static constexpr int kTopRows = 5;
  static constexpr int kNeighbours = 2;

  struct RankedScore {
    std::string userId;
    std::string name;
    int64_t rank = 0;  // 1 = first
    int64_t score = 0;
  };
  struct Board {
    std::vector<RankedScore> rows;  // best first: the top, then the account's neighbourhood
    int64_t players = 0;           // every account on the board
  };
  struct Progress {
    int64_t steps = 0;
    bool unlocked = false;
  };

  // Creates the folder if needed. An error names the file and says why.
  static Expected<std::unique_ptr<LocalServiceStore>, std::string> Open(const std::filesystem::path& folder);
  ~LocalServiceStore();

  SqliteWriteQueue& writer() { return *writer_; }

  // The work itself, for the writer: each throws SQLite::Exception when the file refuses it.
  // The account's user id, made the first time the name signs in.
  static std::string AccountId(SQLite::Database& db, const std::string& name, const std::string& newUserId);
  // Keeps the better of the stored and the new score.
  static void SubmitScore(SQLite::Database& db, const std::string& leaderboard, const std::string& userId,
                          int64_t score);
  static Board ReadBoard(SQLite::Database& db, const std::string& leaderboard, const std::string& userId);
  // Absent rows read as no steps, locked; steps are kept within 0 and totalSteps, and reaching
  // the total counts as unlocked.
  static Progress ReadProgress(SQLite::Database& db, const std::string& achievement, const std::string& userId,
                               int64_t totalSteps);
  // Progress only goes forward: the file keeps the larger steps and an unlock.
  static void SaveProgress(SQLite::Database& db, const std::string& achievement, const std::string& userId,
                           Progress progress);

  const std::filesystem::path& file() const { return file_; }
  // Where a damaged file went when this store began afresh; empty otherwise.
  const std::string& damagedFileKept() const { return damagedFileKept_; }

 private:
  explicit LocalServiceStore(std::filesystem::path file);
  // Opens the file from scratch, checks it and writes the layout of a new file.
  std::optional<sqlite_file::OpenTrouble> Prepare();

  std::filesystem::path file_;
  std::string damagedFileKept_;
  std::unique_ptr<SqliteWriteQueue> writer_;
};

}  // namespace eng
