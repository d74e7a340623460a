#pragma once
// Frame times of a session, for `--stats`: how many frames, the median, the 99th percentile and the
// worst, and how many missed a 60 Hz display (over 16.7 ms). Times go into a histogram of 10 µs bins,
// so a long session costs no more memory than a short one; percentiles are read at that resolution
// (the bin's upper edge, so they never flatter), the worst and the slow-frame count exactly.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class FrameStats {
 public:
  static constexpr double kSlowFrameMs = 16.7;

  FrameStats();
  void Add(double milliseconds);

  int64_t frames() const { return frames_; }
  // The smallest time at or under which at least percent of the frames fall; 0 with no frames.
  double Percentile(double percent) const;
  double median() const { return Percentile(50); }
  double worst() const { return worst_; }
  int64_t slowFrames() const { return slow_; }

  // The lines `--stats` prints, peak memory included.
  std::string Report(uint64_t peakMemoryBytes) const;

 private:
  static constexpr double kBinMs = 0.01;
  static constexpr int kBins = 10000;  // up to 100 ms; longer frames are kept one by one

  std::vector<uint32_t> bins_;
  std::vector<double> long_;
  int64_t frames_ = 0;
  int64_t slow_ = 0;
  double worst_ = 0;
};

}  // namespace eng
