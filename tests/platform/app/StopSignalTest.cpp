// The stop signals become a flag the frame loop reads; SIGUSR1 and SIGUSR2 are ignored. Each test
// runs in a process of its own (CTest starts one per test), so raising a signal here stays here.
#include <gtest/gtest.h>

#include <csignal>

#include "platform/app/StopSignal.h"

namespace eng {
namespace {

TEST(StopSignalTest, EachStopSignalIsNotedAndTheFirstOneWins) {
  CatchStopSignals();
  for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
    ClearStopSignal();
    ASSERT_EQ(StopSignal(), 0);
    std::raise(signal);
    EXPECT_EQ(StopSignal(), signal) << SignalName(signal);
    // Handled once: a second one would act as the default does. Caught again for the next round.
    CatchStopSignals();
    std::raise(signal == SIGTERM ? SIGINT : SIGTERM);
    EXPECT_EQ(StopSignal(), signal) << "a later signal replaced " << SignalName(signal);
    CatchStopSignals();
  }
  ClearStopSignal();
}

TEST(StopSignalTest, UserSignalsNeitherStopNorEndTheProcess) {
  CatchStopSignals();
  ClearStopSignal();
  std::raise(SIGUSR1);
  std::raise(SIGUSR2);
  EXPECT_EQ(StopSignal(), 0);
}

}  // namespace
}  // namespace eng
