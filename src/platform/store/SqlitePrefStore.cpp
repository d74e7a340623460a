#include "platform/store/SqlitePrefStore.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <chrono>

#include "platform/app/PlatformCaps.h"

namespace eng {
namespace fs = std::filesystem;
using sqlite_file::OpenTrouble;

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    " value)";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";

// What stops a write, in words for the player; the log keeps SQLite's own text.
std::string Reason(const SQLite::Exception& e) {
  switch (sqlite_file::PrimaryCode(e)) {
    case SQLITE_READONLY: return "the file is read-only";
    case SQLITE_FULL: return "the disk is full";
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "another program is using the file";
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH: return "the file cannot be opened for writing";
    case SQLITE_IOERR: return "the disk reported an error";
    default: return e.what();
  }
}

// The writer's own connection; it waits up to kBusyTimeoutMs for another program's lock.
std::unique_ptr<SQLite::Database> OpenWriter(const fs::path& file, int flags) {
  auto db = std::make_unique<SQLite::Database>(file.string(), flags);
  db->setBusyTimeout(SqlitePrefStore::kBusyTimeoutMs);
  db->exec(sqlite_file::SyncPragma(SqlitePrefStore::kSync));
  return db;
}

}  // namespace

SqlitePrefStore::SqlitePrefStore(fs::path file) : file_(std::move(file)) {}

SqlitePrefStore::~SqlitePrefStore() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (writer_.joinable()) writer_.join();
  TellLogs();
  if (!queue_.empty()) {
    size_t changes = 0;
    for (const Job& job : queue_) changes += job.ops.size();
    Log::Error(std::to_string(changes) + " changes to the preference store " + file_.string() +
               " could not be saved: " + problem_);
  }
  Close();
}

void SqlitePrefStore::Close() {
  // Statements before the database they belong to.
  select_.reset();
  db_.reset();
  writerDb_.reset();
}

std::optional<OpenTrouble> SqlitePrefStore::Prepare() {
  std::optional<OpenTrouble> trouble = OpenAndCheck();
  if (!trouble) trouble = WriteLayout();
  if (!trouble && readable_) trouble = RememberSavedKeys();
  if (trouble) return trouble;
  db_->setBusyTimeout(kReadBusyTimeoutMs);
  try {
    writerDb_ = OpenWriter(file_, SQLite::OPEN_READWRITE);
  } catch (const SQLite::Exception&) {
    writerDb_.reset();  // the writer tries again before its first commit
  }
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
    writerSchemaReady_ = true;
  } catch (const SQLite::Exception& e) {
    if (!sqlite3_get_autocommit(db_->getHandle())) db_->tryExec("ROLLBACK");
    if (sqlite_file::IsDamage(e)) return OpenTrouble{OpenTrouble::Kind::Damaged, e.what()};
    problem_ = Reason(e);
    logs_.push_back({LogLevel::Error, "The preference store " + file_.string() + " cannot be written (" + e.what() +
                                          "); changes are kept in memory until it can"});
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
  // Without threads, Enqueue commits at once on the game's thread.
  if constexpr (platform::kThreads) writer_ = std::thread([this] { WriterLoop(); });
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
  TellLogs();
  bool inMemory = !readable_;
  if (!inMemory) {
    std::lock_guard lock(mutex_);
    inMemory = pending_.find(key) != pending_.end();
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
    {
      // Marked at once, so reads inside the transaction see its writes.
      std::lock_guard lock(mutex_);
      pending_[op.key] = batch_.seq;
    }
    batch_.ops.push_back(std::move(op));
    return;
  }
  Job job{nextSeq_++, {}};
  job.ops.push_back(std::move(op));
  Enqueue(std::move(job));
}

void SqlitePrefStore::Transaction(const std::function<void()>& writes) {
  if (batchDepth_++ == 0) batch_ = Job{nextSeq_++, {}};
  struct End {
    SqlitePrefStore& store;
    ~End() {
      if (--store.batchDepth_ > 0 || store.batch_.ops.empty()) return;
      store.Enqueue(std::move(store.batch_));
      store.batch_ = Job{};
    }
  } end{*this};
  writes();
}

void SqlitePrefStore::Enqueue(Job job) {
  const uint64_t seq = job.seq;
  {
    std::lock_guard lock(mutex_);
    for (const Op& op : job.ops) pending_[op.key] = seq;
    queue_.push_back(std::move(job));
  }
  lastSeq_ = seq;
  ++changesMade_;
  if constexpr (platform::kThreads) {
    wake_.notify_one();
    WaitBriefly(seq);
  } else {
    std::unique_lock lock(mutex_);
    CommitQueued(lock);  // a change that fails stays queued and goes with the next one
  }
}

void SqlitePrefStore::WaitBriefly(uint64_t seq) {
  std::unique_lock lock(mutex_);
  if (!problem_.empty()) return;
  // Once a wait has run out, later writes do not wait until the writer has caught up again, so a
  // frame full of writes to a stuck file pays for one wait, not one each.
  if (slow_ && queue_.size() > 1) return;
  slow_ = !committed_.wait_for(lock, std::chrono::milliseconds(kWriteWaitMs),
                               [&] { return committedSeq_ >= seq || !problem_.empty(); });
}

bool SqlitePrefStore::Flush(int timeoutMs) {
  bool done = false;
  {
    std::unique_lock lock(mutex_);
    done = committed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                               [&] { return committedSeq_ >= lastSeq_ && queue_.empty(); });
  }
  TellLogs();
  return done;
}

std::string SqlitePrefStore::SaveProblem() {
  TellLogs();
  std::lock_guard lock(mutex_);
  return problem_;
}

void SqlitePrefStore::TellLogs() {
  std::vector<LogLine> lines;
  {
    std::lock_guard lock(mutex_);
    lines.swap(logs_);
  }
  for (const LogLine& line : lines) Log::Write(line.level, line.text);
}

// ---- the writer thread -----------------------------------------------------------------------------

void SqlitePrefStore::WriterLoop() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
    if (queue_.empty()) return;
    if (CommitQueued(lock)) continue;
    if (stop_) return;  // closing: that was the last try
    wake_.wait_for(lock, std::chrono::milliseconds(kRetryMs), [&] { return stop_; });
  }
}

// Everything queued goes in one transaction: each job stays whole, and a backlog is one commit.
// The lock is held on entry and on return, not while the file is written.
bool SqlitePrefStore::CommitQueued(std::unique_lock<std::mutex>& lock) {
  const std::vector<Job> jobs(queue_.begin(), queue_.end());
  lock.unlock();
  std::string error, reason;
  const bool saved = Commit(jobs, error, reason);
  lock.lock();
  if (saved) {
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(jobs.size()));
    committedSeq_ = jobs.back().seq;
    for (const Job& job : jobs) {
      for (const Op& op : job.ops) {
        auto it = pending_.find(op.key);
        if (it != pending_.end() && it->second <= committedSeq_) pending_.erase(it);
      }
    }
    if (!problem_.empty()) {
      logs_.push_back({LogLevel::Info, "The preference store " + file_.string() + " saves again"});
      problem_.clear();
    }
    committed_.notify_all();
    return true;
  }
  if (problem_.empty()) {
    std::string keys;
    for (const Job& job : jobs) {
      for (const Op& op : job.ops) keys += (keys.empty() ? "" : ", ") + op.key;
    }
    logs_.push_back({LogLevel::Error, "Could not save preference " + keys + ": " + error +
                                          "; kept in memory and tried again"});
  }
  problem_ = reason;
  committed_.notify_all();
  return false;
}

bool SqlitePrefStore::Commit(const std::vector<Job>& jobs, std::string& error, std::string& reason) {
  try {
    if (!writerDb_) writerDb_ = OpenWriter(file_, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    if (!writerSchemaReady_) writerDb_->exec(sqlite_file::kJournalMode);
    writerDb_->exec("BEGIN IMMEDIATE");
    if (!writerSchemaReady_) {
      writerDb_->exec(kCreateTable);
      writerDb_->exec("PRAGMA user_version = " + std::to_string(kLayoutVersion));
    }
    SQLite::Statement upsert(*writerDb_, kUpsert);
    for (const Job& job : jobs) {
      for (const Op& op : job.ops) {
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
    writerDb_->exec("COMMIT");
    writerSchemaReady_ = true;
    return true;
  } catch (const SQLite::Exception& e) {
    if (writerDb_ && !sqlite3_get_autocommit(writerDb_->getHandle())) writerDb_->tryExec("ROLLBACK");
    error = e.what();
    reason = Reason(e);
  } catch (const std::exception& e) {
    error = reason = e.what();
  }
  return false;
}

// ---- erasing, and what is on disk ----------------------------------------------------------------

std::string SqlitePrefStore::DeleteAll() {
  // What is still to be saved goes first, so none of it can land after the erase; a file that
  // refuses it would refuse the erase too. Nothing is queued meanwhile: only this thread writes.
  {
    std::unique_lock lock(mutex_);
    if (!queue_.empty() && !problem_.empty()) return problem_;
    if constexpr (!platform::kThreads) {
      if (!queue_.empty() && !CommitQueued(lock)) return problem_;
    } else {
      committed_.wait_for(lock, std::chrono::milliseconds(kBusyTimeoutMs + kRetryMs),
                          [&] { return queue_.empty() || !problem_.empty(); });
      if (!queue_.empty()) return problem_.empty() ? "the disk does not answer" : problem_;
    }
  }
  TellLogs();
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
      return Reason(e);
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
