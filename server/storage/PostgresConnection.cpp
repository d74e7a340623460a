/*
 * Runs the storage's statements through libpqxx and sorts its errors in two: StorageUnavailable
 * where a retry may work, runtime_error for the rest. Begin makes the transaction object the
 * statements run on, so it comes first; Commit or Rollback ends it. These calls go through
 * Guarded, which also sets broken_ when the connection is lost, and Usable then tells the pool to
 * drop it.
 */
#include "storage/PostgresConnection.h"

#include <pqxx/pqxx>

#include "storage/Storage.h"

namespace server {

namespace {

// Any number will do, as long as every copy of the server takes the same one.
constexpr int64_t kMigrationLockKey = 0x6e657773;

std::vector<std::string> Texts(const SqlParams& params) {
  std::vector<std::string> out;
  out.reserve(params.size());
  for (const SqlValue& v : params) {
    if (const auto* number = std::get_if<int64_t>(&v)) {
      out.push_back(std::to_string(*number));
    } else {
      out.push_back(std::get<std::string>(v));
    }
  }
  return out;
}

// Connection classes (08), shutdown (57P0x) and serialisation failures (40001) pass: a retry may work.
bool Retryable(const std::string& state) {
  // 40P01 is a deadlock, which PostgreSQL resolves by failing one of the transactions.
  return state.rfind("08", 0) == 0 || state.rfind("57P", 0) == 0 || state == "40001" || state == "40P01";
}

}  // namespace

// Members are destroyed in reverse order, so an open transaction goes before the connection it
// refers to.
struct PostgresConnection::Session {
  explicit Session(const std::string& uri) : connection(uri) {}
  pqxx::connection connection;
  std::unique_ptr<pqxx::work> work;
};

PostgresConnection::PostgresConnection(const std::string& uri) {
  try {
    session_ = std::make_unique<Session>(uri);
  } catch (const pqxx::broken_connection&) {
    // libpq's message may repeat the address and its password: it is not passed on.
    throw StorageUnavailable("cannot connect to the PostgreSQL server");
  }
}

PostgresConnection::~PostgresConnection() = default;

bool PostgresConnection::Usable() const { return !broken_ && session_ && session_->connection.is_open(); }

template <typename Run>
auto PostgresConnection::Guarded(Run&& run) -> decltype(run()) {
  // The narrower exceptions are caught first, because pqxx::failure is their base and would take
  // them all.
  try {
    return run();
  } catch (const pqxx::broken_connection& e) {
    broken_ = true;
    throw StorageUnavailable(std::string("connection to PostgreSQL lost: ") + e.what());
  } catch (const pqxx::in_doubt_error& e) {
    // The connection went while a commit was under way, so the transaction may or may not have
    // been applied.
    broken_ = true;
    throw StorageUnavailable(std::string("commit in doubt: ") + e.what());
  } catch (const pqxx::sql_error& e) {
    if (Retryable(e.sqlstate())) {
      // After a serialisation failure or a deadlock the connection can still serve the next
      // transaction; a 57P state means the server is going away.
      broken_ = broken_ || !session_->connection.is_open() || e.sqlstate().rfind("57P", 0) == 0;
      throw StorageUnavailable(std::string("PostgreSQL: ") + e.what());
    }
    throw std::runtime_error(std::string("PostgreSQL: ") + e.what());
  } catch (const pqxx::failure& e) {
    if (!session_->connection.is_open()) {
      broken_ = true;
      throw StorageUnavailable(std::string("connection to PostgreSQL lost: ") + e.what());
    }
    throw std::runtime_error(std::string("PostgreSQL: ") + e.what());
  }
}

const std::string& PostgresConnection::StatementName(const std::string& sql) {
  auto it = prepared_.find(sql);
  if (it == prepared_.end()) {
    // Names run s0, s1, s2. The name is stored only after prepare succeeds, so a failed statement
    // is prepared again next time.
    std::string name = "s" + std::to_string(prepared_.size());
    session_->connection.prepare(name, sql);
    it = prepared_.emplace(sql, std::move(name)).first;
  }
  return it->second;
}

std::vector<SqlRow> PostgresConnection::Query(const std::string& sql, const SqlParams& params) {
  return Guarded([&] {
    const std::vector<std::string> texts = Texts(params);
    pqxx::result result = session_->work->exec_prepared(StatementName(sql), pqxx::prepare::make_dynamic_params(texts));
    std::vector<SqlRow> rows;
    rows.reserve(result.size());
    for (const auto& r : result) {
      SqlRow row;
      for (const auto& field : r) row.push_back(field.is_null() ? std::string() : field.c_str());
      rows.push_back(std::move(row));
    }
    return rows;
  });
}

int64_t PostgresConnection::Execute(const std::string& sql, const SqlParams& params) {
  return Guarded([&] {
    const std::vector<std::string> texts = Texts(params);
    return static_cast<int64_t>(
        session_->work->exec_prepared(StatementName(sql), pqxx::prepare::make_dynamic_params(texts)).affected_rows());
  });
}

void PostgresConnection::Script(const std::string& sql) {
  Guarded([&] { session_->work->exec(sql); });
}

// Readers and writers begin alike: PostgreSQL locks rows as they are changed and has no single
// write lock to take.
void PostgresConnection::Begin(bool) {
  Guarded([&] { session_->work = std::make_unique<pqxx::work>(session_->connection); });
}

void PostgresConnection::Commit() {
  Guarded([&] {
    session_->work->commit();
    // libpqxx allows one open transaction object per connection, and Begin builds the new one
    // before letting go of the old, so it must be gone by then.
    session_->work.reset();
  });
}

void PostgresConnection::Rollback() {
  Guarded([&] {
    session_->work->abort();
    session_->work.reset();
  });
}

void PostgresConnection::LockForMigration() {
  // The lock is held until the transaction ends, so nothing has to release it.
  Guarded([&] { session_->work->exec("SELECT pg_advisory_xact_lock(" + std::to_string(kMigrationLockKey) + ")"); });
}

}  // namespace server
