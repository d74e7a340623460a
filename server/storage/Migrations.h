#pragma once
// The numbered schema migrations, the same SQL for SQLite and PostgreSQL. A database records the
// ones it has in schema_migrations; Migrate applies the missing ones in order, each in its own
// transaction, and refuses a database that has a number this server does not know (a newer server
// wrote it).
#include <string>
#include <vector>

#include "storage/ConnectionPool.h"

namespace server {

struct Migration {
  int version;
  const char* sql;
};

const std::vector<Migration>& Migrations();

// Throws std::runtime_error with a readable reason.
void Migrate(ConnectionPool& pool);

}  // namespace server
