#pragma once
// A connection to the server's SQLite file (WAL journal, so readers never wait for the writer).
#include <map>
#include <memory>
#include <string>

#include "storage/SqlConnection.h"

namespace SQLite {
class Database;
class Statement;
}  // namespace SQLite

namespace server {

class SqliteConnection : public SqlConnection {
 public:
  // Throws std::runtime_error naming the file when it cannot be opened.
  explicit SqliteConnection(const std::string& path);
  ~SqliteConnection() override;

  std::vector<SqlRow> Query(const std::string& sql, const SqlParams& params) override;
  int64_t Execute(const std::string& sql, const SqlParams& params) override;
  void Script(const std::string& sql) override;
  void Begin(bool writes) override;
  void Commit() override;
  void Rollback() override;
  void LockForMigration() override {}  // Begin(true) already holds the only write lock
  bool Usable() const override { return true; }

 private:
  SQLite::Statement& Prepared(const std::string& sql, const SqlParams& params);
  template <typename Run>
  auto Guarded(Run&& run) -> decltype(run());

  std::unique_ptr<SQLite::Database> db_;
  std::map<std::string, std::unique_ptr<SQLite::Statement>, std::less<>> statements_;
};

}  // namespace server
