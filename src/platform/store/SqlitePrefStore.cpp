#include "platform/store/SqlitePrefStore.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include "platform/app/PlatformCaps.h"

namespace eng {
namespace fs = std::filesystem;
using sqlite_file::OpenTrouble;

namespace {

// The value column has no declared type, so SQLite stores each value as it was bound: integers
// stay integers and floats stay floats. The type column therefore records the kind of preference
// separately from how its value is stored.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    " value)";
// Type and value are replaced together, so a key that changes from int to string still has one row
// and never a mixed one.
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";

// The writer syncs each of its commits (SqliteWriteQueue), as kSync says.
static_assert(SqlitePrefStore::kSync == sqlite_file::Sync::Full);

}  // namespace

SqlitePrefStore::SqlitePrefStore(fs::path file) : file_(std::move(file)) {}

SqlitePrefStore::~SqlitePrefStore() {
  // The writer's last try, and the count of what it could not save, come first.
  writer_.reset();
  Close();
}

void SqlitePrefStore::Close() {
  // Statements before the database they belong to.
  select_.reset();
  db_.reset();
}

std::optional<OpenTrouble> SqlitePrefStore::Prepare() {
  std::optional<OpenTrouble> trouble = OpenAndCheck();
  if (!trouble) trouble = WriteLayout();
  if (!trouble && readable_) trouble = RememberSavedKeys();
  if (trouble) return trouble;
  db_->setBusyTimeout(kReadBusyTimeoutMs);
  return std::nullopt;
}

// Opens the file for the game's reads; a newer layout is refused before anything else is looked at.
std::optional<OpenTrouble> SqlitePrefStore::OpenAndCheck() {
  try {
    db_ = std::make_unique<SQLite::Database>(file_.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db_->setBusyTimeout(kBusyTimeoutMs);
    const int version = sqlite_file::LayoutVersion(*db_);
    if (version > kLayoutVersion) {
      return OpenTrouble{OpenTrouble::Kind::Newer,
                         "The preference store " + file_.string() + " was written by a newer version of the game (layout " +
                             std::to_string(version) + "; this version knows layouts up to " +
                             std::to_string(kLayoutVersion) +
                             "). It is left as it is: start the newer version, or use --prefs with another folder."};
    }
    if (!sqlite_file::PassesQuickCheck(*db_)) {
      return OpenTrouble{OpenTrouble::Kind::Damaged, "the file failed its integrity check"};
    }
    readable_ = db_->tableExists("prefs");
    if (readable_) SQLite::Statement shape(*db_, "SELECT key, type, value FROM prefs LIMIT 0");
  } catch (const SQLite::Exception& e) {
    if (sqlite_file::IsDamageOrForeign(e)) return OpenTrouble{OpenTrouble::Kind::Damaged, e.what()};
    return OpenTrouble{OpenTrouble::Kind::Unusable, "Cannot open the preference store " + file_.string() + ": " + e.what()};
  }
  return std::nullopt;
}

// The layout and its version, written at every start: a store that cannot be written is known now,
// not at the first coin.
std::optional<OpenTrouble> SqlitePrefStore::WriteLayout() {
  try {
    sqlite_file::UseJournal(*db_, kSync);
    db_->exec("BEGIN IMMEDIATE");
    // Layout 0 (before versions) holds the same table; a new file gets it here.
    db_->exec(kCreateTable);
    db_->exec("PRAGMA user_version = " + std::to_string(kLayoutVersion));
    db_->exec("COMMIT");
    readable_ = true;
    schemaWritten_ = true;
  } catch (const SQLite::Exception& e) {
    if (!sqlite3_get_autocommit(db_->getHandle())) db_->tryExec("ROLLBACK");
    if (sqlite_file::IsDamage(e)) return OpenTrouble{OpenTrouble::Kind::Damaged, e.what()};
    openProblem_ = SqliteWriteQueue::Reason(e);
    openLogs_.push_back({LogLevel::Error, "The preference store " + file_.string() + " cannot be written (" +
                                              e.what() + "); changes are kept in memory until it can"});
  }
  return std::nullopt;
}

// Every saved key, remembered, so a read that finds the file locked later still has the saved value.
std::optional<OpenTrouble> SqlitePrefStore::RememberSavedKeys() {
  try {
    select_ = std::make_unique<SQLite::Statement>(*db_, "SELECT type, value FROM prefs WHERE key = ?1");
    SQLite::Statement all(*db_, "SELECT key FROM prefs");
    std::vector<std::string> keys;
    while (all.executeStep()) keys.push_back(all.getColumn(0).getString());
    all.reset();
    db_->setBusyTimeout(kReadBusyTimeoutMs);
    for (const std::string& key : keys) Lookup(key);
  } catch (const SQLite::Exception& e) {
    if (sqlite_file::IsDamage(e)) return OpenTrouble{OpenTrouble::Kind::Damaged, e.what()};
    return OpenTrouble{OpenTrouble::Kind::Unusable, "Cannot read the preference store " + file_.string() + ": " + e.what()};
  }
  return std::nullopt;
}

void SqlitePrefStore::StartWriter() {
  SqliteWriteQueue::Options options{file_, "preference store", kBusyTimeoutMs, kRetryMs, {}, {}, openProblem_,
                                    std::move(openLogs_), SqliteWriteQueue::Inline::kAtEachAdd};
  // A file that would not take the layout at the start gets it with the first change saved.
  if (!schemaWritten_) {
    options.prepare = [](SQLite::Database& db) {
      db.exec(kCreateTable);
      db.exec("PRAGMA user_version = " + std::to_string(kLayoutVersion));
    };
  }
  options.failedLine = [](const std::string& keys, const std::string& error) {
    return "Could not save preference " + keys + ": " + error + "; kept in memory and tried again";
  };
  // Without threads every change is tried at once on the game's thread, with whatever failed before it.
  writer_ = std::make_unique<SqliteWriteQueue>(std::move(options));
}

eng::Expected<std::unique_ptr<SqlitePrefStore>, std::string> SqlitePrefStore::Open(const fs::path& folder) {
  const auto file = sqlite_file::FileInFolder(folder, kFileName);
  if (!file) return eng::Unexpected(file.error());
  std::unique_ptr<SqlitePrefStore> store;
  // Each try begins with a store of its own: nothing the damaged file held is carried over.
  const auto opened = sqlite_file::OpenRepairing(*file, {"preference store", "empty preferences"}, [&] {
    store.reset(new SqlitePrefStore(*file));
    std::optional<OpenTrouble> trouble = store->Prepare();
    if (trouble) store->Close();
    return trouble;
  });
  if (!opened) return eng::Unexpected(opened.error());
  store->damagedFileKept_ = *opened;
  store->StartWriter();
  return store;
}

// ---- reads -----------------------------------------------------------------------------------------

const SqlitePrefStore::Value* SqlitePrefStore::Lookup(std::string_view key) {
  TakeDone();
  bool inMemory = !readable_;
  if (auto it = pending_.find(key); !inMemory && it != pending_.end()) {
    inMemory = it->second > savedThrough_;  // kInBatch is never saved
    if (!inMemory) pending_.erase(it);
  }
  auto remembered = [&]() -> const Value* {
    auto it = known_.find(key);
    return it == known_.end() ? nullptr : &it->second;
  };
  if (inMemory) return remembered();
  try {
    select_->reset();
    select_->bind(1, std::string(key));
    if (!select_->executeStep()) {
      select_->reset();
      if (auto it = known_.find(key); it != known_.end()) known_.erase(it);
      return nullptr;
    }
    Value value;
    value.type = PrefTypeFromName(select_->getColumn(0).getString());
    const SQLite::Column column = select_->getColumn(1);
    switch (column.getType()) {
      case SQLITE_INTEGER: value.data = static_cast<int64_t>(column.getInt64()); break;
      case SQLITE_FLOAT: value.data = column.getDouble(); break;
      case SQLITE_TEXT: value.data = column.getString(); break;
      default: break;  // NULL or a blob: no value
    }
    select_->reset();
    auto [it, added] = known_.insert_or_assign(std::string(key), std::move(value));
    return &it->second;
  } catch (const SQLite::Exception& e) {
    select_->tryReset();
    Report(key, std::string("could not be read (") + e.what() + "); the last value known is used");
    return remembered();
  }
}

// Logs one line per key until that key is set again or everything is deleted, so a value read
// every frame does not fill the log.
void SqlitePrefStore::Report(std::string_view key, const std::string& what) {
  if (!reported_.insert(std::string(key)).second) return;
  Log::Warning("Preference " + std::string(key) + " " + what);
}

int SqlitePrefStore::GetInt(std::string_view key, int defaultValue) {
  const Value* v = Lookup(key);
  if (!v) return defaultValue;
  std::string odd;
  const int value = ReadAsInt(*v, defaultValue, odd);
  if (!odd.empty()) Report(key, odd);
  return value;
}

float SqlitePrefStore::GetFloat(std::string_view key, float defaultValue) {
  const Value* v = Lookup(key);
  if (!v) return defaultValue;
  std::string odd;
  const float value = ReadAsFloat(*v, defaultValue, odd);
  if (!odd.empty()) Report(key, odd);
  return value;
}

std::string SqlitePrefStore::GetString(std::string_view key, std::string_view defaultValue) {
  const Value* v = Lookup(key);
  if (!v) return std::string(defaultValue);
  std::string odd;
  std::string value = ReadAsString(*v, defaultValue, odd);
  if (!odd.empty()) Report(key, odd);
  return value;
}

// True as well for a row whose value is NULL or a blob, although the getters then give the
// default.
bool SqlitePrefStore::HasKey(std::string_view key) { return Lookup(key) != nullptr; }

// ---- writes ----------------------------------------------------------------------------------------

void SqlitePrefStore::SetInt(std::string_view key, int value) {
  Put(key, Value{Value::Type::Int, static_cast<int64_t>(value)});
}

void SqlitePrefStore::SetFloat(std::string_view key, float value) {
  // A float widens to a double exactly, so it reads back bit for bit.
  Put(key, Value{Value::Type::Float, static_cast<double>(value)});
}

void SqlitePrefStore::SetString(std::string_view key, std::string_view value) {
  Put(key, Value{Value::Type::String, std::string(value)});
}

void SqlitePrefStore::Put(std::string_view key, Value value) {
  known_.insert_or_assign(std::string(key), value);
  if (auto it = reported_.find(key); it != reported_.end()) reported_.erase(it);
  Submit(Op{std::string(key), std::move(value)});
}

void SqlitePrefStore::Submit(Op op) {
  if (batchDepth_ > 0) {
    pending_[op.key] = kInBatch;  // marked at once, so reads inside the transaction see its writes
    batch_.push_back(std::move(op));
    return;
  }
  Ops ops;
  ops.push_back(std::move(op));
  Enqueue(std::move(ops));
}

void SqlitePrefStore::Transaction(const std::function<void()>& writes) {
  if (batchDepth_++ == 0) batch_.clear();
  struct End {
    SqlitePrefStore& store;
    ~End() {
      if (--store.batchDepth_ > 0 || store.batch_.empty()) return;
      store.Enqueue(std::move(store.batch_));
      store.batch_.clear();
    }
  } end{*this};
  writes();
}

// Each change is one piece of work, kept until it is saved whatever the trouble: the player saw it
// made. Without threads it is tried at once, with whatever failed before it.
void SqlitePrefStore::Enqueue(Ops ops) {
  SqliteWriteQueue::About about{{}, ops.size()};
  for (const Op& op : ops) about.what += (about.what.empty() ? "" : ", ") + op.key;
  std::vector<std::string> keys;
  keys.reserve(ops.size());
  for (const Op& op : ops) keys.push_back(op.key);
  const uint64_t id = writer_->Add([ops = std::move(ops)](SQLite::Database& db) { WriteOps(db, ops); },
                                   SqliteWriteQueue::Policy::kKeep, std::move(about));
  for (std::string& key : keys) pending_[std::move(key)] = id;
  ++changesMade_;
  if constexpr (platform::kThreads) WaitBriefly(id);
}

void SqlitePrefStore::WaitBriefly(uint64_t id) {
  if (!writer_->Problem().empty()) return;
  // Once a wait has run out, later writes do not wait until the writer has caught up again, so a
  // frame full of writes to a stuck file pays for one wait, not one each.
  if (slow_ && writer_->Waiting() > 1) return;
  slow_ = !writer_->Wait(id, kWriteWaitMs);
}

bool SqlitePrefStore::Flush(int timeoutMs) {
  const bool done = writer_->Flush(timeoutMs);
  TakeDone();
  return done;
}

std::string SqlitePrefStore::SaveProblem() {
  TakeDone();
  return writer_->Problem();
}

void SqlitePrefStore::TakeDone() {
  if (!writer_) return;  // still opening: RememberSavedKeys reads before the writer starts
  for (const SqliteWriteQueue::Finished& done : writer_->Done()) savedThrough_ = std::max(savedThrough_, done.id);
}

// On the writer's connection, inside its transaction.
void SqlitePrefStore::WriteOps(SQLite::Database& db, const Ops& ops) {
  SQLite::Statement upsert(db, kUpsert);
  for (const Op& op : ops) {
    upsert.reset();
    upsert.bind(1, op.key);
    upsert.bind(2, PrefTypeName(op.value.type));
    if (const int64_t* i = std::get_if<int64_t>(&op.value.data)) {
      upsert.bind(3, *i);
    } else if (const double* d = std::get_if<double>(&op.value.data)) {
      upsert.bind(3, *d);
    } else if (const std::string* s = std::get_if<std::string>(&op.value.data)) {
      upsert.bind(3, *s);
    }
    upsert.exec();
  }
}

// ---- erasing, and what is on disk ----------------------------------------------------------------

std::string SqlitePrefStore::DeleteAll() {
  // What is still to be saved goes first, so none of it can land after the erase; a file that
  // refuses it would refuse the erase too. Nothing is queued meanwhile: only this thread writes.
  if (std::string problem; !writer_->Settle(kBusyTimeoutMs + kRetryMs, problem)) {
    return problem.empty() ? "the disk does not answer" : problem;
  }
  TakeDone();
  // On the game's own connection, so the answer is known before the player is told.
  if (readable_) {
    try {
      db_->setBusyTimeout(kBusyTimeoutMs);
      db_->exec("BEGIN IMMEDIATE");
      db_->exec("DELETE FROM prefs");
      db_->exec("COMMIT");
      db_->setBusyTimeout(kReadBusyTimeoutMs);
    } catch (const SQLite::Exception& e) {
      if (!sqlite3_get_autocommit(db_->getHandle())) db_->tryExec("ROLLBACK");
      db_->setBusyTimeout(kReadBusyTimeoutMs);
      Log::Error("Could not erase the preference store " + file_.string() + ": " + e.what() + "; nothing was erased");
      return SqliteWriteQueue::Reason(e);
    }
  }
  known_.clear();
  reported_.clear();
  return {};
}

int SqlitePrefStore::SavedInt(std::string_view key, int defaultValue) {
  if (!readable_) return defaultValue;
  try {
    SQLite::Statement read(*db_,
                           "SELECT value FROM prefs WHERE key = ?1 AND type = 'int' AND typeof(value) = 'integer'");
    read.bind(1, std::string(key));
    if (read.executeStep()) {
      return static_cast<int>(std::clamp<long long>(read.getColumn(0).getInt64(), INT_MIN, INT_MAX));
    }
  } catch (const SQLite::Exception& e) {
    Log::Warning("Preference " + std::string(key) + " could not be read from " + file_.string() + " (" + e.what() +
                 ")");
  }
  return defaultValue;
}

}  // namespace eng
