#pragma once
// The layout of the local game service's file (LocalServiceStore), written once here and checked
// against what a file really holds: its tables' kinds, columns and keys, not only their names.
#include <optional>
#include <string>

namespace SQLite {
class Database;
}

namespace eng::local_service_layout {

// Makes the tables and indexes a file still lacks.
void Write(SQLite::Database& db);
// True when the file holds none of the service's tables yet (a new file).
bool Missing(SQLite::Database& db);
// What differs from this game's layout, in a few words; nothing when the file matches (the two
// indexes may be missing: they are made at the first write).
std::optional<std::string> Mismatch(SQLite::Database& db);

}  // namespace eng::local_service_layout
