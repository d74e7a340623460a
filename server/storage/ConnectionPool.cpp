/*
 * Keeps idle connections in a list and counts those still to be opened, both guarded by mutex_; a
 * lease takes one of either and gives it back when it ends.
 */
#include "storage/ConnectionPool.h"

namespace server {

ConnectionPool::ConnectionPool(Opener open, size_t size) : open_(std::move(open)), unopened_(size) {}

ConnectionPool::Lease::Lease(ConnectionPool& pool) : pool_(pool) {
  {
    std::unique_lock lock(pool_.mutex_);
    pool_.returned_.wait(lock, [&] { return !pool_.idle_.empty() || pool_.unopened_ > 0; });
    if (!pool_.idle_.empty()) {
      connection_ = std::move(pool_.idle_.back());
      pool_.idle_.pop_back();
      if (connection_->Usable()) return;
      // The lost connection's place stays with this lease, so unopened_ is not touched and a
      // replacement is opened below.
      connection_.reset();
    } else {
      --pool_.unopened_;
    }
  }
  // Opened outside the lock: a database that is slow to answer holds up only this request.
  try {
    connection_ = pool_.open_();
  } catch (...) {
    // A constructor that throws runs no destructor, so the place is given back here.
    std::lock_guard lock(pool_.mutex_);
    ++pool_.unopened_;
    pool_.returned_.notify_one();
    throw;
  }
}

ConnectionPool::Lease::~Lease() {
  std::lock_guard lock(pool_.mutex_);
  if (connection_ && connection_->Usable()) {
    pool_.idle_.push_back(std::move(connection_));
  } else {
    ++pool_.unopened_;
  }
  pool_.returned_.notify_one();
}

}  // namespace server
