/*
 * Keeps a bucket of tokens per key, from which each granted request takes one. Refill is worked
 * out from the time passed when a key is next used, so no timer runs. Take holds the mutex
 * throughout, and Forget relies on that.
 */
#include "api/RateLimiter.h"

#include <cmath>

namespace server {

namespace {

constexpr int64_t kForgetEveryMs = 60'000;

}  // namespace

int64_t RateLimiter::Take(const std::string& key, int64_t nowMs) {
  if (perMinute_ <= 0) return 0;  // no limit
  std::lock_guard lock(mutex_);
  if (nowMs - lastForgetMs_ > kForgetEveryMs) Forget(nowMs);
  const double perMs = static_cast<double>(perMinute_) / 60'000.0;
  auto [it, added] = buckets_.try_emplace(key, Bucket{static_cast<double>(perMinute_), nowMs});
  Bucket& b = it->second;
  if (!added) {
    const double refill = static_cast<double>(nowMs - b.atMs) * perMs;
    b.tokens = std::min(static_cast<double>(perMinute_), b.tokens + std::max(0.0, refill));
    // A clock that steps back adds nothing and does not move atMs, so no stretch is refilled
    // twice.
    b.atMs = std::max(b.atMs, nowMs);
  }
  if (b.tokens >= 1.0) {
    b.tokens -= 1.0;
    return 0;
  }
  // At 40 a minute an empty bucket needs 1500 ms for one token, rounded up to 2 seconds.
  return std::max<int64_t>(1, static_cast<int64_t>(std::ceil((1.0 - b.tokens) / perMs / 1000.0)));
}

void RateLimiter::Forget(int64_t nowMs) {
  lastForgetMs_ = nowMs;
  const double perMs = static_cast<double>(perMinute_) / 60'000.0;
  std::erase_if(buckets_, [&](const auto& entry) {
    return entry.second.tokens + static_cast<double>(nowMs - entry.second.atMs) * perMs >= perMinute_;
  });
}

}  // namespace server
