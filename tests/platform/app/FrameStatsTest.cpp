/*
 * Feeds known frame times in milliseconds to FrameStats and checks the figures read back, then the
 * text report made from them. The table covers no frames, unordered times, rounding to bins, rare
 * long frames and the edge of the slow-frame limit.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/app/FrameStats.h"

namespace eng {
namespace {

struct StatsCase {
  const char* name;
  std::vector<double> times;
  double median, p99, worst;
  int64_t slow;
};

class FrameStatsTest : public ::testing::TestWithParam<StatsCase> {};

TEST_P(FrameStatsTest, ReadsMedianPercentileWorstAndSlowFrames) {
  const StatsCase& c = GetParam();
  FrameStats stats;
  for (double t : c.times) stats.Add(t);
  EXPECT_EQ(stats.frames(), static_cast<int64_t>(c.times.size()));
  EXPECT_NEAR(stats.median(), c.median, 1e-6);
  // Median and percentile come from bins 0.01 ms wide, so the expected values are upper edges of
  // bins, while the worst time is kept exactly.
  EXPECT_NEAR(stats.Percentile(99), c.p99, 1e-6);
  EXPECT_NEAR(stats.worst(), c.worst, 1e-9);
  EXPECT_EQ(stats.slowFrames(), c.slow);
}

std::vector<double> OneToHundred() {
  std::vector<double> v;
  for (int i = 100; i >= 1; --i) v.push_back(i);  // out of order on purpose
  return v;
}

// In OneToHundred the slow frames are 17 to 100, which makes 84. RareLongFrames has eleven times,
// so the 99th percentile falls on the largest, 250. In the last case 16.7 itself is not slow and
// only 16.71 counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameStatsTest,
    ::testing::Values(StatsCase{"NoFrames", {}, 0, 0, 0, 0},
                      // 17 .. 100 are over 16.7 ms; the times over 100 ms are kept one by one.
                      StatsCase{"OneToHundred", OneToHundred(), 50, 99, 100, 84},
                      // A bin's upper edge: 1.234 reads as 1.24, never less than it was (nor more than the worst).
                      StatsCase{"BinEdges", {1.234, 1.234, 1.5}, 1.24, 1.5, 1.5, 0},
                      StatsCase{"RareLongFrames", {2, 2, 2, 2, 2, 2, 2, 2, 2, 250, 180}, 2, 250, 250, 2},
                      StatsCase{"JustOverTheLine", {16.7, 16.71, 16.69}, 16.70, 16.71, 16.71, 1}),
    [](const ::testing::TestParamInfo<StatsCase>& test) { return test.param.name; });

TEST(FrameStatsReport, NamesEveryFigureTheOptionPromises) {
  FrameStats stats;
  // Of three times the middle one is 2, the 99th percentile is the largest, 30, and only that one
  // is over the limit.
  for (double t : {1.0, 2.0, 30.0}) stats.Add(t);
  const std::string report = stats.Report(50ull * 1024 * 1024);
  for (const char* line : {"frames: 3\n", "frame time median: 2.00 ms\n", "frame time 99th percentile: 30.00 ms\n",
                           "frame time worst: 30.00 ms\n", "frames over 16.7 ms: 1\n", "peak memory: 50.0 MiB\n"}) {
    EXPECT_NE(report.find(line), std::string::npos) << line << " in\n" << report;
  }
}

}  // namespace
}  // namespace eng
