/*
 * Decides from the counts and times passed in, with no state of its own, which check is due and
 * which form it takes.
 */
#include "profile/CheckSchedule.h"

int CheckDue(const CheckHistory& h, int64_t now) {
  if (h.putOffThisStart || h.checksTaken >= kChecksOffered) return 0;
  switch (h.checksTaken) {
    case 0:
      return h.finishedRuns == 0 ? 1 : 0;
    case 1:
      return h.finishedRuns >= kRunsBeforeSecondCheck ? 2 : 0;
    default:
      // A clock set back never makes the week pass early.
      return now - h.lastCheckAt >= kSecondsBeforeThirdCheck ? 3 : 0;
  }
}

std::string DrawFormOrder(bool coin) { return coin ? "BA" : "AB"; }

std::string FormOfCheck(const std::string& order, int number) {
  const std::string known = order == "BA" ? order : "AB";
  // Check 1 takes the first letter: "BA" gives B, A, B for checks 1 to 3.
  return std::string(1, known[(number - 1) % 2]);
}
