#pragma once
// Erases the data of classes that ended and were not touched for the days kept: once as it is
// made, then daily on a thread of its own that ends with the object.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "storage/ClassStore.h"

namespace server {

inline constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;

class ClassSweeper {
 public:
  using Clock = std::function<int64_t()>;
  using Log = std::function<void(const std::string&)>;

  ClassSweeper(ClassStore& classes, int64_t keepDays, Clock clock, Log log);
  ~ClassSweeper();
  ClassSweeper(const ClassSweeper&) = delete;
  ClassSweeper& operator=(const ClassSweeper&) = delete;

  // One sweep now; answers the classes erased.
  int64_t SweepOnce();

 private:
  ClassStore& classes_;
  const int64_t keepMs_;
  Clock clock_;
  Log log_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace server
