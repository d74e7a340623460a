// When the headline check is offered, and that every check after the first takes the other form.
#include <gtest/gtest.h>

#include "profile/CheckSchedule.h"

namespace {

// Feeds CheckDue made-up histories and times and compares the number of the check due, 0 meaning
// none, then follows the order of forms through three checks. Everything goes in as arguments, so
// neither a store nor a clock is needed. Times are in seconds, a day being 86,400.
constexpr int64_t kDay = 24 * 3600;
constexpr int64_t kNow = 1'800'000'000;

TEST(CheckScheduleTest, OfferedBeforeTheFirstRunAfterTheFifthAndAWeekAfterThat) {
  const struct {
    const char* name;
    // In order: checks taken, runs played, time of the last check, and whether it was put off at
    // this start.
    CheckHistory history;
    int64_t now;
    int due;
  } cases[] = {
      {"a new player", {0, 0, 0, false}, kNow, 1},
      {"the first check skipped and a run played", {0, 1, 0, false}, kNow, 0},
      {"put off at this start", {0, 0, 0, true}, kNow, 0},
      {"four runs after the first", {1, 4, kNow, false}, kNow, 0},
      {"five runs after the first", {1, 5, kNow, false}, kNow, 2},
      {"six days after the second", {2, 30, kNow - 6 * kDay, false}, kNow, 0},
      {"seven days after the second", {2, 30, kNow - 7 * kDay, false}, kNow, 3},
      {"the clock set back", {2, 30, kNow, false}, kNow - 30 * kDay, 0},
      {"all three taken", {3, 90, kNow - 90 * kDay, false}, kNow, 0},
  };
  // The week counts from exactly seven days on. With the clock set back the gap is minus 30 days,
  // so nothing is due.
  for (const auto& k : cases) EXPECT_EQ(CheckDue(k.history, k.now), k.due) << k.name;
}

TEST(CheckScheduleTest, EachCheckTakesTheFormTheOneBeforeDidNotUse) {
  for (const bool coin : {false, true}) {
    const std::string order = DrawFormOrder(coin);
    const std::string first = FormOfCheck(order, 1), second = FormOfCheck(order, 2);
    EXPECT_NE(first, second);
    EXPECT_EQ(FormOfCheck(order, 3), first);
  }
  EXPECT_NE(DrawFormOrder(false), DrawFormOrder(true));
  // An order that cannot be read still gives a form, A for the first check.
  EXPECT_EQ(FormOfCheck("garbage", 1), "A");
  EXPECT_EQ(FormOfCheck("", 2), "B");
}

}  // namespace
