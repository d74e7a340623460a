#pragma once
// The preference store on SQLite: one file, prefs.sqlite, with one table
//   prefs(key TEXT PRIMARY KEY, type TEXT ('int' | 'float' | 'string'), value)
// in WAL mode (a rollback journal in the browser build) with synchronous FULL, so a committed change
// survives a power cut as well as a kill. Keys and values are always bound as parameters.
//
// Saving. A write is kept in memory at once and handed to a writer thread, which commits it on its
// own connection; the frame waits at most kWriteWaitMs for that commit, so a normal write is on disk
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
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Expected.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"
#include "platform/store/PrefValue.h"
#include "platform/store/SqliteFile.h"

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
  struct Job {
    uint64_t seq = 0;
    std::vector<Op> ops;
  };
  explicit SqlitePrefStore(std::filesystem::path file);
  // Opens the file from scratch: checks it, writes the layout, remembers the saved keys.
  std::optional<sqlite_file::OpenTrouble> Prepare();
  std::optional<sqlite_file::OpenTrouble> OpenAndCheck();
  std::optional<sqlite_file::OpenTrouble> WriteLayout();
  std::optional<sqlite_file::OpenTrouble> RememberSavedKeys();
  void Close();
  void StartWriter();

  // Main thread.
  const Value* Lookup(std::string_view key);
  void Put(std::string_view key, Value value);
  void Submit(Op op);
  void Enqueue(Job job);
  void WaitBriefly(uint64_t seq);
  void TellLogs();
  void Report(std::string_view key, const std::string& what);

  // Writer thread (in the browser build, the main thread: it has no other).
  void WriterLoop();
  bool CommitQueued(std::unique_lock<std::mutex>& lock);
  bool Commit(const std::vector<Job>& jobs, std::string& error, std::string& reason);

  std::filesystem::path file_;
  std::string damagedFileKept_;

  // Main thread only.
  std::unique_ptr<SQLite::Database> db_;
  std::unique_ptr<SQLite::Statement> select_;
  std::map<std::string, Value, std::less<>> known_;  // the last value read or written of each key
  std::set<std::string, std::less<>> reported_;      // keys whose odd value has been logged
  bool readable_ = true;                             // the table exists in the file
  bool slow_ = false;                                // a wait ran out; later writes do not wait again
  int batchDepth_ = 0;
  Job batch_;
  uint64_t nextSeq_ = 1;
  uint64_t lastSeq_ = 0;  // the last job handed to the writer
  uint64_t changesMade_ = 0;

  // Shared with the writer, under mutex_.
  std::mutex mutex_;
  std::condition_variable wake_, committed_;
  std::deque<Job> queue_;
  std::map<std::string, uint64_t, std::less<>> pending_;  // key -> the latest job writing it
  uint64_t committedSeq_ = 0;
  std::string problem_;
  bool stop_ = false;
  std::vector<LogLine> logs_;  // written by the writer, told on the main thread

  // Writer thread only (after StartWriter).
  std::unique_ptr<SQLite::Database> writerDb_;
  bool writerSchemaReady_ = false;
  std::thread writer_;
};

}  // namespace eng
