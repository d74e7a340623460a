/*
 * Jobs go from Add into queue_, and TryQueued copies them out under mutex_, runs them through
 * Commit and Do with the mutex released, then takes it again to post the outcome. Results gather
 * in finished_ until Done collects them, and log lines gather in logs_ until TellLogs writes them
 * on the caller's thread. With threads, Loop drives the tries; without them, Add, Done, Settle and
 * the destructor do. A batch that fails leaves its jobs in queue_, apart from kOnce ones, and sets
 * problem_, which the next successful commit clears.
 */
#include "platform/store/SqliteWriteQueue.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <algorithm>

#include "platform/app/PlatformCaps.h"
#include "platform/store/SqliteFile.h"

namespace eng {

// Codes without wording here give SQLite's own text, including SQLITE_NOMEM and SQLITE_PROTOCOL,
// which MayPass still counts as passing. Commit's caller stores the result in problem_.
std::string SqliteWriteQueue::Reason(const SQLite::Exception& error) {
  switch (sqlite_file::PrimaryCode(error)) {
    case SQLITE_READONLY: return "the file is read-only";
    case SQLITE_FULL: return "the disk is full";
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "another program is using the file";
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH: return "the file cannot be opened for writing";
    case SQLITE_IOERR: return "the disk reported an error";
    default: return error.what();
  }
}

// Do uses this to choose between undoing the batch for a later try and dropping a single job. A
// code left out, such as SQLITE_CONSTRAINT, gets a kRetry or kOnce job dropped; adding one here
// keeps kRetry work queued instead.
bool SqliteWriteQueue::MayPass(const SQLite::Exception& error) {
  switch (sqlite_file::PrimaryCode(error)) {
    case SQLITE_READONLY:
    case SQLITE_FULL:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_IOERR:
    case SQLITE_NOMEM:
    case SQLITE_PROTOCOL: return true;
    default: return false;
  }
}

SqliteWriteQueue::SqliteWriteQueue(Options options)
    : options_(std::move(options)), logs_(options_.logs), problem_(options_.problem) {
  if constexpr (platform::kThreads) {
    // Started in the body, once every member is initialised, because Loop uses them at once.
    writer_ = std::thread([this] { Loop(); });
  } else {
    TryConnect();
  }
}

SqliteWriteQueue::~SqliteWriteQueue() {
  {
    std::unique_lock lock(mutex_);
    // Set under the mutex, so the writer cannot check its wait condition, miss the change and then
    // sleep through the notify below.
    stop_ = true;
    if constexpr (!platform::kThreads) {
      if (!queue_.empty() && options_.inlineTries == Inline::kWhenIdle) TryQueued(lock);
    }
  }
  wake_.notify_all();
  // After the join no other thread of this class runs, so queue_ and problem_ are read below
  // without the lock.
  if (writer_.joinable()) writer_.join();
  TellLogs();
  if (!queue_.empty()) {
    size_t changes = 0;
    for (const Job& job : queue_) changes += job.about.changes;
    Log::Error(std::to_string(changes) + " changes to the " + options_.name + " " + options_.file.string() +
               " could not be saved: " + problem_);
  }
  db_.reset();
}

uint64_t SqliteWriteQueue::Add(Work work, Policy policy) { return Add(std::move(work), policy, About{}); }

uint64_t SqliteWriteQueue::Add(Work work, Policy policy, About about) {
  std::unique_lock lock(mutex_);
  // Ids start at 1 and rise in queue order; Wait and the kOnce clean-up in TryQueued compare them
  // and depend on that.
  const uint64_t id = nextId_++;
  queue_.push_back({id, std::move(work), policy, std::move(about)});
  if constexpr (platform::kThreads) {
    lock.unlock();
    wake_.notify_one();
  } else if (queue_.size() == 1 || options_.inlineTries == Inline::kAtEachAdd) {
    TryQueued(lock);  // by default, work behind a stuck queue waits for its next try
  }
  return id;
}

std::vector<SqliteWriteQueue::Finished> SqliteWriteQueue::Done() {
  std::vector<Finished> done;
  {
    std::unique_lock lock(mutex_);
    if constexpr (!platform::kThreads) {
      // Counted from the end of the last try: with retryMs at 1000, a call 400 ms after it only
      // hands over results, and one at 1000 ms tries again first.
      const auto since = std::chrono::steady_clock::now() - lastTry_;
      if (!queue_.empty() && options_.inlineTries == Inline::kWhenIdle &&
          since >= std::chrono::milliseconds(options_.retryMs)) {
        TryQueued(lock);
      }
    }
    done.swap(finished_);
  }
  // Called after the block above has released mutex_, since TellLogs locks it itself and the mutex
  // is not recursive.
  TellLogs();
  return done;
}

std::string SqliteWriteQueue::Problem() {
  std::lock_guard lock(mutex_);
  return problem_;
}

size_t SqliteWriteQueue::Waiting() {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

bool SqliteWriteQueue::Flush(int timeoutMs) {
  std::unique_lock lock(mutex_);
  // Trouble does not end this wait, unlike Wait and Settle, so a file that stays locked costs the
  // whole timeout.
  return settled_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return queue_.empty() && !busy_; });
}

bool SqliteWriteQueue::Wait(uint64_t id, int timeoutMs) {
  std::unique_lock lock(mutex_);
  return settled_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
    // With 3, 4 and 5 queued, waiting for 3 ends once 4 is at the front. True does not mean saved:
    // Done tells whether the piece went through.
    return queue_.empty() || queue_.front().id > id || !problem_.empty();
  });
}

bool SqliteWriteQueue::Settle(int timeoutMs, std::string& problem) {
  std::unique_lock lock(mutex_);
  if (!queue_.empty() && problem_.empty()) {
    if constexpr (!platform::kThreads) {
      TryQueued(lock);
    } else {
      settled_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return queue_.empty() || !problem_.empty(); });
    }
  }
  // The text and the result are independent: a timeout without trouble gives false and an empty
  // problem, while a lone kOnce job that failed gives true and a reason.
  problem = problem_;
  return queue_.empty();
}

void SqliteWriteQueue::TellLogs() {
  std::vector<LogLine> lines;
  {
    std::lock_guard lock(mutex_);
    // Swapped out so that the lines are written without holding up the writer.
    lines.swap(logs_);
  }
  for (const LogLine& line : lines) Log::Write(line.level, line.text);
}

// ---- the writer ------------------------------------------------------------------------------------

void SqliteWriteQueue::Loop() {
  TryConnect();
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
    // An empty queue gets past the wait only when stop_ is set, so work still queued at closing is
    // tried before the thread ends.
    if (queue_.empty()) return;
    if (TryQueued(lock)) continue;
    if (stop_) return;  // closing: that was the last try
    // Only stop_ cuts this pause short. A notify from Add finds the condition false, so new work
    // behind a stuck queue waits for the next try too.
    wake_.wait_for(lock, std::chrono::milliseconds(options_.retryMs), [&] { return stop_; });
  }
}

// The lock is held on entry and on return, not while the file is written. Only this function
// takes work off the queue, so the front is still what it tried.
bool SqliteWriteQueue::TryQueued(std::unique_lock<std::mutex>& lock) {
  // Callers make sure the queue is not empty, as jobs.back() is used below. The jobs are copied,
  // not moved, so a failed batch is still queued and Waiting() keeps counting it.
  const std::vector<Job> jobs(queue_.begin(), queue_.end());
  busy_ = true;
  // Needed for more than speed: Do locks mutex_ itself when it drops a job.
  lock.unlock();
  std::vector<Finished> finished;
  std::string error, reason;
  const bool saved = Commit(jobs, finished, error, reason);
  lock.lock();
  busy_ = false;
  lastTry_ = std::chrono::steady_clock::now();
  const std::string named = options_.name + " " + options_.file.string();
  if (saved) {
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(jobs.size()));
    finished_.insert(finished_.end(), finished.begin(), finished.end());
    if (!problem_.empty()) logs_.push_back({LogLevel::Info, "The " + named + " saves again"});
    problem_.clear();
  } else {
    // Logs only the change from working to failing, so a file locked through ten tries gives one
    // error line.
    if (problem_.empty()) {
      logs_.push_back({LogLevel::Error, FailedLine(jobs, error)});
    }
    problem_ = reason;
    // What may not wait is over at its first trouble.
    for (const Job& job : jobs) {
      if (job.policy == Policy::kOnce) finished_.push_back({job.id, false});
    }
    // The id limit spares work added during the try: if 4 and 5 were tried and a kOnce 6 arrived
    // meanwhile, 6 stays for a try of its own.
    std::erase_if(queue_, [&](const Job& job) {
      return job.policy == Policy::kOnce && job.id <= jobs.back().id;
    });
  }
  settled_.notify_all();
  return saved;
}

std::string SqliteWriteQueue::FailedLine(const std::vector<Job>& jobs, const std::string& error) const {
  if (!options_.failedLine) {
    return "Could not save to the " + options_.name + " " + options_.file.string() + ": " + error + "; kept and tried again";
  }
  std::string what;
  for (const Job& job : jobs) what += (what.empty() ? "" : ", ") + job.about.what;
  return options_.failedLine(what, error);
}

// At the start, so the first work does not wait for it; a connection that fails now is made again
// by the first try.
void SqliteWriteQueue::TryConnect() {
  try {
    Connect();
  } catch (const SQLite::Exception&) {
    db_.reset();
  }
}

void SqliteWriteQueue::Connect() {
  if (db_) return;
  auto db = std::make_unique<SQLite::Database>(options_.file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  db->setBusyTimeout(options_.busyTimeoutMs);
  // Its commits are on this thread, never the frame's: each one is synced to the disk.
  sqlite_file::UseJournal(*db, sqlite_file::Sync::Full);
  // Stored only after setup succeeded; a throw above leaves db_ null and the next try opens the
  // file afresh.
  db_ = std::move(db);
}

bool SqliteWriteQueue::Commit(const std::vector<Job>& jobs, std::vector<Finished>& finished, std::string& error,
                              std::string& reason) {
  try {
    Connect();
    // IMMEDIATE takes the write lock now, so another writer shows up as busy before any job has
    // run.
    db_->exec("BEGIN IMMEDIATE");
    if (!prepared_ && options_.prepare) options_.prepare(*db_);
    for (const Job& job : jobs) finished.push_back({job.id, Do(job)});
    db_->exec("COMMIT");
    // Set only after the commit, because a rollback also undoes what prepare wrote and it must
    // then run again.
    prepared_ = true;
    return true;
  } catch (const SQLite::Exception& e) {
    // SQLite ends the transaction by itself on some errors, and autocommit being on again shows
    // that nothing is left to roll back.
    if (db_ && !sqlite3_get_autocommit(db_->getHandle())) db_->tryExec("ROLLBACK");
    if (sqlite_file::PrimaryCode(e) == SQLITE_CANTOPEN || sqlite_file::PrimaryCode(e) == SQLITE_IOERR) db_.reset();
    error = e.what();
    reason = Reason(e);
  } catch (const std::exception& e) {
    if (db_ && !sqlite3_get_autocommit(db_->getHandle())) db_->tryExec("ROLLBACK");
    error = reason = e.what();
  }
  // The rollback undid every job of the batch, so none may be reported as over.
  finished.clear();
  return false;
}

// One piece of work inside the batch; false when the file refused it and it was dropped. Work that
// is never dropped needs no savepoint: its trouble undoes the whole batch.
bool SqliteWriteQueue::Do(const Job& job) {
  if (job.policy == Policy::kKeep) {
    job.work(*db_);
    return true;
  }
  db_->exec("SAVEPOINT job");
  try {
    job.work(*db_);
    db_->exec("RELEASE job");
    return true;
  } catch (const SQLite::Exception& e) {
    // If SQLite already ended the transaction, the savepoint and the earlier jobs' writes are gone
    // with it, so only a retry of the whole batch is right.
    if (MayPass(e) || sqlite3_get_autocommit(db_->getHandle())) throw;
    // The file will never take this one: it goes, and what follows is not held up by it.
    db_->exec("ROLLBACK TO job");
    // ROLLBACK TO undoes the writes but leaves the savepoint open; releasing it keeps the next
    // job's savepoint from nesting inside it.
    db_->exec("RELEASE job");
    std::lock_guard lock(mutex_);
    logs_.push_back({LogLevel::Error, "The " + options_.name + " " + options_.file.string() + " refused a change (" +
                                          e.what() + "); it is dropped"});
    return false;
  }
}

}  // namespace eng
