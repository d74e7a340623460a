/*
 * Defines the tables and indexes of the service's file and checks whether a file has them. Write
 * creates what is absent, Missing tells whether none of the tables is there, and Mismatch
 * describes the first difference it finds. Mismatch runs Write on an empty database in memory and
 * compares the file with that, so the statements are the only definition of the layout.
 */
#include "platform/clients/LocalServiceLayout.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <vector>

namespace eng::local_service_layout {
namespace {

// Mismatch checks only the names listed here, so a table or index added to the statements below
// must be added here too.
constexpr const char* kTables[] = {"accounts", "scores", "achievements"};
constexpr const char* kIndexes[] = {"scores_rank", "scores_reached"};

// A changed column or key here makes Mismatch report the files written before. IF NOT EXISTS
// leaves an existing table as it is, so Write does not bring an old one up to date.
constexpr const char* kLayout[] = {
    "CREATE TABLE IF NOT EXISTS accounts ("
    " user_id TEXT PRIMARY KEY NOT NULL,"
    " name TEXT NOT NULL UNIQUE)",
    "CREATE TABLE IF NOT EXISTS scores ("
    " leaderboard TEXT NOT NULL,"
    " user_id TEXT NOT NULL,"
    " score INTEGER NOT NULL,"
    " reached INTEGER NOT NULL,"
    " PRIMARY KEY (leaderboard, user_id))",
    "CREATE TABLE IF NOT EXISTS achievements ("
    " achievement TEXT NOT NULL,"
    " user_id TEXT NOT NULL,"
    " steps INTEGER NOT NULL,"
    " unlocked INTEGER NOT NULL,"
    " PRIMARY KEY (achievement, user_id))",
    // The board's order, read forwards for the top and both ways around an account.
    "CREATE INDEX IF NOT EXISTS scores_rank ON scores (leaderboard, score DESC, reached ASC)",
    // A new best counts as reached after every other: its number comes from the end of this index.
    "CREATE INDEX IF NOT EXISTS scores_reached ON scores (reached)",
};

// The kind of the object of that name, or empty when there is none.
std::string KindOf(SQLite::Database& db, const char* name) {
  // SQLite ignores case in names, so a table called Scores has to be found as scores.
  SQLite::Statement kind(db, "SELECT type FROM sqlite_master WHERE name = ?1 COLLATE NOCASE");
  kind.bind(1, name);
  return kind.executeStep() ? kind.getColumn(0).getString() : std::string();
}

// A table's columns, keys and triggers, in one line that two files can be compared by.
std::string Shape(SQLite::Database& db, const char* table) {
  std::string shape;
  SQLite::Statement columns(db, "SELECT name, upper(type), \"notnull\", pk FROM pragma_table_info(?1) ORDER BY cid");
  columns.bind(1, table);
  while (columns.executeStep()) {
    // The type is put in capitals, so integer and INTEGER compare equal. For accounts the whole
    // line is "user_id TEXT 1 1,name TEXT 1 0, key name key user_id triggers 0".
    shape += columns.getColumn(0).getString() + " " + columns.getColumn(1).getString() + " " +
             columns.getColumn(2).getString() + " " + columns.getColumn(3).getString() + ",";
  }
  // Every unique key, primary keys included, as its list of columns.
  std::vector<std::string> keys;
  SQLite::Statement indexes(db, "SELECT name FROM pragma_index_list(?1) WHERE \"unique\" = 1");
  indexes.bind(1, table);
  while (indexes.executeStep()) {
    SQLite::Statement parts(db, "SELECT group_concat(name, '+') FROM (SELECT name FROM pragma_index_info(?1) ORDER BY seqno)");
    parts.bind(1, indexes.getColumn(0).getString());
    keys.push_back(parts.executeStep() ? parts.getColumn(0).getString() : std::string());
  }
  // Sorted because the order in which SQLite lists the indexes says nothing about the layout.
  std::sort(keys.begin(), keys.end());
  for (const std::string& key : keys) shape += " key " + key;
  // Triggers count because one could change what a write to the table does; this game's tables
  // have none.
  SQLite::Statement triggers(db, "SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ?1 COLLATE NOCASE");
  triggers.bind(1, table);
  triggers.executeStep();
  shape += " triggers " + triggers.getColumn(0).getString();
  return shape;
}

std::string IndexSql(SQLite::Database& db, const char* name) {
  SQLite::Statement sql(db, "SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?1");
  sql.bind(1, name);
  return sql.executeStep() ? sql.getColumn(0).getString() : std::string();
}

}  // namespace

void Write(SQLite::Database& db) {
  for (const char* statement : kLayout) db.exec(statement);
}

bool Missing(SQLite::Database& db) {
  // One table is enough for false. A file with only some of them is left to Mismatch, which names
  // the first one absent.
  return std::none_of(std::begin(kTables), std::end(kTables), [&](const char* t) { return !KindOf(db, t).empty(); });
}

std::optional<std::string> Mismatch(SQLite::Database& db) {
  SQLite::Database expected(":memory:", SQLite::OPEN_READWRITE);
  Write(expected);
  for (const char* table : kTables) {
    const std::string kind = KindOf(db, table);
    if (kind.empty()) return std::string("it has no table ") + table;
    if (kind != "table") return std::string(table) + " is a " + kind + ", not a table";
    if (Shape(db, table) != Shape(expected, table)) {
      return std::string("the table ") + table + " has other columns, keys or triggers than this game's";
    }
  }
  for (const char* index : kIndexes) {
    const std::string kind = KindOf(db, index);
    // An absent index is no mismatch: it changes the speed of a query, not its result, and Write
    // can add it.
    if (kind.empty()) continue;
    // The statements are compared as text, so even different spacing in an index counts as a
    // difference.
    if (kind != "index" || IndexSql(db, index) != IndexSql(expected, index)) {
      return std::string(index) + " is not this game's index";
    }
  }
  return std::nullopt;
}

}  // namespace eng::local_service_layout
