#pragma once
// When the headline check is offered, and with which form. It is never forced: "Not now" puts the
// offer off until the next start of the game.
//
//   first:  before the first run
//   second: after the fifth finished run
//   third:  seven days or more after the second
// Each check takes the form the check before did not use; which form comes first is drawn once per
// player and kept, so a difference between the forms cannot pass for learning.
#include <cstdint>
#include <string>

inline constexpr int kRunsBeforeSecondCheck = 5;
inline constexpr int64_t kSecondsBeforeThirdCheck = 7 * 24 * 3600;
inline constexpr int kChecksOffered = 3;

struct CheckHistory {
  int checksTaken = 0;
  int finishedRuns = 0;                // runs played to their end ("played_games_total")
  int64_t lastCheckAt = 0;             // Unix seconds of the last check taken
  bool putOffThisStart = false;        // "Not now" was pressed since the game started
};

// The number of the check to offer now (1, 2 or 3), or 0 for none.
int CheckDue(const CheckHistory& history, int64_t now);

// "AB" or "BA", drawn from a coin.
std::string DrawFormOrder(bool coin);
// The form of check number n (1-based) for a stored order; an unreadable order counts as "AB".
std::string FormOfCheck(const std::string& order, int number);
