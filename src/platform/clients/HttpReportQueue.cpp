/*
 * Keeps the device secret and the unsent reports in one SQLite file, so both outlive the process.
 * Open creates or upgrades the tables before an object exists, so the other methods can rely on
 * every column being there. A report enters through Add, is read back in insertion order by
 * Waiting, and leaves by its seq through Remove or by its path through RemovePosts. Only Open and
 * Add turn a database error into a return value; elsewhere the exception reaches the caller.
 */
#include "platform/clients/HttpReportQueue.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <random>

#include "platform/app/PlatformCaps.h"
#include "platform/core/Log.h"

namespace eng {

HttpReportQueue::HttpReportQueue(std::unique_ptr<SQLite::Database> db) : db_(std::move(db)) {}
HttpReportQueue::~HttpReportQueue() = default;

std::unique_ptr<HttpReportQueue> HttpReportQueue::Open(const std::filesystem::path& folder, std::string& error) {
  const std::filesystem::path file = folder / kFileName;
  try {
    auto db = std::make_unique<SQLite::Database>(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db->setBusyTimeout(2000);
    // The page keeps the folder's files whole in the browser's storage: no WAL beside them there.
    db->exec(platform::kBrowser ? "PRAGMA journal_mode = DELETE" : "PRAGMA journal_mode = WAL");
    db->exec("CREATE TABLE IF NOT EXISTS device (id INTEGER PRIMARY KEY CHECK (id = 1), secret TEXT NOT NULL)");
    // AUTOINCREMENT never reuses a seq, so removing one taken from an earlier Waiting list cannot
    // hit a newer report. A new file lacks body here and gains it from the ALTER below, like an
    // old one.
    db->exec(
        "CREATE TABLE IF NOT EXISTS reports (seq INTEGER PRIMARY KEY AUTOINCREMENT, report_id TEXT NOT NULL UNIQUE, "
        "leaderboard TEXT NOT NULL, score INTEGER NOT NULL, play_seconds INTEGER NOT NULL, "
        "kind INTEGER NOT NULL DEFAULT 0)");
    // A file from before achievements were kept holds scores only.
    if (!db->execAndGet("SELECT COUNT(*) FROM pragma_table_info('reports') WHERE name = 'kind'").getInt()) {
      // The default 0 is Kind::Score, so the old rows read back as the scores they are.
      db->exec("ALTER TABLE reports ADD COLUMN kind INTEGER NOT NULL DEFAULT 0");
    }
    // Nor from before the class reports, whose bodies are kept whole.
    if (!db->execAndGet("SELECT COUNT(*) FROM pragma_table_info('reports') WHERE name = 'body'").getInt()) {
      db->exec("ALTER TABLE reports ADD COLUMN body TEXT NOT NULL DEFAULT ''");
    }
    // The device secret is this player's key to the account: nobody else on the machine reads it.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The constructor is private, which make_unique could not call.
    return std::unique_ptr<HttpReportQueue>(new HttpReportQueue(std::move(db)));
  } catch (const std::exception& e) {
    error = "Game service: cannot use " + file.string() + ": " + e.what();
    return nullptr;
  }
}

std::string HttpReportQueue::RandomHex(size_t bytes) {
  std::random_device source;  // the kernel's random source
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (size_t i = 0; i < bytes; ++i) {
    // One draw gives one byte, and so two digits: 0xAF becomes "af".
    const unsigned value = source() & 0xFF;
    hex += kDigits[value >> 4];
    hex += kDigits[value & 0xF];
  }
  return hex;
}

std::string HttpReportQueue::DeviceSecret() {
  SQLite::Statement read(*db_, "SELECT secret FROM device WHERE id = 1");
  if (read.executeStep()) return read.getColumn(0).getString();
  const std::string secret = RandomHex(32);
  SQLite::Statement write(*db_, "INSERT INTO device (id, secret) VALUES (1, ?)");
  write.bind(1, secret);
  write.exec();
  return secret;
}

bool HttpReportQueue::Add(const Report& r) {
  try {
    // A report_id already in the table is skipped without an error, so adding the same report
    // twice keeps one row and still returns true.
    SQLite::Statement s(*db_,
                        "INSERT OR IGNORE INTO reports (report_id, leaderboard, score, play_seconds, kind, body) "
                        "VALUES (?, ?, ?, ?, ?, ?)");
    s.bind(1, r.reportId);
    s.bind(2, r.target);
    s.bind(3, r.value);
    s.bind(4, r.playSeconds);
    // The enum's number goes into the file: reordering Kind would change the meaning of rows
    // already kept.
    s.bind(5, static_cast<int>(r.kind));
    s.bind(6, r.body);
    s.exec();
    return true;
  } catch (const std::exception& e) {
    Log::Error(std::string("Game service: a report could not be kept for sending: ") + e.what());
    return false;
  }
}

std::vector<HttpReportQueue::Report> HttpReportQueue::Waiting() {
  std::vector<Report> out;
  SQLite::Statement s(*db_, "SELECT seq, report_id, kind, leaderboard, score, play_seconds, body FROM reports ORDER BY seq");
  while (s.executeStep()) {
    const int kind = s.getColumn(2).getInt();
    // A kind this game does not know (a newer game's) stays in the file untouched.
    if (kind < 0 || kind > static_cast<int>(Kind::Post)) continue;
    // The values follow the order of Report's fields, not the SELECT's: kind is column 2, and
    // leaderboard holds the target of every kind.
    out.push_back({s.getColumn(0).getInt64(), s.getColumn(1).getString(), static_cast<Kind>(kind),
                   s.getColumn(3).getString(), s.getColumn(4).getInt64(), s.getColumn(5).getInt64(),
                   s.getColumn(6).getString()});
  }
  return out;
}

void HttpReportQueue::Remove(int64_t seq) {
  SQLite::Statement s(*db_, "DELETE FROM reports WHERE seq = ?");
  s.bind(1, seq);
  s.exec();
}

void HttpReportQueue::RemovePosts(const std::string& prefix) {
  // Compares the path's start literally, where LIKE would treat % and _ as wildcards. The prefix
  // "/a/1" also takes "/a/12"; "/a/1/" does not.
  SQLite::Statement s(*db_, "DELETE FROM reports WHERE kind = ? AND substr(leaderboard, 1, ?) = ?");
  s.bind(1, static_cast<int>(Kind::Post));
  s.bind(2, static_cast<int>(prefix.size()));
  s.bind(3, prefix);
  s.exec();
}

}  // namespace eng
