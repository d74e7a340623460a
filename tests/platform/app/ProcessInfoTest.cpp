#include <gtest/gtest.h>
#include <sched.h>

#include <thread>
#include <vector>

#include "platform/app/ProcessInfo.h"

namespace eng {
namespace {

// Narrows this thread's cores for the test, as `taskset -c 0` or a container's limit would.
class OneCore {
 public:
  OneCore() {
    sched_getaffinity(0, sizeof before_, &before_);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
      if (CPU_ISSET(cpu, &before_)) {
        CPU_SET(cpu, &one);
        break;
      }
    }
    ok_ = sched_setaffinity(0, sizeof one, &one) == 0;
  }
  ~OneCore() { sched_setaffinity(0, sizeof before_, &before_); }
  bool ok() const { return ok_; }

 private:
  cpu_set_t before_;
  bool ok_ = false;
};

TEST(ProcessInfo, CountsTheCoresTheProcessMayUseNotTheMachines) {
  EXPECT_GE(UsableCores(), 1u);
  EXPECT_LE(UsableCores(), std::max(1u, std::thread::hardware_concurrency()));
  OneCore limit;
  ASSERT_TRUE(limit.ok());
  EXPECT_EQ(UsableCores(), 1u);
  EXPECT_EQ(WorkerThreads(8), 1u);  // never none: work still leaves the main thread
}

TEST(ProcessInfo, WorkerThreadsLeaveACoreToTheMainThreadWithinTheLimit) {
  const unsigned cores = UsableCores();
  EXPECT_EQ(WorkerThreads(64), cores > 1 ? cores - 1 : 1u);
  EXPECT_EQ(WorkerThreads(1), 1u);
  EXPECT_LE(WorkerThreads(2), 2u);
}

TEST(ProcessInfo, PeakMemoryGrowsWithWhatTheProcessTouches) {
  const uint64_t before = PeakMemoryBytes();
  ASSERT_GT(before, 0u);
  std::vector<char> block(before + (64u << 20), 1);  // more than the peak so far, every page written
  EXPECT_GE(PeakMemoryBytes(), before + (32u << 20)) << static_cast<int>(block[block.size() / 2]);
}

}  // namespace
}  // namespace eng
