#include "platform/store/SqlitePrefStore.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <functional>

#include "platform/core/Log.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

bool IsDamage(const SQLite::Exception& e) {
  const int primary = e.getErrorCode() & 0xFF;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
}

std::string TimeStampForFileName() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
  return text;
}

// Moves the file and its journal files aside; returns the new name of the main file.
eng::Expected<fs::path, std::string> MoveAside(const fs::path& file) {
  const std::string suffix = ".damaged-" + TimeStampForFileName();
  fs::path target = file.string() + suffix;
  for (int n = 2; fs::exists(target); ++n) target = file.string() + suffix + "-" + std::to_string(n);
  std::error_code ec;
  fs::rename(file, target, ec);
  if (ec) return eng::Unexpected("cannot move " + file.string() + " to " + target.string() + ": " + ec.message());
  for (const char* journal : {"-wal", "-shm"}) {
    const fs::path j = file.string() + journal;
    if (fs::exists(j)) fs::rename(j, target.string() + journal, ec);
  }
  return target;
}

}  // namespace

SqlitePrefStore::SqlitePrefStore(fs::path file) : file_(std::move(file)) {}

SqlitePrefStore::~SqlitePrefStore() {
  // Statements before the database they belong to.
  select_.reset();
  upsert_.reset();
  has_.reset();
  db_.reset();
}

void SqlitePrefStore::Prepare() {
  db_ = std::make_unique<SQLite::Database>(file_.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  db_->setBusyTimeout(kBusyTimeoutMs);
  db_->exec("PRAGMA journal_mode=WAL");
  db_->exec("PRAGMA synchronous=NORMAL");
  {
    SQLite::Statement check(*db_, "PRAGMA quick_check");
    if (!check.executeStep() || check.getColumn(0).getString() != "ok") {
      throw SQLite::Exception("the file failed its integrity check", SQLITE_CORRUPT);
    }
  }
  db_->exec(
      "CREATE TABLE IF NOT EXISTS prefs ("
      " key TEXT PRIMARY KEY NOT NULL,"
      " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
      " value)");
  select_ = std::make_unique<SQLite::Statement>(*db_, "SELECT value FROM prefs WHERE key = ?1 AND type = ?2");
  has_ = std::make_unique<SQLite::Statement>(*db_, "SELECT 1 FROM prefs WHERE key = ?1");
  upsert_ = std::make_unique<SQLite::Statement>(
      *db_,
      "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"
      " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value");
}

eng::Expected<std::unique_ptr<SqlitePrefStore>, std::string> SqlitePrefStore::Open(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder)) {
    return eng::Unexpected("Cannot create the data folder " + folder.string() + ": " +
                           (ec ? ec.message() : std::string("not a folder")));
  }
  const fs::path file = folder / kFileName;
  std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore(file));
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      store->Prepare();
      return store;
    } catch (const SQLite::Exception& e) {
      store->select_.reset();
      store->upsert_.reset();
      store->has_.reset();
      store->db_.reset();
      if (attempt > 0 || !IsDamage(e) || !fs::exists(file)) {
        return eng::Unexpected("Cannot open the preference store " + file.string() + ": " + e.what());
      }
      auto moved = MoveAside(file);
      if (!moved) return eng::Unexpected("The preference store " + file.string() + " is damaged and " + moved.error());
      Log::Error("The preference store " + file.string() + " was damaged (" + e.what() + "); moved it to " +
                 moved->string() + " and starting with empty preferences");
    }
  }
  return eng::Unexpected("Cannot open the preference store " + file.string());
}

bool SqlitePrefStore::Read(std::string_view key, const char* type,
                           const std::function<void(SQLite::Statement&)>& take) {
  try {
    select_->tryReset();
    select_->bind(1, std::string(key));
    select_->bind(2, type);
    const bool found = select_->executeStep();
    if (found) take(*select_);
    select_->tryReset();
    return found;
  } catch (const SQLite::Exception& e) {
    select_->tryReset();
    Log::Error("Could not read preference " + std::string(key) + ": " + e.what());
    return false;
  }
}

template <class Bind>
void SqlitePrefStore::Write(std::string_view key, const char* type, Bind bind) {
  try {
    upsert_->tryReset();
    upsert_->bind(1, std::string(key));
    upsert_->bind(2, type);
    bind(*upsert_);
    upsert_->exec();
    upsert_->tryReset();
  } catch (const SQLite::Exception& e) {
    upsert_->tryReset();
    Log::Error("Could not save preference " + std::string(key) + ": " + e.what());
  }
}

int SqlitePrefStore::GetInt(std::string_view key, int defaultValue) {
  int value = defaultValue;
  Read(key, "int", [&](SQLite::Statement& s) { value = static_cast<int>(s.getColumn(0).getInt64()); });
  return value;
}

float SqlitePrefStore::GetFloat(std::string_view key, float defaultValue) {
  float value = defaultValue;
  Read(key, "float", [&](SQLite::Statement& s) { value = static_cast<float>(s.getColumn(0).getDouble()); });
  return value;
}

std::string SqlitePrefStore::GetString(std::string_view key, std::string_view defaultValue) {
  std::string value(defaultValue);
  Read(key, "string", [&](SQLite::Statement& s) { value = s.getColumn(0).getString(); });
  return value;
}

bool SqlitePrefStore::HasKey(std::string_view key) {
  try {
    has_->tryReset();
    has_->bind(1, std::string(key));
    const bool found = has_->executeStep();
    has_->tryReset();
    return found;
  } catch (const SQLite::Exception& e) {
    has_->tryReset();
    Log::Error("Could not read preference " + std::string(key) + ": " + e.what());
    return false;
  }
}

void SqlitePrefStore::SetInt(std::string_view key, int value) {
  Write(key, "int", [&](SQLite::Statement& s) { s.bind(3, static_cast<int64_t>(value)); });
}

void SqlitePrefStore::SetFloat(std::string_view key, float value) {
  // A float widens to a double exactly, so it reads back bit for bit.
  Write(key, "float", [&](SQLite::Statement& s) { s.bind(3, static_cast<double>(value)); });
}

void SqlitePrefStore::SetString(std::string_view key, std::string_view value) {
  Write(key, "string", [&](SQLite::Statement& s) { s.bind(3, std::string(value)); });
}

void SqlitePrefStore::DeleteAll() {
  try {
    db_->exec("DELETE FROM prefs");
  } catch (const SQLite::Exception& e) {
    Log::Error(std::string("Could not erase the preferences: ") + e.what());
  }
}

}  // namespace eng
