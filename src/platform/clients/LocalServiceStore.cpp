#include "platform/clients/LocalServiceStore.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include "platform/core/Log.h"
#include "platform/store/SqliteFile.h"

namespace eng {
namespace fs = std::filesystem;
using sqlite_file::OpenTrouble;

LocalServiceStore::LocalServiceStore(fs::path file) : file_(std::move(file)) {}

LocalServiceStore::~LocalServiceStore() = default;

std::optional<OpenTrouble> LocalServiceStore::Prepare() {
  try {
    db_ = std::make_unique<SQLite::Database>(file_.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db_->setBusyTimeout(kBusyTimeoutMs);
    if (!sqlite_file::PassesQuickCheck(*db_)) {
      throw SQLite::Exception("the file failed its integrity check", SQLITE_CORRUPT);
    }
    const int version = sqlite_file::LayoutVersion(*db_);
    if (version > kLayoutVersion) {
      db_.reset();
      return OpenTrouble{OpenTrouble::Kind::Newer, "The game service's file " + file_.string() +
                                                       " is left as it is: it was written by a newer game (layout " +
                                                       std::to_string(version) + ")"};
    }
    sqlite_file::UseJournal(*db_);
    WriteLayout();
    return std::nullopt;
  } catch (const SQLite::Exception& e) {
    db_.reset();
    // Tables of our names but not of this layout count as damage too.
    if (sqlite_file::IsDamageOrForeign(e)) return OpenTrouble{OpenTrouble::Kind::Damaged, e.what()};
    return OpenTrouble{OpenTrouble::Kind::Unusable, "Cannot open the game service's file " + file_.string() + ": " + e.what()};
  }
}

void LocalServiceStore::WriteLayout() {
  SQLite::Transaction layout(*db_);
  db_->exec(
      "CREATE TABLE IF NOT EXISTS accounts ("
      " user_id TEXT PRIMARY KEY NOT NULL,"
      " name TEXT NOT NULL UNIQUE)");
  db_->exec(
      "CREATE TABLE IF NOT EXISTS scores ("
      " leaderboard TEXT NOT NULL,"
      " user_id TEXT NOT NULL,"
      " score INTEGER NOT NULL,"
      " reached INTEGER NOT NULL,"
      " PRIMARY KEY (leaderboard, user_id))");
  db_->exec(
      "CREATE TABLE IF NOT EXISTS achievements ("
      " achievement TEXT NOT NULL,"
      " user_id TEXT NOT NULL,"
      " steps INTEGER NOT NULL,"
      " unlocked INTEGER NOT NULL,"
      " PRIMARY KEY (achievement, user_id))");
  // Tables of the same names but not of this layout fail here, as damage.
  db_->exec("SELECT user_id, name FROM accounts LIMIT 0");
  db_->exec("SELECT leaderboard, user_id, score, reached FROM scores LIMIT 0");
  db_->exec("SELECT achievement, user_id, steps, unlocked FROM achievements LIMIT 0");
  db_->exec("PRAGMA user_version = " + std::to_string(kLayoutVersion));
  layout.commit();
}

Expected<std::unique_ptr<LocalServiceStore>, std::string> LocalServiceStore::Open(const fs::path& folder) {
  const auto file = sqlite_file::FileInFolder(folder, kFileName);
  if (!file) return Unexpected(file.error());
  std::unique_ptr<LocalServiceStore> store(new LocalServiceStore(*file));
  const auto opened =
      sqlite_file::OpenRepairing(*file, {"game service's file", "no scores or achievements"}, [&] { return store->Prepare(); });
  if (!opened) return Unexpected(opened.error());
  store->damagedFileKept_ = *opened;
  return store;
}

std::optional<std::string> LocalServiceStore::AccountId(const std::string& name, const std::string& newUserId) {
  try {
    SQLite::Statement insert(*db_, "INSERT INTO accounts (user_id, name) VALUES (?1, ?2) ON CONFLICT (name) DO NOTHING");
    insert.bind(1, newUserId);
    insert.bind(2, name);
    insert.exec();
    SQLite::Statement select(*db_, "SELECT user_id FROM accounts WHERE name = ?1");
    select.bind(1, name);
    if (select.executeStep()) return select.getColumn(0).getString();
    Log::Error("The game service could not find the account it just made for " + name);
  } catch (const SQLite::Exception& e) {
    Log::Error("The game service could not sign in " + name + ": " + e.what());
  }
  return std::nullopt;
}

bool LocalServiceStore::SubmitScore(const std::string& leaderboard, const std::string& userId, int64_t score) {
  try {
    // Only a better score moves the account, and it counts as reached now.
    SQLite::Statement upsert(*db_,
                             "INSERT INTO scores (leaderboard, user_id, score, reached)"
                             " VALUES (?1, ?2, ?3, (SELECT IFNULL(MAX(reached), 0) + 1 FROM scores))"
                             " ON CONFLICT (leaderboard, user_id) DO UPDATE"
                             " SET score = excluded.score, reached = excluded.reached"
                             " WHERE excluded.score > scores.score");
    upsert.bind(1, leaderboard);
    upsert.bind(2, userId);
    upsert.bind(3, score);
    upsert.exec();
    return true;
  } catch (const SQLite::Exception& e) {
    Log::Error("The game service could not save a score: " + std::string(e.what()));
    return false;
  }
}

std::optional<std::vector<LocalServiceStore::RankedScore>> LocalServiceStore::Ranking(const std::string& leaderboard) {
  try {
    SQLite::Statement select(*db_,
                             "SELECT s.user_id, IFNULL(a.name, ''), s.score"
                             " FROM scores s LEFT JOIN accounts a ON a.user_id = s.user_id"
                             " WHERE s.leaderboard = ?1 ORDER BY s.score DESC, s.reached ASC");
    select.bind(1, leaderboard);
    std::vector<RankedScore> ranking;
    while (select.executeStep()) {
      ranking.push_back({select.getColumn(0).getString(), select.getColumn(1).getString(),
                         static_cast<int>(ranking.size()) + 1, select.getColumn(2).getInt64()});
    }
    return ranking;
  } catch (const SQLite::Exception& e) {
    Log::Error("The game service could not read its leaderboard: " + std::string(e.what()));
    return std::nullopt;
  }
}

std::optional<LocalServiceStore::Progress> LocalServiceStore::Achievement(const std::string& achievement,
                                                                         const std::string& userId) {
  try {
    SQLite::Statement select(*db_, "SELECT steps, unlocked FROM achievements WHERE achievement = ?1 AND user_id = ?2");
    select.bind(1, achievement);
    select.bind(2, userId);
    Progress progress;
    if (select.executeStep()) {
      progress.steps = select.getColumn(0).getInt();
      progress.unlocked = select.getColumn(1).getInt() != 0;
    }
    return progress;
  } catch (const SQLite::Exception& e) {
    Log::Error("The game service could not read an achievement: " + std::string(e.what()));
    return std::nullopt;
  }
}

bool LocalServiceStore::SaveAchievement(const std::string& achievement, const std::string& userId,
                                        Progress progress) {
  try {
    SQLite::Statement upsert(*db_,
                             "INSERT INTO achievements (achievement, user_id, steps, unlocked) VALUES (?1, ?2, ?3, ?4)"
                             " ON CONFLICT (achievement, user_id) DO UPDATE"
                             " SET steps = excluded.steps, unlocked = excluded.unlocked");
    upsert.bind(1, achievement);
    upsert.bind(2, userId);
    upsert.bind(3, progress.steps);
    upsert.bind(4, progress.unlocked ? 1 : 0);
    upsert.exec();
    return true;
  } catch (const SQLite::Exception& e) {
    Log::Error("The game service could not save an achievement: " + std::string(e.what()));
    return false;
  }
}

}  // namespace eng
