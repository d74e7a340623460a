#pragma once
// The preference store on SQLite: one file, prefs.sqlite, with one table
//   prefs(key TEXT PRIMARY KEY, type TEXT ('int' | 'float' | 'string'), value)
// in WAL mode (a rollback journal in the browser build) with synchronous FULL, so a committed change
// survives a power cut as well as a kill. Keys and values are always bound as parameters.
//
// Saving. A write is kept in memory at once and handed to the writer (SqliteWriteQueue: a thread
// that commits on its own connection); the frame waits at most kWriteWaitMs for that commit, so a normal write is on disk
// before the game goes on, and a slow or locked file never holds a frame. Each write or Transaction
// is one SQLite transaction, so a killed game keeps every change whole or not at all. Until a change
// is committed, reads of its keys are answered from memory; other keys are read from the file, so a
// second copy of the game sees this one's saved changes.
//
// Trouble. A change that cannot be committed (a read-only file, a full disk, another program
// holding the lock for longer than kBusyTimeoutMs) stays in memory and is tried again every
// kRetryMs; SaveProblem says why until it goes through. Opening writes the layout version, so a
// store that cannot be written is known from the start. Closing waits for what is still to be saved.
//
// Erasing. DeleteAll first lets the writer save what it holds, then erases on the game's own
// connection, waiting up to kBusyTimeoutMs for another program's lock: the frame waits, and the
// answer is the file's.
//
// Layout. PRAGMA user_version holds kLayoutVersion. A file without a version (the layout before
// versions, the same table) is brought up to date in place; a file from a newer game is refused and
// left untouched, so going back to an older game never wipes a player. A damaged file is moved aside
// as prefs.sqlite.damaged-<time> and the game begins afresh; DamagedFileKept says where it went.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Expected.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"
#include "platform/store/PrefValue.h"
#include "platform/store/SqliteFile.h"
#include "platform/store/SqliteWriteQueue.h"

namespace SQLite {
class Database;
class Statement;
}  // namespace SQLite

namespace eng {

class SqlitePrefStore final : public PrefStore {
 public:
  static constexpr const char* kFileName = "prefs.sqlite";
  static constexpr int kLayoutVersion = 1;
  static constexpr int kBusyTimeoutMs = 2000;  // the writer's wait for another program's lock
  static constexpr int kReadBusyTimeoutMs = 4;  // a read that finds the file locked takes the memory's value
  static constexpr int kWriteWaitMs = 4;       // how long a frame waits for its change to be committed
  static constexpr int kRetryMs = 1000;        // how often a change that failed is tried again
  // A committed change survives a power cut: a purchase the player saw go through stays bought. It
  // costs one sync of the log per commit, on the writer thread (bench/StoreBench).
  static constexpr sqlite_file::Sync kSync = sqlite_file::Sync::Full;

  // Creates the folder if needed. An error names the folder or file and says why.
  static eng::Expected<std::unique_ptr<SqlitePrefStore>, std::string> Open(const std::filesystem::path& folder);
  ~SqlitePrefStore() override;

  int GetInt(std::string_view key, int defaultValue = 0) override;
  float GetFloat(std::string_view key, float defaultValue = 0) override;
  std::string GetString(std::string_view key, std::string_view defaultValue) override;
  using PrefStore::GetString;
  bool HasKey(std::string_view key) override;

  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  std::string DeleteAll() override;
  void Transaction(const std::function<void()>& writes) override;

  std::string SaveProblem() override;
  std::string DamagedFileKept() override { return damagedFileKept_; }

  // Waits up to timeoutMs for every change so far to be committed; true when they all are.
  bool Flush(int timeoutMs) override;
  int SavedInt(std::string_view key, int defaultValue = 0) override;
  // How many changes (a write outside a Transaction, or a whole Transaction) have been handed to the
  // writer since the store opened. Each is saved whole, so a kill can keep apart what went in two:
  // a check that one player action is one change counts these.
  uint64_t ChangesMade() const { return changesMade_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  using Value = PrefValue;
  struct Op {
    std::string key;
    Value value;
  };
  // A write outside a Transaction, or a whole Transaction: one piece of work for the writer.
  using Ops = std::vector<Op>;
  explicit SqlitePrefStore(std::filesystem::path file);
  // Opens the file from scratch: checks it, writes the layout, remembers the saved keys.
  std::optional<sqlite_file::OpenTrouble> Prepare();
  std::optional<sqlite_file::OpenTrouble> OpenAndCheck();
  std::optional<sqlite_file::OpenTrouble> WriteLayout();
  std::optional<sqlite_file::OpenTrouble> RememberSavedKeys();
  void Close();
  void StartWriter();

  const Value* Lookup(std::string_view key);
  void Put(std::string_view key, Value value);
  void Submit(Op op);
  void Enqueue(Ops ops);
  void WaitBriefly(uint64_t id);
  static void WriteOps(SQLite::Database& db, const Ops& ops);
  // Takes in what the writer has done: its log lines, and which changes are saved.
  void TakeDone();
  void Report(std::string_view key, const std::string& what);

  std::filesystem::path file_;
  std::string damagedFileKept_;

  // The game's thread only: the writer has a connection of its own, in writer_.
  std::unique_ptr<SQLite::Database> db_;
  std::unique_ptr<SQLite::Statement> select_;
  std::map<std::string, Value, std::less<>> known_;  // the last value read or written of each key
  std::set<std::string, std::less<>> reported_;      // keys whose odd value has been logged
  bool readable_ = true;                             // the table exists in the file
  bool slow_ = false;                                // a wait ran out; later writes do not wait again
  int batchDepth_ = 0;
  Ops batch_;
  uint64_t changesMade_ = 0;
  // Key -> the latest work writing it (kInBatch within an open Transaction); its reads are answered
  // from memory until the writer has done that work (savedThrough_).
  static constexpr uint64_t kInBatch = UINT64_MAX;
  std::map<std::string, uint64_t, std::less<>> pending_;
  uint64_t savedThrough_ = 0;

  // Found while opening, before the writer starts: why the file cannot be written, and the line saying so.
  bool schemaWritten_ = false;
  std::string openProblem_;
  std::vector<LogLine> openLogs_;
  std::unique_ptr<SqliteWriteQueue> writer_;
};

}  // namespace eng
