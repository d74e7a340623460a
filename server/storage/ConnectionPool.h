#pragma once
// A fixed number of connections shared by the server's request threads. A request borrows one for
// one transaction; a lost connection is replaced on the next borrow, so a database restart costs
// the requests in flight, not the server.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "storage/SqlConnection.h"

namespace server {

class ConnectionPool {
 public:
  using Opener = std::function<std::unique_ptr<SqlConnection>()>;

  ConnectionPool(Opener open, size_t size);

  // Runs work inside one transaction: committed when it returns, rolled back when it throws.
  template <typename Work>
  auto Transaction(bool writes, Work&& work) -> decltype(work(std::declval<SqlConnection&>())) {
    Lease lease(*this);
    SqlConnection& c = lease.connection();
    c.Begin(writes);
    try {
      if constexpr (std::is_void_v<decltype(work(c))>) {
        work(c);
        c.Commit();
      } else {
        auto result = work(c);
        c.Commit();
        return result;
      }
    } catch (...) {
      if (c.Usable()) {
        try {
          c.Rollback();
        } catch (...) {
          // The connection is dropped below; the first error is the one to report.
        }
      }
      throw;
    }
  }

 private:
  class Lease {
   public:
    explicit Lease(ConnectionPool& pool);
    ~Lease();
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    SqlConnection& connection() { return *connection_; }

   private:
    ConnectionPool& pool_;
    std::unique_ptr<SqlConnection> connection_;
  };

  Opener open_;
  std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<std::unique_ptr<SqlConnection>> idle_;
  size_t unopened_;
};

}  // namespace server
