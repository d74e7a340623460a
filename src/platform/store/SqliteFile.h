#pragma once
// What the game's SQLite files share: the preference store and the local game service's store each
// open one file in the data folder, check it, refuse a file from a newer game and move a damaged
// one aside to begin afresh. Each store keeps its own layout and its own words for what happened.
//
// A damaged file is renamed <file>.damaged-<local time>, with -2, -3, ... when that name is taken;
// its -wal and -shm files go with it. A file from a newer game is never touched.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/app/PlatformCaps.h"
#include "platform/core/Expected.h"

namespace SQLite {
class Database;
class Exception;
}  // namespace SQLite

namespace eng::sqlite_file {

// WAL beside a file on a disk. The browser's data folder is copied file by file between frames
// (web/pre.js): a rollback journal, gone once its commit ends, rather than WAL's two extra files.
inline constexpr const char* kJournalMode =
    platform::kDataFolderCopiedByPage ? "PRAGMA journal_mode=DELETE" : "PRAGMA journal_mode=WAL";

// SQLite's primary result code of an error (the low byte of an extended one).
int PrimaryCode(const SQLite::Exception& error);
// Not a database, or one whose pages do not hold together.
bool IsDamage(const SQLite::Exception& error);
// The same, or SQLITE_ERROR: tables of our names that are not of our layout.
bool IsDamageOrForeign(const SQLite::Exception& error);

// PRAGMA user_version: the layout the file was written in (0 for a new file).
int LayoutVersion(SQLite::Database& db);
// PRAGMA quick_check says "ok".
bool PassesQuickCheck(SQLite::Database& db);
// How far a commit is made to stick (PRAGMA synchronous, a setting of each connection). Both keep
// every commit whole through a kill.
//   Full    a commit is on the disk before it returns, so it survives a power cut too: with WAL, one
//           sync of the log per commit. For what the player saw happen (coins, a purchase).
//   Normal  no sync per commit (WAL syncs at its checkpoints): the last commits may be lost to a
//           power cut, never half of one.
// Both stores commit with Full: their commits are made on a writer thread, so a sync never holds a
// frame (SqliteWriteQueue, the writer of both).
// In the browser the data folder is in memory and a sync does nothing; what reaches the browser's
// storage is the page's copy, made after the frame, so the choice there changes nothing.
enum class Sync { Normal, Full };
const char* SyncPragma(Sync sync);
// The journal (kJournalMode) and the sync level on this connection.
void UseJournal(SQLite::Database& db, Sync sync = Sync::Normal);

// What opening a file found wrong.
struct OpenTrouble {
  enum class Kind { Damaged, Newer, Unusable };
  Kind kind;
  // Damaged: what the damage is, put into the store's own sentence. Otherwise the player's whole
  // message.
  std::string message;
};

// How a store's messages name it: "The <name> <file> was damaged (...); moved it to ... and
// starting with <freshStart>".
struct Naming {
  std::string name;        // "preference store"
  std::string freshStart;  // "empty preferences"
};

// folder/fileName, with the folder made if it is missing; an error says why it cannot be.
Expected<std::filesystem::path, std::string> FileInFolder(const std::filesystem::path& folder, const char* fileName);

// Runs open(), which opens the file from scratch each time it is called and says what it found
// wrong, if anything. Damage moves the file aside, says so in an error line, and open() runs once
// more on a fresh file. Returns where the damaged file went (empty when nothing was damaged), or
// the message for the player.
Expected<std::string, std::string> OpenRepairing(const std::filesystem::path& file, const Naming& naming,
                                                 const std::function<std::optional<OpenTrouble>()>& open);

}  // namespace eng::sqlite_file
