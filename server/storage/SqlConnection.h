#pragma once
// One connection to a SQL database, as the storage uses it: statements written once with $1, $2,
// ... placeholders (both databases read them), values bound, never spliced into the text.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace server {

using SqlValue = std::variant<int64_t, std::string>;
using SqlParams = std::vector<SqlValue>;
// A result row with every column as text (NULL reads as an empty text).
using SqlRow = std::vector<std::string>;

class SqlConnection {
 public:
  virtual ~SqlConnection() = default;

  virtual std::vector<SqlRow> Query(const std::string& sql, const SqlParams& params) = 0;
  // Answers the number of rows changed.
  virtual int64_t Execute(const std::string& sql, const SqlParams& params) = 0;
  // Statements without parameters, one after another (the migrations).
  virtual void Script(const std::string& sql) = 0;

  // A transaction that writes takes the write lock at once where the database has one, so that
  // one that reads and then writes never fails half way.
  virtual void Begin(bool writes) = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;
  // Makes sure no other copy of the server runs migrations at the same time (inside Begin).
  virtual void LockForMigration() = 0;
  // False once the connection is lost; the pool then opens a new one.
  virtual bool Usable() const = 0;
};

}  // namespace server
