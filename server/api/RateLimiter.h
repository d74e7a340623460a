#pragma once
// Requests allowed per key (an account or an address) and minute, as a bucket that refills evenly:
// a burst of the whole minute's allowance is fine, more waits. Each server copy counts on its own;
// behind the proxy, nginx limits each address across all of them as well.
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

class RateLimiter {
 public:
  explicit RateLimiter(int64_t perMinute) : perMinute_(perMinute) {}

  // 0 when the request may go ahead, else the seconds to wait before the next one would.
  int64_t Take(const std::string& key, int64_t nowMs);

 private:
  struct Bucket {
    double tokens;
    int64_t atMs;
  };
  // Buckets full again are forgotten now and then, so the map stays as large as the busy keys.
  void Forget(int64_t nowMs);

  const int64_t perMinute_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
  int64_t lastForgetMs_ = 0;
};

}  // namespace server
