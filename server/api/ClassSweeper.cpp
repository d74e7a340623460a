/*
 * Runs the class store's erasure once in the constructor, then daily on a thread. The mutex guards
 * only stopping_. The destructor sets that flag, wakes the thread and joins it, so the members
 * outlive their use.
 */
#include "api/ClassSweeper.h"

#include <chrono>

namespace server {

ClassSweeper::ClassSweeper(ClassStore& classes, int64_t keepDays, Clock clock, Log log)
    : classes_(classes), keepMs_(keepDays * kDayMs), clock_(std::move(clock)), log_(std::move(log)) {
  SweepOnce();
  thread_ = std::thread([this] {
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, std::chrono::milliseconds(kDayMs), [this] { return stopping_; })) {
      // Sweeping without the lock lets the destructor set stopping_ meanwhile; the predicate is
      // tested before the next wait, so no wake-up is lost.
      lock.unlock();
      SweepOnce();
      lock.lock();
    }
  });
}

ClassSweeper::~ClassSweeper() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

int64_t ClassSweeper::SweepOnce() {
  // An exception leaving the thread would end the process. A failed sweep therefore answers 0,
  // like one that found nothing.
  try {
    const int64_t now = clock_();
    const int64_t erased = classes_.Sweep(now - keepMs_, now);
    if (erased > 0 && log_) log_("erased the data of " + std::to_string(erased) + " classes past their keeping time");
    return erased;
  } catch (const std::exception& e) {
    // The database may be down for a moment: the next sweep tries again.
    if (log_) log_(std::string("class sweep failed: ") + e.what());
    return 0;
  }
}

}  // namespace server
