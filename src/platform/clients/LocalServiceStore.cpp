/*
 * Keeps accounts, best scores and achievement progress in one SQLite file. Open is the way to get
 * a store: it creates the folder, lets Prepare open, check and lay out the file, and retries once
 * with a fresh file after moving a damaged one aside. The query methods use the connection Prepare
 * left in db_, so they need a store that Open returned. Failures while opening come back as an
 * error text; SQLite errors in later calls are caught, logged and returned as an empty optional or
 * false.
 */
#include "platform/clients/LocalServiceStore.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <ctime>

#include "platform/core/Log.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

// A file that is not a database, fails its check, or holds tables that are not ours.
bool IsDamage(const SQLite::Exception& e) {
  // SQLite may report an extended code, whose low byte is the primary one: 267 is a special case
  // of SQLITE_CORRUPT, 11. SQLITE_ERROR is included because a missing column in Prepare's probing
  // SELECTs is reported that way. Other errors, such as a locked file, do not count as damage and
  // leave the file in place.
  const int primary = e.getErrorCode() & 0xFF;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
}

std::string TimeStampForFileName() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  // The _r form fills the caller's own tm instead of a buffer shared by the whole process.
  localtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
  return text;
}

// Moves the file and its journal files aside; the new name of the main file.
Expected<fs::path, std::string> MoveAside(const fs::path& file) {
  // The connection must be closed before this is called. The stamp has a resolution of one second,
  // so if the name is taken, "-2", "-3" and so on are added until a free one is found.
  const std::string suffix = ".damaged-" + TimeStampForFileName();
  fs::path target = file.string() + suffix;
  for (int n = 2; fs::exists(target); ++n) target = file.string() + suffix + "-" + std::to_string(n);
  std::error_code ec;
  fs::rename(file, target, ec);
  if (ec) return Unexpected("cannot move " + file.string() + " to " + target.string() + ": " + ec.message());
  // SQLite finds these by the main file's name. They follow it so that recent writes still in the
  // log stay with the damaged file, and so that the new database does not meet a log that belongs
  // to the old one.
  for (const char* journal : {"-wal", "-shm"}) {
    const fs::path j = file.string() + journal;
    if (fs::exists(j)) fs::rename(j, target.string() + journal, ec);
  }
  return target;
}

// A type of its own lets Open tell a refusal from damage, so a newer file is not moved aside.
struct NewerLayout : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace

LocalServiceStore::LocalServiceStore(fs::path file) : file_(std::move(file)) {}

// Defined here, where SQLite::Database is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
LocalServiceStore::~LocalServiceStore() = default;

void LocalServiceStore::Prepare() {
  db_ = std::make_unique<SQLite::Database>(file_.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  db_->setBusyTimeout(kBusyTimeoutMs);
  {
    // The block ends the statement before the journal mode changes. It is stepped only once, and
    // left open it would still be reading the database.
    SQLite::Statement check(*db_, "PRAGMA quick_check");
    if (!check.executeStep() || check.getColumn(0).getString() != "ok") {
      // Thrown with SQLITE_CORRUPT so that IsDamage recognises it and Open takes the same path as
      // for an error from SQLite itself.
      throw SQLite::Exception("the file failed its integrity check", SQLITE_CORRUPT);
    }
  }
  // A new file reads as version 0 and passes. The test comes before the journal mode and the
  // tables, so a newer file is refused before either is touched.
  const int version = db_->execAndGet("PRAGMA user_version").getInt();
  if (version > kLayoutVersion) {
    throw NewerLayout("it was written by a newer game (layout " + std::to_string(version) + ")");
  }
#ifdef __EMSCRIPTEN__
  // As the preference store in the browser: a rollback journal, copied to IndexedDB with the folder.
  db_->exec("PRAGMA journal_mode=DELETE");
#else
  db_->exec("PRAGMA journal_mode=WAL");
#endif
  db_->exec("PRAGMA synchronous=NORMAL");
  // Begun only now because SQLite does not switch to or from WAL inside a transaction. From here
  // on any throw rolls back the tables and the version number together, so a half-made layout is
  // not left behind.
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
  // LIMIT 0 fetches no rows; preparing the statement is enough to make SQLite look up every column
  // named. CREATE TABLE IF NOT EXISTS alone would accept any table of that name.
  db_->exec("SELECT leaderboard, user_id, score, reached FROM scores LIMIT 0");
  db_->exec("SELECT achievement, user_id, steps, unlocked FROM achievements LIMIT 0");
  db_->exec("PRAGMA user_version = " + std::to_string(kLayoutVersion));
  layout.commit();
}

Expected<std::unique_ptr<LocalServiceStore>, std::string> LocalServiceStore::Open(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder)) {
    return Unexpected("Cannot create the data folder " + folder.string() + ": " +
                      (ec ? ec.message() : std::string("not a folder")));
  }
  const fs::path file = folder / kFileName;
  // The constructor is private, so make_unique cannot reach it.
  std::unique_ptr<LocalServiceStore> store(new LocalServiceStore(file));
  std::string damagedKept;
  // The first pass may end in moving a damaged file away, and the second then creates a new one.
  // An error in the second pass is returned, so at most one file is moved per call.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      store->Prepare();
      store->damagedFileKept_ = damagedKept;
      return store;
    } catch (const NewerLayout& e) {
      store->db_.reset();
      return Unexpected("The game service's file " + file.string() + " is left as it is: " + e.what());
    } catch (const SQLite::Exception& e) {
      // Closes the connection before the file is renamed; SQLite must not have it open while it
      // moves.
      store->db_.reset();
      if (attempt > 0 || !IsDamage(e) || !fs::exists(file)) {
        return Unexpected("Cannot open the game service's file " + file.string() + ": " + e.what());
      }
      auto moved = MoveAside(file);
      if (!moved) return Unexpected("The game service's file " + file.string() + " is damaged and " + moved.error());
      damagedKept = moved->string();
      Log::Error("The game service's file " + file.string() + " was damaged (" + e.what() + "); moved it to " +
                 damagedKept + " and starting with no scores or achievements");
    }
  }
  return Unexpected("Cannot open the game service's file " + file.string());
}

std::optional<std::string> LocalServiceStore::AccountId(const std::string& name, const std::string& newUserId) {
  try {
    // A name already present keeps its row, and the SELECT below returns the stored id. If
    // "Player" was made with id A, a later call offering B returns A and B is dropped. Only a
    // clash of names is ignored: an id already used by another name raises an error and gives
    // nothing.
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
    // With 500 stored, a new 400 or 500 changes nothing, not even reached, so repeating a score
    // does not cost the account its place among equals. The call still returns true, since nothing
    // failed. A 600 replaces the score and takes the next reached number, counted over all
    // leaderboards.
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
      // The rank is the row's place in the result, taken before the row is added: size 0 gives
      // rank 1. A score without an account row is kept, with an empty name.
      ranking.push_back({select.getColumn(0).getString(), select.getColumn(1).getString(),
                         static_cast<int>(ranking.size()) + 1, select.getColumn(2).getInt64()});
    }
    // A board without scores gives an empty list, which callers can tell from the empty optional
    // of an error.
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

// Overwrites the stored row without comparing, unlike SubmitScore: saving 3 steps over 7 leaves 3,
// and an unlock can be undone. The caller must pass the complete new state.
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
