/*
 * Runs SQL on one SQLite database and sorts the library's exceptions into busy, which a caller may
 * retry, and other errors. Query and Execute get their statement from Prepared, which keeps one
 * compiled statement per SQL text; scripts and transaction commands go straight to the database
 * handle. Begin, the statements and Commit or Rollback must use the same connection.
 */
#include "storage/SqliteConnection.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include "storage/Storage.h"

namespace server {

namespace {

// A writer holding the file makes others wait this long before the request is answered 503.
constexpr int kBusyTimeoutMs = 5000;

}  // namespace

SqliteConnection::SqliteConnection(const std::string& path) {
  try {
    db_ = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db_->setBusyTimeout(kBusyTimeoutMs);
    db_->exec("PRAGMA journal_mode = WAL");
    // NORMAL keeps every commit through a crash of the server; only a power cut may lose the last ones.
    db_->exec("PRAGMA synchronous = NORMAL");
    // SQLite keeps this setting per connection and leaves it off by default, so each connection
    // turns it on for itself.
    db_->exec("PRAGMA foreign_keys = ON");
  } catch (const SQLite::Exception& e) {
    throw std::runtime_error("cannot open the database file " + path + ": " + e.what());
  }
}

// Defined here because deleting through unique_ptr needs the complete SQLite types, which the
// header only forward declares.
SqliteConnection::~SqliteConnection() = default;

template <typename Run>
auto SqliteConnection::Guarded(Run&& run) -> decltype(run()) {
  try {
    return run();
  } catch (const SQLite::Exception& e) {
    // The low byte is the primary code, with detail above it: SQLITE_BUSY_SNAPSHOT, 517, becomes
    // 5, SQLITE_BUSY.
    const int code = e.getErrorCode() & 0xFF;
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) throw StorageUnavailable(std::string("database busy: ") + e.what());
    throw std::runtime_error(std::string("database error: ") + e.what());
  }
}

SQLite::Statement& SqliteConnection::Prepared(const std::string& sql, const SqlParams& params) {
  auto it = statements_.find(sql);
  if (it == statements_.end()) it = statements_.emplace(sql, std::make_unique<SQLite::Statement>(*db_, sql)).first;
  SQLite::Statement& s = *it->second;
  // SQLite refuses to bind while a statement is mid-step, so the reset comes first; it leaves the
  // old values bound, hence the clearing.
  s.reset();
  s.clearBindings();
  for (size_t i = 0; i < params.size(); ++i) {
    // SQLite treats $1 as a name, so params[0] goes to each $1 in the text, the numbering
    // PostgreSQL uses too.
    const std::string name = "$" + std::to_string(i + 1);
    if (const auto* number = std::get_if<int64_t>(&params[i])) {
      s.bind(name.c_str(), *number);
    } else {
      s.bind(name.c_str(), std::get<std::string>(params[i]));
    }
  }
  return s;
}

std::vector<SqlRow> SqliteConnection::Query(const std::string& sql, const SqlParams& params) {
  return Guarded([&] {
    SQLite::Statement& s = Prepared(sql, params);
    std::vector<SqlRow> rows;
    while (s.executeStep()) {
      SqlRow row;
      for (int i = 0; i < s.getColumnCount(); ++i) row.push_back(s.getColumn(i).getString());
      rows.push_back(std::move(row));
    }
    return rows;
  });
}

int64_t SqliteConnection::Execute(const std::string& sql, const SqlParams& params) {
  return Guarded([&] { return static_cast<int64_t>(Prepared(sql, params).exec()); });
}

void SqliteConnection::Script(const std::string& sql) {
  Guarded([&] { db_->exec(sql); });
}

void SqliteConnection::Begin(bool writes) {
  // IMMEDIATE takes the write lock now, so a writer waits here rather than being refused halfway,
  // when a read turns into a write.
  Guarded([&] { db_->exec(writes ? "BEGIN IMMEDIATE" : "BEGIN"); });
}

void SqliteConnection::Commit() {
  Guarded([&] { db_->exec("COMMIT"); });
}

void SqliteConnection::Rollback() {
  // A statement left mid-step would keep the transaction's read lock.
  for (auto& [sql, statement] : statements_) statement->reset();
  Guarded([&] { db_->exec("ROLLBACK"); });
}

}  // namespace server
