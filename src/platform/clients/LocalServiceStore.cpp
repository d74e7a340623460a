/*
 * Keeps accounts, scores and achievement progress in one SQLite file. Open locates the file, has
 * Prepare check it or lay it out, and only then starts the write queue. The methods that read and
 * save data work on the connection the caller passes in, so transactions are the caller's to
 * manage and SQL errors leave as exceptions. Two rules shape the data: a board runs by higher
 * score, then by lower reached, and a save does not lower a score or step count or take back an
 * unlock.
 */
#include "platform/clients/LocalServiceStore.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <algorithm>

#include "platform/clients/LocalServiceLayout.h"
#include "platform/core/Log.h"
#include "platform/store/SqliteFile.h"

namespace eng {
namespace fs = std::filesystem;
using sqlite_file::OpenTrouble;
namespace layout = local_service_layout;

namespace {

// The left join keeps a score whose account row is missing and gives it an empty name. The text
// ends inside the WHERE clause, so whatever AddRows appends must open with a space and then AND or
// ORDER BY.
constexpr const char* kBoardRow =
    "SELECT s.user_id, IFNULL(a.name, ''), s.score FROM scores s LEFT JOIN accounts a ON a.user_id = s.user_id"
    " WHERE s.leaderboard = ?1";

int64_t Count(SQLite::Database& db, const std::string& sql, const std::string& leaderboard, int64_t score,
              int64_t reached) {
  SQLite::Statement count(db, sql);
  count.bind(1, leaderboard);
  count.bind(2, score);
  // SQLite rejects a value for a parameter the statement lacks, so reached is bound only when the
  // SQL uses ?3.
  if (count.getBindParameterCount() >= 3) count.bind(3, reached);
  count.executeStep();
  return count.getColumn(0).getInt64();
}

// Adds the rows of a board query (leaderboard, score, reached bound as ?1 to ?3), ranked from
// rank by step, to rows; at most limit of them. Returns how many it added.
int64_t AddRows(SQLite::Database& db, const std::string& where, const std::string& leaderboard, int64_t score,
                int64_t reached, int64_t rank, int64_t step, int64_t limit, std::vector<LocalServiceStore::RankedScore>& rows) {
  // SQLite reads a negative LIMIT as no limit at all, so a used-up allowance has to stop here.
  if (limit <= 0) return 0;
  SQLite::Statement select(db, std::string(kBoardRow) + where + " LIMIT " + std::to_string(limit));
  select.bind(1, leaderboard);
  if (select.getBindParameterCount() >= 2) select.bind(2, score);
  if (select.getBindParameterCount() >= 3) select.bind(3, reached);
  int64_t added = 0;
  while (select.executeStep()) {
    // A step of -1 numbers rows away from the player towards the lead: from rank 19, three rows
    // get 19, 18 and 17.
    rows.push_back({select.getColumn(0).getString(), select.getColumn(1).getString(), rank + step * added,
                    select.getColumn(2).getInt64()});
    ++added;
  }
  return added;
}

}  // namespace

LocalServiceStore::LocalServiceStore(fs::path file) : file_(std::move(file)) {}

LocalServiceStore::~LocalServiceStore() = default;

// Nothing returned means the file is ready. The version is tested before the tables, so a newer
// game's file is turned away before its layout is judged or written. The connection is local and
// closes before the caller acts on the answer.
std::optional<OpenTrouble> LocalServiceStore::Prepare() {
  try {
    SQLite::Database db(file_.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.setBusyTimeout(kBusyTimeoutMs);
    // Thrown, not returned, so that the catch below sorts it together with the errors SQLite
    // raises itself.
    if (!sqlite_file::PassesQuickCheck(db)) {
      throw SQLite::Exception("the file failed its integrity check", SQLITE_CORRUPT);
    }
    const int version = sqlite_file::LayoutVersion(db);
    if (version > kLayoutVersion) {
      return OpenTrouble{OpenTrouble::Kind::Newer, "The game service's file " + file_.string() +
                                                       " is left as it is: it was written by a newer game (layout " +
                                                       std::to_string(version) + ")"};
    }
    if (layout::Missing(db)) {
      // A new file: nobody else can hold it yet, so its layout is written at once.
      sqlite_file::UseJournal(db);
      // Tables and version number commit together. If a step throws, the rollback leaves a file
      // without tables, and the next Prepare starts over.
      SQLite::Transaction write(db);
      layout::Write(db);
      db.exec("PRAGMA user_version = " + std::to_string(kLayoutVersion));
      write.commit();
    } else if (auto wrong = layout::Mismatch(db)) {
      return OpenTrouble{OpenTrouble::Kind::Damaged, "its layout is not this game's: " + *wrong};
    }
    return std::nullopt;
  } catch (const SQLite::Exception& e) {
    if (sqlite_file::IsDamageOrForeign(e)) return OpenTrouble{OpenTrouble::Kind::Damaged, e.what()};
    return OpenTrouble{OpenTrouble::Kind::Unusable, "Cannot open the game service's file " + file_.string() + ": " + e.what()};
  }
}

Expected<std::unique_ptr<LocalServiceStore>, std::string> LocalServiceStore::Open(const fs::path& folder) {
  const auto file = sqlite_file::FileInFolder(folder, kFileName);
  if (!file) return Unexpected(file.error());
  // If the check fails, this store is dropped and the error returned; the writer is created only
  // afterwards, so no write is queued for a file that was refused.
  std::unique_ptr<LocalServiceStore> store(new LocalServiceStore(*file));
  const auto opened =
      sqlite_file::OpenRepairing(*file, {"game service's file", "no scores or achievements"}, [&] { return store->Prepare(); });
  if (!opened) return Unexpected(opened.error());
  store->damagedFileKept_ = *opened;
  // The indexes of a file from before them are made by the first write, off the frame.
  store->writer_ = std::make_unique<SqliteWriteQueue>(SqliteWriteQueue::Options{
      *file, "game service's file", kBusyTimeoutMs, kRetryMs, [](SQLite::Database& db) { layout::Write(db); }});
  return store;
}

// Inserting first gives old and new names one path: newUserId is stored only for a new name,
// otherwise the id already on file comes back. DO NOTHING covers a clash on name alone.
std::string LocalServiceStore::AccountId(SQLite::Database& db, const std::string& name, const std::string& newUserId) {
  SQLite::Statement insert(db, "INSERT INTO accounts (user_id, name) VALUES (?1, ?2) ON CONFLICT (name) DO NOTHING");
  insert.bind(1, newUserId);
  insert.bind(2, name);
  insert.exec();
  SQLite::Statement select(db, "SELECT user_id FROM accounts WHERE name = ?1");
  select.bind(1, name);
  if (!select.executeStep()) throw SQLite::Exception("the account just made is not there", SQLITE_ERROR);
  return select.getColumn(0).getString();
}

// reached is a counter, not a clock: one above the highest in the whole table, starting at 1. Say
// A and B both hold 50, reached 1 and 2, so A leads. Another 50 from B changes nothing, while 60
// is stored with reached 3.
void LocalServiceStore::SubmitScore(SQLite::Database& db, const std::string& leaderboard, const std::string& userId,
                                    int64_t score) {
  // Only a better score moves the account, and it counts as reached now.
  SQLite::Statement upsert(db,
                           "INSERT INTO scores (leaderboard, user_id, score, reached)"
                           " VALUES (?1, ?2, ?3, (SELECT IFNULL(MAX(reached), 0) + 1 FROM scores))"
                           " ON CONFLICT (leaderboard, user_id) DO UPDATE"
                           " SET score = excluded.score, reached = excluded.reached"
                           " WHERE excluded.score > scores.score");
  upsert.bind(1, leaderboard);
  upsert.bind(2, userId);
  upsert.bind(3, score);
  upsert.exec();
}

// The parts come from separate statements, so they describe one moment only if the caller runs
// them in one transaction. An account without a score gets just the player count and the top rows.
LocalServiceStore::Board LocalServiceStore::ReadBoard(SQLite::Database& db, const std::string& leaderboard,
                                                      const std::string& userId) {
  Board board;
  SQLite::Statement players(db, "SELECT count(*) FROM scores WHERE leaderboard = ?1");
  players.bind(1, leaderboard);
  players.executeStep();
  board.players = players.getColumn(0).getInt64();
  AddRows(db, " ORDER BY s.score DESC, s.reached ASC", leaderboard, 0, 0, 1, 1, kTopRows, board.rows);

  SQLite::Statement mine(db, "SELECT score, reached FROM scores WHERE leaderboard = ?1 AND user_id = ?2");
  mine.bind(1, leaderboard);
  mine.bind(2, userId);
  if (!mine.executeStep()) return board;
  const int64_t score = mine.getColumn(0).getInt64(), reached = mine.getColumn(1).getInt64();
  // Better is a higher score, or the same one reached earlier: each a range of the rank index.
  const int64_t rank = 1 + Count(db, "SELECT count(*) FROM scores WHERE leaderboard = ?1 AND score > ?2", leaderboard, score, reached) +
                       Count(db, "SELECT count(*) FROM scores WHERE leaderboard = ?1 AND score = ?2 AND reached < ?3",
                             leaderboard, score, reached);
  if (rank <= kTopRows) return board;

  // Above, nearest first, then turned round; never back into the top rows.
  std::vector<RankedScore> above;
  // If kTopRows were 10 and kNeighbours 3, rank 12 would leave room for 12 - 1 - 10 = 1 row, and
  // rank 20 for three, 17 to 19.
  const int64_t room = std::min<int64_t>(kNeighbours, rank - 1 - kTopRows);
  const int64_t level = AddRows(db, " AND s.score = ?2 AND s.reached < ?3 ORDER BY s.reached DESC", leaderboard, score,
                                reached, rank - 1, -1, room, above);
  // Better scores fill what equal ones left: if one equal score took rank 19, this goes on from 18
  // with room for two.
  AddRows(db, " AND s.score > ?2 ORDER BY s.score ASC, s.reached DESC", leaderboard, score, reached, rank - 1 - level,
          -1, room - level, above);
  board.rows.insert(board.rows.end(), above.rbegin(), above.rend());
  SQLite::Statement name(db, "SELECT name FROM accounts WHERE user_id = ?1");
  name.bind(1, userId);
  board.rows.push_back({userId, name.executeStep() ? name.getColumn(0).getString() : std::string(), rank, score});
  // The same two steps downwards; these rows already come in board order and need no turning.
  const int64_t below = AddRows(db, " AND s.score = ?2 AND s.reached > ?3 ORDER BY s.reached ASC", leaderboard, score,
                                reached, rank + 1, 1, kNeighbours, board.rows);
  AddRows(db, " AND s.score < ?2 ORDER BY s.score DESC, s.reached ASC", leaderboard, score, reached, rank + 1 + below, 1,
          kNeighbours - below, board.rows);
  return board;
}

LocalServiceStore::Progress LocalServiceStore::ReadProgress(SQLite::Database& db, const std::string& achievement,
                                                            const std::string& userId, int64_t totalSteps) {
  SQLite::Statement select(db, "SELECT steps, unlocked FROM achievements WHERE achievement = ?1 AND user_id = ?2");
  select.bind(1, achievement);
  select.bind(2, userId);
  Progress progress;
  if (!select.executeStep()) return progress;
  const SQLite::Column steps = select.getColumn(0);
  const SQLite::Column unlocked = select.getColumn(1);
  // Whatever an odd file holds reads as steps the screens can show.
  progress.steps = steps.getType() == SQLITE_INTEGER ? std::clamp<int64_t>(steps.getInt64(), 0, std::max<int64_t>(totalSteps, 0)) : 0;
  // Reaching the total counts as unlocked even when the flag is not set. With totalSteps 10, a
  // stored 14 reads as 10 and unlocked; with totalSteps 0, steps read as 0 and the flag alone
  // decides.
  progress.unlocked = (unlocked.getType() == SQLITE_INTEGER && unlocked.getInt64() != 0) ||
                      (totalSteps > 0 && progress.steps >= totalSteps);
  return progress;
}

// Merges with the stored row, so a late save cannot undo progress: 7 steps on file stay 7 when 5
// are saved. The typeof tests matter because SQLite sorts text above every number, and a stray
// text value would otherwise win each comparison.
void LocalServiceStore::SaveProgress(SQLite::Database& db, const std::string& achievement, const std::string& userId,
                                     Progress progress) {
  SQLite::Statement upsert(db,
                           "INSERT INTO achievements (achievement, user_id, steps, unlocked) VALUES (?1, ?2, ?3, ?4)"
                           " ON CONFLICT (achievement, user_id) DO UPDATE SET"
                           " steps = CASE WHEN typeof(steps) = 'integer' AND steps > excluded.steps"
                           " THEN steps ELSE excluded.steps END,"
                           " unlocked = CASE WHEN typeof(unlocked) = 'integer' AND unlocked != 0"
                           " THEN 1 ELSE excluded.unlocked END");
  upsert.bind(1, achievement);
  upsert.bind(2, userId);
  upsert.bind(3, progress.steps);
  upsert.bind(4, progress.unlocked ? 1 : 0);
  upsert.exec();
}

}  // namespace eng
