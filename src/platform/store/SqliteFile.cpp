/*
 * Sorts SQLite errors into damage and other trouble, sets up connections, and runs the open, move
 * aside, open again cycle for a store's file. OpenRepairing drives that cycle through the caller's
 * open(), which uses the checks here to decide which kind of trouble it reports. Only trouble of
 * kind Damaged leads to a rename; any other kind goes back to the caller with the file still in
 * its place.
 */
#include "platform/store/SqliteFile.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <ctime>

#include "platform/core/Log.h"

namespace eng::sqlite_file {
namespace fs = std::filesystem;

namespace {

std::string TimeStampForFileName() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
  return text;
}

// Moves the file and its journal files aside; returns the new name of the main file.
Expected<fs::path, std::string> MoveAside(const fs::path& file) {
  const std::string suffix = ".damaged-" + TimeStampForFileName();
  fs::path target = file.string() + suffix;
  // The stamp counts whole seconds, so a second damaged file within the same second finds the
  // plain name taken and gets -2, the next -3.
  for (int n = 2; fs::exists(target); ++n) target = file.string() + suffix + "-" + std::to_string(n);
  std::error_code ec;
  fs::rename(file, target, ec);
  if (ec) return Unexpected("cannot move " + file.string() + " to " + target.string() + ": " + ec.message());
  for (const char* journal : {"-wal", "-shm"}) {
    const fs::path j = file.string() + journal;
    // SQLite finds a log by the main file's name, so the journals take the full new name, any -2
    // included. Left behind, an old -wal would lie beside the fresh database.
    if (fs::exists(j)) fs::rename(j, target.string() + journal, ec);
  }
  return target;
}

}  // namespace

// SQLITE_CORRUPT_VTAB, for example, is 267, and 267 & 0xFF is 11, SQLITE_CORRUPT.
int PrimaryCode(const SQLite::Exception& error) { return error.getErrorCode() & 0xFF; }

bool IsDamage(const SQLite::Exception& error) {
  const int primary = PrimaryCode(error);
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// A prefs table lacking a column fails the store's LIMIT 0 probe with SQLITE_ERROR, and so counts
// as damage there.
bool IsDamageOrForeign(const SQLite::Exception& error) { return IsDamage(error) || PrimaryCode(error) == SQLITE_ERROR; }

int LayoutVersion(SQLite::Database& db) { return db.execAndGet("PRAGMA user_version").getInt(); }

bool PassesQuickCheck(SQLite::Database& db) {
  SQLite::Statement check(db, "PRAGMA quick_check");
  // A sound file gives the single row "ok"; otherwise the rows describe problems, so the first one
  // settles it.
  return check.executeStep() && check.getColumn(0).getString() == "ok";
}

const char* SyncPragma(Sync sync) {
  return sync == Sync::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
}

void UseJournal(SQLite::Database& db, Sync sync) {
  db.exec(kJournalMode);
  db.exec(SyncPragma(sync));
}

Expected<fs::path, std::string> FileInFolder(const fs::path& folder, const char* fileName) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder)) {
    return Unexpected("Cannot create the data folder " + folder.string() + ": " +
                      (ec ? ec.message() : std::string("not a folder")));
  }
  return folder / fileName;
}

Expected<std::string, std::string> OpenRepairing(const fs::path& file, const Naming& naming,
                                                 const std::function<std::optional<OpenTrouble>()>& open) {
  const std::string named = naming.name + " " + file.string();
  std::string damagedFileKept;
  for (int attempt = 0; attempt < 2; ++attempt) {
    // open() must close its connection before reporting damage, as the file is renamed next.
    const std::optional<OpenTrouble> trouble = open();
    if (!trouble) return damagedFileKept;
    if (trouble->kind != OpenTrouble::Kind::Damaged) return Unexpected(trouble->message);
    // Damage on the fresh file too, or with no file there to move, is not mended by moving it.
    if (attempt > 0 || !fs::exists(file)) return Unexpected("Cannot open the " + named + ": " + trouble->message);
    auto moved = MoveAside(file);
    if (!moved) return Unexpected("The " + named + " is damaged and " + moved.error());
    damagedFileKept = moved->string();
    Log::Error("The " + named + " was damaged (" + trouble->message + "); moved it to " + damagedFileKept +
               " and starting with " + naming.freshStart);
  }
  return Unexpected("Cannot open the " + named);
}

}  // namespace eng::sqlite_file
