/*
 * Counts frame times into fixed-width bins and reads percentiles back by walking those counts in
 * order. Add sends times too long for the bins to long_, which continues the order where the bins
 * end.
 */
#include "platform/app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace eng {

FrameStats::FrameStats() : bins_(kBins, 0) {}

void FrameStats::Add(double milliseconds) {
  milliseconds = std::max(0.0, milliseconds);
  ++frames_;
  if (milliseconds > kSlowFrameMs) ++slow_;
  worst_ = std::max(worst_, milliseconds);
  // Rounds up to the bin's upper edge: 16.701 ms lands in bin 1671, read back as 16.71. The 1e-9
  // keeps floating-point noise from pushing an exact multiple into the next bin.
  const auto bin = static_cast<int64_t>(std::ceil(milliseconds / kBinMs - 1e-9));
  if (bin < kBins) {
    ++bins_[static_cast<size_t>(std::max<int64_t>(bin, 0))];
  } else {
    long_.push_back(milliseconds);
  }
}

double FrameStats::Percentile(double percent) const {
  if (frames_ == 0) return 0;
  // Nearest rank: the rank-th smallest time, counting from 1.
  const auto rank =
      std::clamp<int64_t>(static_cast<int64_t>(std::ceil(percent / 100.0 * static_cast<double>(frames_))), 1, frames_);
  int64_t seen = 0;
  for (int i = 0; i < kBins; ++i) {
    seen += bins_[static_cast<size_t>(i)];
    // The bin's edge may lie above the slowest frame, so worst_ caps it.
    if (seen >= rank) return std::min(static_cast<double>(i) * kBinMs, worst_);
  }
  std::vector<double> sorted = long_;
  std::sort(sorted.begin(), sorted.end());
  // With 2 binned frames and rank 3 this is index 0, the shortest long frame.
  return sorted[static_cast<size_t>(rank - seen - 1)];
}

std::string FrameStats::Report(uint64_t peakMemoryBytes) const {
  char text[512];
  std::snprintf(text, sizeof text,
                "frames: %lld\n"
                "frame time median: %.2f ms\n"
                "frame time 99th percentile: %.2f ms\n"
                "frame time worst: %.2f ms\n"
                "frames over %.1f ms: %lld\n"
                "peak memory: %.1f MiB\n",
                static_cast<long long>(frames_), median(), Percentile(99), worst_, kSlowFrameMs,
                static_cast<long long>(slow_), static_cast<double>(peakMemoryBytes) / (1024.0 * 1024.0));
  return text;
}

}  // namespace eng
