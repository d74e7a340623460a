#include "platform/app/ProcessInfo.h"

#include <algorithm>
#include <thread>

#include "platform/app/PlatformCaps.h"

#if defined(__linux__)
#include <sched.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__unix__) || defined(__APPLE__)
#include <sys/resource.h>
#endif

namespace eng {

unsigned UsableCores() {
  if constexpr (!platform::kThreads) return 1;  // so no helper threads are ever planned
  const unsigned machine = std::max(1u, std::thread::hardware_concurrency());
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int allowed = CPU_COUNT(&set);
    if (allowed > 0) return std::min(machine, static_cast<unsigned>(allowed));
  }
#endif
  return machine;
}

unsigned WorkerThreads(unsigned limit) {
  const unsigned cores = UsableCores();
  return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, std::max(1u, limit));
}

uint64_t PeakMemoryBytes() {
#if defined(__unix__) || defined(__APPLE__)
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
#if defined(__APPLE__)
  return static_cast<uint64_t>(usage.ru_maxrss);  // bytes there
#else
  return static_cast<uint64_t>(usage.ru_maxrss) * 1024;  // kilobytes on Linux
#endif
#else
  return 0;
#endif
}

double ProcessCpuSeconds() {
#if defined(__unix__) || defined(__APPLE__)
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
#else
  return 0;
#endif
}

void ReturnLargeBlocksAtOnce() {
#if defined(__GLIBC__)
  // A fixed threshold (which also stops it moving): blocks from 256 KB up are mapped on their own
  // and unmapped when freed; the heap's free top is trimmed from 1 MB.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
  // Each thread would get a heap of its own, each keeping its own freed memory: two are plenty.
  mallopt(M_ARENA_MAX, 2);
#endif
}

}  // namespace eng
