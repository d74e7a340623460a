#pragma once
// A connection to PostgreSQL through libpqxx. Each statement is prepared once per connection.
#include <map>
#include <memory>
#include <string>

#include "storage/SqlConnection.h"

namespace server {

class PostgresConnection : public SqlConnection {
 public:
  // uri: a postgresql:// address. Throws StorageUnavailable when the database does not answer.
  explicit PostgresConnection(const std::string& uri);
  ~PostgresConnection() override;

  std::vector<SqlRow> Query(const std::string& sql, const SqlParams& params) override;
  int64_t Execute(const std::string& sql, const SqlParams& params) override;
  void Script(const std::string& sql) override;
  void Begin(bool writes) override;
  void Commit() override;
  void Rollback() override;
  void LockForMigration() override;
  bool Usable() const override;

 private:
  template <typename Run>
  auto Guarded(Run&& run) -> decltype(run());
  const std::string& StatementName(const std::string& sql);

  struct Session;  // libpqxx's connection and transaction, kept out of this header
  std::unique_ptr<Session> session_;
  std::map<std::string, std::string, std::less<>> prepared_;
  bool broken_ = false;
};

}  // namespace server
