#pragma once
// Facts about this process that sizing decisions depend on: how many cores it may run on (a
// container or `taskset` may allow fewer than the machine has) and how much memory it has held.
#include <cstdint>

namespace eng {

// The cores this process may use: its CPU affinity where the system tells it, bounded by the
// machine's count; at least 1.
unsigned UsableCores();

// Worker threads to start beside the main thread for work that keeps every core busy: one less than
// the usable cores (the main thread is the other), at least 1, at most limit.
unsigned WorkerThreads(unsigned limit);

// The most resident memory this process has held so far, in bytes; 0 where the system cannot say.
uint64_t PeakMemoryBytes();

// CPU time (user and system) this process has used so far, in seconds.
double ProcessCpuSeconds();

// Asks the C library to give large blocks (pictures) back to the system as soon as they are freed.
// glibc otherwise raises its threshold for that after the first large free, and the pictures of
// one scene after another pile up as memory the process holds but no longer uses. Also keeps the
// helper threads to two heaps between them.
void ReturnLargeBlocksAtOnce();

}  // namespace eng
