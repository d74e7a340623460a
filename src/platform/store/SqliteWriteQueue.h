#pragma once
// A writer for one SQLite file that never holds the game's frame: work is queued in order and done
// on a thread of its own, on its own connection, each batch in one transaction with a savepoint
// per piece of work, so every piece is whole or not done at all.
//
// Trouble. Work the file cannot take now (another program holding the lock for longer than the
// busy timeout, a full disk, a read-only file) stays queued, in order, and the whole queue is tried
// again every retryMs; Problem() says why, in words for the player, until it goes through. Work
// that can never go through (SQLite refuses the statement itself) is dropped with an error line
// and reported as failed, so it cannot hold up what follows. Work marked kOnce is not tried again:
// it fails at its first trouble (a sign-in the player can ask for again). Work marked kKeep is
// never given up: any trouble keeps it queued (a preference the player saw change).
//
// Results. Done() hands the game thread, in order, each finished piece and whether it went
// through; what the work itself found is left where the work put it, which the game thread may
// read once the piece is handed over. Log lines of the writer are handed over the same way.
//
// Closing waits for the writer's current try and gives what is queued one last try.
//
// Without threads (the browser build) work is done at once on the game's thread: by default work
// left queued is tried again from Done() every retryMs and once more at closing; with
// Inline::kAtEachAdd every Add tries the whole queue instead, and nothing is tried by time or at
// closing.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"

namespace SQLite {
class Database;
class Exception;
}  // namespace SQLite

namespace eng {

class SqliteWriteQueue {
 public:
  // Runs inside the batch's transaction; throws SQLite::Exception when it cannot be done.
  using Work = std::function<void(SQLite::Database&)>;
  enum class Policy { kRetry, kOnce, kKeep };
  enum class Inline { kWhenIdle, kAtEachAdd };
  // What a piece of work is, for the log lines: what it writes, and how many changes it holds.
  struct About {
    std::string what;
    size_t changes = 1;
  };
  struct Options {
    std::filesystem::path file;
    std::string name;  // "game service's file": how the log lines name it
    int busyTimeoutMs = 200;
    int retryMs = 1000;
    // Run in the first transaction that the writer's connection makes (a layout the file still
    // lacks); empty for none.
    Work prepare;
    // The error line when queued work first fails, from the About::what of the work tried (joined
    // by ", ") and SQLite's text; empty for the queue's own line.
    std::function<std::string(const std::string& what, const std::string& error)> failedLine;
    // Found before the queue was made: why the file does not take writes yet (Problem() until
    // work goes through), and lines to be told with the writer's.
    std::string problem;
    std::vector<LogLine> logs;
    Inline inlineTries = Inline::kWhenIdle;  // without threads only
  };
  struct Finished {
    uint64_t id;
    bool ok;
  };

  explicit SqliteWriteQueue(Options options);
  ~SqliteWriteQueue();
  SqliteWriteQueue(const SqliteWriteQueue&) = delete;
  SqliteWriteQueue& operator=(const SqliteWriteQueue&) = delete;

  // Queues work; returns its id, which Done() hands back.
  uint64_t Add(Work work, Policy policy, About about);
  uint64_t Add(Work work, Policy policy = Policy::kRetry);
  // Game thread: the work finished since the last call, in the order it was added.
  std::vector<Finished> Done();
  // Why queued work waits, in words for the player; empty while the file takes writes.
  std::string Problem();
  // How many pieces of work wait to be done.
  size_t Waiting();
  // Waits up to timeoutMs until nothing waits; true when nothing does.
  bool Flush(int timeoutMs);
  // Waits up to timeoutMs until the work id is over or the file is in trouble; false when the time
  // ran out first.
  bool Wait(uint64_t id, int timeoutMs);
  // Waits up to timeoutMs until nothing waits, but not on trouble already known; without threads,
  // tries what waits once, at once. True when nothing waits; otherwise problem is Problem() then.
  bool Settle(int timeoutMs, std::string& problem);

  // What stops a write, in words for the player; the log keeps SQLite's own text.
  static std::string Reason(const SQLite::Exception& error);
  // Trouble that may pass (a lock, a full disk, a file that cannot be written now), as opposed to
  // a statement the file will never take.
  static bool MayPass(const SQLite::Exception& error);

 private:
  struct Job {
    uint64_t id;
    Work work;
    Policy policy;
    About about;
  };

  // Writer thread (the game's thread without threads); called with lock held.
  void Loop();
  bool TryQueued(std::unique_lock<std::mutex>& lock);
  // Does jobs in one transaction; fills finished with the jobs that are over (done or dropped).
  bool Commit(const std::vector<Job>& jobs, std::vector<Finished>& finished, std::string& error,
              std::string& reason);
  bool Do(const Job& job);
  void Connect();
  void TryConnect();
  void TellLogs();
  std::string FailedLine(const std::vector<Job>& jobs, const std::string& error) const;

  const Options options_;

  std::mutex mutex_;
  std::condition_variable wake_, settled_;
  std::deque<Job> queue_;
  std::vector<Finished> finished_;
  std::vector<LogLine> logs_;
  std::string problem_;
  uint64_t nextId_ = 1;
  bool busy_ = false;  // the writer is trying the queue, outside the lock
  bool stop_ = false;
  std::chrono::steady_clock::time_point lastTry_{};

  // Writer only.
  std::unique_ptr<SQLite::Database> db_;
  bool prepared_ = false;
  std::thread writer_;
};

}  // namespace eng
